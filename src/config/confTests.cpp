// The tests the window offers without the front end: a test run of the edited game, the sound test
// with its two volume bars, the two transition tests, and deleting the cached "Music.m3u".
#include "conf.h"

#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FileEdits.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/PicShow.h"
#include "platform/RadioGroup.h"
#include "shared/AuxPrograms.h"
#include "shared/GameFile.h"
#include "shared/HowUtilsConfig.h"
#include "shared/HowUtilsProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <exception>

namespace conf {

void TForm1::ConnectTests()
{
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    // Only the user's choice runs a test: start-up sets the lists' items from code.
    connect(cbLeftStyle, &QComboBox::activated, this, &TForm1::cbLeftStyleChange);
    connect(cbRightStyle, &QComboBox::activated, this, &TForm1::cbRightStyleChange);
}

void TForm1::BitBtn3Click()
{
    if (testRunBusy_)
        return;
    // Everything the run uses is taken now: a waited game keeps the window responsive, and the
    // user may select another game meanwhile.
    const QString program = ProgramNameEdit->text();
    const QString parameters = ParametersEdit->text();
    const QString name = DisplayNameEdit->text().trimmed();
    const QString pre = PreGameExecuteableEdit->text().trimmed();
    const bool wait = WaitCheckBox->isChecked();
    const bool launch2 = Launch2CheckBox->isChecked();
    const bool hidePre = HidePreProgramCheckBox->isChecked();
    const bool screenShots = ScreenShotCheckBox->isChecked();
    const int format = FormatRadioGroup->ItemIndex() == 0 ? 0 : 1;
    const QString gameFile = EditorGameFile();

    testRunBusy_ = true;
    const bool buttonWasEnabled = BitBtn3->isEnabled();
    BitBtn3->setEnabled(false);
    HowUtils::ProcessService& processes = *services_.processes;

    Guarded([&] {
        if (screenShots)
            processes.ShellOpen(ProgramFolder + frontend::kScreenShotProgram, HowUtils::QuotedArgument(name));
    });
    Guarded([&] {
        if (!wait) {
            HowUtils::StartGame(processes, name, program, parameters, launch2, false);
            return;
        }
        const HowUtils::ProcessId preGame = pre.isEmpty() ? 0 : processes.RunCommand(pre, hidePre);
        // The pre-game program is closed however the game's start ended.
        std::exception_ptr startError;
        try {
            HowUtils::StartGame(processes, name, program, parameters, launch2, true);
        } catch (...) {
            startError = std::current_exception();
        }
        if (preGame != 0)
            processes.CloseProgram(HowUtils::CommandFileName(pre), preGame);
        if (startError)
            std::rethrow_exception(startError);
    });

    if (screenShots) {
        Guarded([this] { CloseScreenShotWindow(); });
        const std::optional<QString> shot = GameFile::ExistingScreenshot(ProgramFolder, name, format);
        // A game deleted or renamed while it ran is not written back into existence.
        if (shot && !gameFile.isEmpty() && QFileInfo(gameFile).isFile()) {
            const bool written = Guarded([&] { GameFile::WriteImage(gameFile, *shot); });
            // The view shows the picture only while it still shows that game.
            if (written && EditorGameFile() == gameFile)
                Guarded([this, &shot] {
                    if (DisplayImageRadioButton->isChecked())
                        ShowDisplayView(GameImage1);
                    GameImage1->LoadFromFile(*shot);
                });
        }
    }

    // Our own window, found by what it is rather than by a caption another window may bear.
    if (services_.desktop)
        Guarded([this] { services_.desktop->ForceForegroundWindow(platform::WindowHandle(winId())); });
    BitBtn3->setEnabled(buttonWasEnabled);
    testRunBusy_ = false;
}

void TForm1::CloseScreenShotWindow()
{
    frontend::CloseAuxiliaryWindow(*services_.desktop, *services_.dialogs, frontend::kScreenShotWindowTitle);
}

void TForm1::PlayWave(const QString& fileName, bool loop)
{
    platform::Audio& audio = *services_.audio;
    const QString path = platform::Files::ResolvePath(fileName);
    audio.FreeStream(EffectChannel);
    EffectChannel = audio.CreateStream(path, loop);
    audio.SetVolume(EffectChannel, float(EffectVolume));
    if (!EffectChannel) {
        services_.dialogs->Show({ QStringLiteral("Can't play the file \"%1\"").arg(path), QStringLiteral("Error"),
            platform::DialogIcon::None, platform::DialogButtons::Ok, nullptr });
        return;
    }
    audio.Play(EffectChannel);
}

void TForm1::PlayMP3(const QString& fileName)
{
    platform::Audio& audio = *services_.audio;
    audio.Stop(MusicChannel);
    audio.FreeStream(MusicChannel);
    MusicChannel = audio.CreateStream(platform::Files::ResolvePath(fileName), true);
    audio.SetVolume(MusicChannel, float(MusicVolume));
    if (!MusicChannel)
        services_.dialogs->ShowMessage(QStringLiteral("Error loading MP3"));
    audio.Play(MusicChannel);
}

void TForm1::SpeedButton1Click()
{
    // Emptied first: a playlist deleted since the last test must not play from memory.
    SongsListBox.Clear();
    HowUtils::LoadPlaylist(ProgramFolder + QStringLiteral("Music.m3u"), SongsListBox, true,
        [this](const QString& text) { services_.dialogs->ShowError(text); });
    if (SongsListBox.IsEmpty())
        return;
    PlayMP3(SongsListBox[0]);
    PlayWave(ProgramFolder + QStringLiteral("Skins/") + SkinsComboBox->currentText()
            + QStringLiteral("/Sounds/ConfigChange.wav"),
        true);
}

void TForm1::SpeedButton2Click()
{
    services_.audio->Stop(MusicChannel);
    services_.audio->Stop(EffectChannel);
}

void TForm1::WavVolumeTrackBarChange()
{
    const int position = WavVolumeTrackBar->value();
    EffectVolume = position / 100.0;
    services_.audio->SetVolume(EffectChannel, float(EffectVolume));
    Label23->setText(QStringLiteral("(%1)").arg(position));
}

void TForm1::Mp3VolumeTrackBarChange()
{
    const int position = Mp3VolumeTrackBar->value();
    MusicVolume = position / 100.0;
    services_.audio->SetVolume(MusicChannel, float(MusicVolume));
    Label24->setText(QStringLiteral("(%1)").arg(position));
}

void TForm1::RunTransitionTest(platform::PicShow& view, bool& showsImage1)
{
    Guarded([&] {
        view.LoadPicture(
            ProgramFolder + (showsImage1 ? QStringLiteral("TestImage2.png") : QStringLiteral("TestImage1.png")));
        view.Execute();
        showsImage1 = !showsImage1;
    });
}

void TForm1::BitBtn5Click() { RunTransitionTest(*PicShow1, BackwardTestShowsImage1); }

void TForm1::BitBtn6Click() { RunTransitionTest(*PicShow2, ForwardTestShowsImage1); }

void TForm1::cbLeftStyleChange()
{
    PicShow1->SetStyle(cbLeftStyle->currentIndex() + 1);
    BitBtn5Click();
}

void TForm1::cbRightStyleChange()
{
    PicShow2->SetStyle(cbRightStyle->currentIndex() + 1);
    BitBtn6Click();
}

void TForm1::BitBtn4Click()
{
    HowUtils::DeleteToRecycleBin(
        ProgramFolder + QStringLiteral("Music.m3u"), platform::Trash::AskThrough(*services_.dialogs));
}

} // namespace conf
