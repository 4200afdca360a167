// The configuration program's tests without the front end: the test run of the edited game, the
// sound test with its volume bars, the transition tests and deleting "Music.m3u".
#include "config/conf.h"
#include "platform/FileEdits.h"
#include "platform/Image.h"
#include "platform/PicShow.h"
#include "platform/RadioGroup.h"
#include "shared/GameFile.h"
#include "support/ConfigFakes.h"
#include "support/ProgramFolderFixture.h"
#include "support/WarningLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace testsupport;

namespace {

// Processes that record how the pre-game program is started and closed, and let a test act while
// a game "runs".
class TestRunProcesses : public FakeProcesses {
public:
    using FakeProcesses::FakeProcesses;
    QList<bool> hiddenPreGame;
    QList<HowUtils::ProcessId> closedIds;
    std::function<void()> whileGameRuns;

    HowUtils::ProcessId RunCommand(const QString& commandLine, bool hidden) override
    {
        FakeProcesses::RunCommand(commandLine, hidden);
        hiddenPreGame << hidden;
        return 4242;
    }
    void CloseProgram(const QString& name, HowUtils::ProcessId pid) override
    {
        FakeProcesses::CloseProgram(name, pid);
        closedIds << pid;
    }
    HowUtils::StartOutcome RunProgram(const QString& file, const QString& parameters, std::uint16_t show, bool wait) override
    {
        const HowUtils::StartOutcome started = FakeProcesses::RunProgram(file, parameters, show, wait);
        if (whileGameRuns)
            whileGameRuns();
        return started;
    }
};

// Streams of files that exist; each keeps what was asked of it.
class StreamAudio : public FakeAudio {
public:
    struct StreamState {
        QString file;
        bool loop = false;
        float volume = -1;
        bool playing = false;
        bool freed = false;
    };
    std::map<Stream, StreamState> streams;

    Stream CreateStream(const QString& fileName, bool loop) override
    {
        if (!QFileInfo(fileName).isFile())
            return 0;
        const Stream handle = Stream(streams.size() + 1);
        streams[handle] = { fileName, loop };
        return handle;
    }
    void FreeStream(Stream s) override
    {
        if (streams.count(s))
            streams[s].freed = true, streams[s].playing = false;
    }
    bool Play(Stream s) override { return streams.count(s) && (streams[s].playing = true); }
    bool Stop(Stream s) override { return streams.count(s) && !(streams[s].playing = false); }
    bool SetVolume(Stream s, float volume) override { return streams.count(s) && (streams[s].volume = volume, true); }

    QStringList Playing() const
    {
        QStringList files;
        for (const auto& [handle, state] : streams)
            if (state.playing)
                files << QFileInfo(state.file).fileName() + (state.loop ? " loop" : "");
        return files;
    }
};

class MediaTests : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ConfigFakes fakes;
    TestRunProcesses processes { fakes.desktop };
    StreamAudio audio;
    std::unique_ptr<conf::TForm1> form;

    void SetUp() override
    {
        qputenv("HOME", folder.makeFolder("home").toUtf8());
        qputenv("XDG_DATA_HOME", folder.path("home/share").toUtf8());
        folder.makeFolder("Skins/Default");
        folder.makeFolder("Snapshots");
        folder.write("ExecuteableExt.txt", "*.sh\r\n");
        folder.write("ImageExt.txt", "*.png\r\n");
        folder.write("ImageLocation.txt", "");
        folder.WritePicture("TestImage1.png", Qt::blue, QSize(32, 24));
        folder.WritePicture("TestImage2.png", Qt::red, QSize(32, 24));
        folder.WriteGame(1, "Alpha", { { "DisplayName", "Alpha Game" }, { "Program", "/games/alpha" },
                                         { "Parameters", "-saved" }, { "Wait", "1" } });
        folder.WriteGame(1, "Beta", { { "DisplayName", "Beta" }, { "Program", "/games/beta" } });
        folder.WriteSettings({ { "EnableSound", "1" } });
    }

    void Start()
    {
        config::Services services = fakes.services();
        services.processes = &processes;
        services.audio = &audio;
        form = std::make_unique<conf::TForm1>(folder.path(), services);
        ASSERT_EQ(form->CurrentGameEntry(), "Alpha");
        ASSERT_TRUE(fakes.dialogs.shown.isEmpty()) << DialogTexts().join(" | ").toStdString();
    }

    QStringList DialogTexts() const
    {
        QStringList texts;
        for (const auto& d : fakes.dialogs.shown)
            texts << d.text;
        return texts;
    }
};

// What the editor shows runs, saved or not; the pre-game program only around a waited game, hidden
// as its box says, and only the started one is closed.
TEST_F(MediaTests, TestRunStartsTheEditedGameAsItsBoxesSay)
{
    struct Case {
        bool wait, hide, launch2;
        QStringList calls;
        QList<bool> hidden;
    };
    const QString tool = folder.write("tools/pad loader", "#!/bin/sh\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString pre = tool + " --quiet";
    const QList<Case> cases {
        { true, false, false,
            { "RunCommand " + pre, "RunProgram /games/edited -edited wait", "CloseProgram pad loader" }, { false } },
        { true, true, true,
            { "RunCommand " + pre, "ShellExecuteWait /games/edited -edited wait", "CloseProgram pad loader" },
            { true } },
        { false, false, false, { "RunProgram /games/edited -edited" }, {} },
        { false, false, true, { "ShellExecuteWait /games/edited -edited" }, {} },
    };
    Start();
    const QByteArray stored = folder.read("Config/Config01/Alpha.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("wait %1 hide %2 L2 %3").arg(c.wait).arg(c.hide).arg(c.launch2).toStdString());
        processes.calls.clear();
        processes.hiddenPreGame.clear();
        processes.closedIds.clear();
        form->ProgramNameEdit->setText("/games/edited");
        form->ParametersEdit->setText("-edited");
        form->PreGameExecuteableEdit->setText("  " + pre + " ");
        form->WaitCheckBox->setChecked(c.wait);
        form->HidePreProgramCheckBox->setChecked(c.hide);
        form->Launch2CheckBox->setChecked(c.launch2);
        form->BitBtn3->click();
        EXPECT_EQ(processes.calls, c.calls);
        EXPECT_EQ(processes.hiddenPreGame, c.hidden);
        EXPECT_EQ(processes.closedIds, c.wait ? QList<HowUtils::ProcessId> { 4242 } : QList<HowUtils::ProcessId> {});
    }
    EXPECT_EQ(folder.read("Config/Config01/Alpha.ini"), stored);
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    EXPECT_TRUE(form->BitBtn3->isEnabled());
}

// A test-run game that does not start is named on standard error with its program and the
// reason, whichever way it is started.
TEST_F(MediaTests, TestRunGameThatDoesNotStartIsNamedOnStandardError)
{
    Start();
    processes.outcome = { false, "Permission denied" };
    form->ProgramNameEdit->setText("/games/pac.sh");
    form->DisplayNameEdit->setText(" Pac Man ");
    for (const bool launch2 : { false, true }) {
        form->Launch2CheckBox->setChecked(launch2);
        WarningLines warnings;
        form->BitBtn3->click();
        const QStringList lines = warnings.Containing("did not start");
        ASSERT_EQ(lines.size(), 1) << launch2;
        EXPECT_TRUE(lines[0].endsWith("Game \"Pac Man\" did not start: /games/pac.sh: Permission denied"))
            << lines[0].toStdString();
    }
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    EXPECT_TRUE(form->BitBtn3->isEnabled());
}

// The screenshot program gets the trimmed display name as one argument and is closed by its title;
// its picture (in the chosen format) becomes the Image of the game the run started from, even when
// another game was selected while it ran, and the button waits for the run to end.
TEST_F(MediaTests, TestRunScreenshotLandsInTheGameItStartedFrom)
{
    fakes.desktop.titles << "Kalvo Screenshot";
    Start();
    form->ScreenShotCheckBox->setChecked(true);
    form->FormatRadioGroup->SetItemIndex(1);
    form->DisplayNameEdit->setText("  Alpha \"Deluxe\" ");
    const QString shot = folder.WritePicture("Snapshots/Alpha \"Deluxe\".png", Qt::green, QSize(20, 10));
    folder.WritePicture("Snapshots/Alpha \"Deluxe\".jpg", Qt::yellow);
    bool enabledWhileRunning = true;
    processes.whileGameRuns = [&] {
        enabledWhileRunning = form->BitBtn3->isEnabled();
        form->BitBtn3->click(); // ignored
        form->ListBox1->setCurrentRow(1);
        form->SelectGame();
    };
    form->BitBtn3->click();

    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_TRUE(form->BitBtn3->isEnabled());
    ASSERT_EQ(processes.calls.size(), 2);
    EXPECT_EQ(processes.calls[0],
        "ShellOpen " + folder.path("KalvoScreenShot") + " \"Alpha \\\"Deluxe\\\"\"");
    EXPECT_EQ(fakes.desktop.closed, QList<platform::WindowHandle> { 1 });
    EXPECT_EQ(GameFile::ReadForEditor(folder.path("Config/Config01/Alpha.ini")).Image, shot);
    EXPECT_TRUE(GameFile::ReadForEditor(folder.path("Config/Config01/Beta.ini")).Image.isEmpty());
    EXPECT_TRUE(form->GameImage1->Picture().Empty()); // Beta is shown now
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
}

// Without waiting the screenshot is looked for at once; a missing one changes nothing, a missing
// screenshot window is reported; the shown game's view adopts a found one.
TEST_F(MediaTests, TestRunWithoutWaitingAdoptsOnlyAScreenshotThatExists)
{
    Start();
    form->ScreenShotCheckBox->setChecked(true);
    form->FormatRadioGroup->SetItemIndex(0);
    form->WaitCheckBox->setChecked(false);
    const QByteArray stored = folder.read("Config/Config01/Alpha.ini");
    form->BitBtn3->click();
    EXPECT_EQ(folder.read("Config/Config01/Alpha.ini"), stored);
    EXPECT_EQ(DialogTexts(), QStringList { "Kalvo Screenshot could not be closed" });

    const QString shot = folder.path("Snapshots/Alpha Game.jpg");
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(shot, "JPG"));
    form->BitBtn3->click();
    EXPECT_EQ(GameFile::ReadForEditor(folder.path("Config/Config01/Alpha.ini")).Image, shot);
    EXPECT_EQ(form->GameImage1->Picture().Width(), 20);
    EXPECT_EQ(DialogTexts().size(), 2); // the screenshot window again
}

TEST_F(MediaTests, SoundTestWithoutPlaylistPlaysNothing)
{
    folder.write("Skins/Default/Sounds/ConfigChange.wav", "RIFF");
    Start();
    form->SpeedButton1->click();
    EXPECT_TRUE(audio.streams.empty());
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
}

// The first song and the skin's sound loop together until the stop button; the bars change the
// playing streams' volume at once and show their position.
TEST_F(MediaTests, SoundTestLoopsSongAndSkinSoundUntilStopped)
{
    const QString song = folder.write("Music/first.mp3", "ID3");
    folder.write("Music/second.mp3", "ID3");
    folder.write("Music.m3u", (song + "\r\n" + folder.path("Music/second.mp3") + "\r\n").toUtf8());
    folder.write("Skins/Default/sounds/ConfigChange.wav", "RIFF");
    Start();
    form->WavVolumeTrackBar->setValue(50);
    form->SpeedButton1->click();
    EXPECT_EQ(audio.Playing(), QStringList({ "first.mp3 loop", "ConfigChange.wav loop" }));
    EXPECT_FLOAT_EQ(audio.streams[form->EffectChannel].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.streams[form->MusicChannel].volume, 1.0f);

    form->Mp3VolumeTrackBar->setValue(37);
    EXPECT_DOUBLE_EQ(form->MusicVolume, 0.37);
    EXPECT_FLOAT_EQ(audio.streams[form->MusicChannel].volume, 0.37f);
    EXPECT_EQ(form->Label24->text(), "(37)");
    EXPECT_EQ(form->Label23->text(), "(50)");

    form->SpeedButton1->click(); // again: the old streams are freed, not left playing
    EXPECT_EQ(audio.Playing().size(), 2);
    EXPECT_EQ(audio.streams.size(), 4u);

    form->SpeedButton2->click();
    EXPECT_TRUE(audio.Playing().isEmpty());
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());

    // A playlist deleted since does not play from memory.
    QFile::remove(folder.path("Music.m3u"));
    form->SpeedButton1->click();
    EXPECT_TRUE(audio.Playing().isEmpty());
}

TEST_F(MediaTests, SoundTestReportsFilesThatCannotBePlayed)
{
    folder.write("Music.m3u", folder.path("Music/gone.mp3").toUtf8() + "\r\n");
    Start();
    form->SpeedButton1->click();
    const QString wave = folder.path("Skins/Default/Sounds/ConfigChange.wav");
    EXPECT_EQ(DialogTexts(), QStringList({ "Error loading MP3", "Can't play the file \"" + wave + "\"" }));
    EXPECT_EQ(fakes.dialogs.shown.last().caption, "Error");
    EXPECT_EQ(form->MusicChannel, 0u);
    EXPECT_EQ(form->EffectChannel, 0u);
}

// Each test shows the other picture; a style chosen from the list sets style index + 1 and runs the
// test at once; a missing picture is reported and leaves the alternation where it was.
TEST_F(MediaTests, TransitionTestsAlternateThePicturesInTheChosenStyle)
{
    Start();
    const auto shows = [](const platform::PicShow* view, QRgb colour) {
        return view->Picture().pixel(0, 0) == colour;
    };
    form->BitBtn5->click();
    EXPECT_TRUE(shows(form->PicShow1, QColor(Qt::red).rgb()));
    EXPECT_FALSE(form->BackwardTestShowsImage1);
    form->BitBtn5->click();
    EXPECT_TRUE(shows(form->PicShow1, QColor(Qt::blue).rgb()));
    EXPECT_TRUE(form->BackwardTestShowsImage1);

    form->cbRightStyle->setCurrentIndex(0);
    emit form->cbRightStyle->activated(0);
    EXPECT_EQ(form->PicShow2->Style(), 1);
    EXPECT_TRUE(form->PicShow2->Busy());
    EXPECT_TRUE(shows(form->PicShow2, QColor(Qt::red).rgb()));
    EXPECT_FALSE(form->ForwardTestShowsImage1);
    const int last = form->cbLeftStyle->count() - 1;
    form->cbLeftStyle->setCurrentIndex(last);
    emit form->cbLeftStyle->activated(last);
    EXPECT_EQ(form->PicShow1->Style(), platform::PicShow::kStyleCount);

    QFile::remove(folder.path("TestImage1.png"));
    form->BitBtn6->click();
    EXPECT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_FALSE(form->ForwardTestShowsImage1);
    EXPECT_TRUE(shows(form->PicShow2, QColor(Qt::red).rgb()));
}

TEST_F(MediaTests, DeletingThePlaylistAsksAndMovesItToTheTrash)
{
    Start();
    form->BitBtn4->click(); // no playlist: nothing asked
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());

    folder.write("Music.m3u", "song.mp3\r\n");
    form->BitBtn4->click(); // answered No
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, "Confirm File Delete");
    EXPECT_TRUE(fakes.dialogs.shown[0].defaultNo);
    EXPECT_TRUE(QFileInfo::exists(folder.path("Music.m3u")));

    fakes.dialogs.answers << platform::DialogResult::Yes;
    form->BitBtn4->click();
    EXPECT_FALSE(QFileInfo::exists(folder.path("Music.m3u")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("home/share/Trash/files/Music.m3u")));
    EXPECT_EQ(fakes.dialogs.shown.size(), 2);
}

} // namespace
