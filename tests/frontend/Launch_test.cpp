// The launch road of a touch on a game slot: the log, the guards, the auxiliary programs, the
// unload and reload of the page, waiting for the game, the screenshot and the way back.
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "shared/GameFile.h"
#include "shared/HPanel.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"
#include "support/WarningLines.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <QMouseEvent>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// ExpectRestored compares the two counters, so every pause during a launch must be matched by a
// play.
class CountingAudio : public FakeAudio {
public:
    int pauses = 0, plays = 0;
    // The comma operator counts first and then reports success.
    bool Pause(Stream) override { return ++pauses, true; }
    bool Play(Stream) override { return ++plays, true; }
};

// Keeps every window the launch road brings to the front, in order.
class RecordingDesktop : public FakeDesktop {
public:
    QList<platform::WindowHandle> foreground;
    bool ForceForegroundWindow(platform::WindowHandle window) override
    {
        foreground << window;
        return true;
    }
};

// Records like the fake and lets a test look at the window while the game "runs".
class ProbeProcesses : public FakeProcesses {
public:
    using FakeProcesses::FakeProcesses;
    // Called after the base class has recorded the start. A test can look at the window while the
    // launch road is in its running state, or throw from it.
    std::function<void()> whileRunning;
    // Returned by RunCommand as the pre-game program's process id; 0 unless a test sets it.
    HowUtils::ProcessId preGamePid = 0;
    HowUtils::StartOutcome RunProgram(const QString& file, const QString& parameters, std::uint16_t show, bool wait) override
    {
        const HowUtils::StartOutcome started = FakeProcesses::RunProgram(file, parameters, show, wait);
        if (whileRunning)
            whileRunning();
        return started;
    }
    // Records the command like the base class, but the result is always preGamePid.
    HowUtils::ProcessId RunCommand(const QString& commandLine, bool hidden) override
    {
        FakeProcesses::RunCommand(commandLine, hidden);
        return preGamePid;
    }
};

// Two slots and two configs on a 200 x 100 layout; the skin has a background and an overlay.
class LaunchTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    CountingAudio audio;
    RecordingDesktop desktop;
    ProbeProcesses fakeProcesses { desktop };
    // Real process starts share the recording desktop; Start picks these or the fakes.
    HowUtils::ProcessService realProcesses { desktop };
    std::unique_ptr<frontend::Program> program;
    // Points into program and is valid only after Start.
    touch::TForm1* form = nullptr;

    void SetUp() override
    {
        // Slot 1 is at x 0 and slot 2 at x 100, each 50 by 50, on a 200 by 100 window.
        folder.WriteIni("Skins/Default/skin.ini",
            { { "MainWindow",
                  { { "Width", "200" }, { "Height", "100" }, { "NumberOfImages", "2" },
                      { "NumberOfConfigs", "2" } } },
                { "Image01", { { "Left", "0" }, { "Top", "0" }, { "Width", "50" }, { "Height", "50" } } },
                { "Image02",
                    { { "Left", "100" }, { "Top", "0" }, { "Width", "50" }, { "Height", "50" } } } });
        // Background and overlay pictures exist so that ExpectRestored can check that both come
        // back after an unload.
        folder.WritePicture("Skins/Default/Background.png", Qt::blue);
        folder.WritePicture("Skins/Default/Overlay.png", Qt::green);
        folder.WritePicture("Skins/Default/PowerOff.png", Qt::red);
        folder.MakeConfigs(2);
    }

    // Writes the given settings, then builds the program with only these four services. realStarts
    // switches from the recording fakes to real process starts. The ASSERT fails the test if
    // startup already asked the program to end.
    void Start(const KeyValues& options, bool realStarts = false)
    {
        folder.WriteSettings(options);
        frontend::Services services;
        services.dialogs = &dialogs;
        services.audio = &audio;
        services.desktop = &desktop;
        services.processes = realStarts ? &realProcesses : &fakeProcesses;
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList(), services);
        form = program->Form1.get();
        ASSERT_FALSE(form->EndProgram);
    }

    // A stand-in game: records each argument on a line of its marker file, then sleeps a little.
    QString Script(const QString& name, const QString& body) const
    {
        const QString path = folder.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path;
    }
    // Appends each argument it gets as a line of the marker file, so a test can compare the exact
    // arguments. It then sleeps 0.2 seconds before exiting.
    QString RecordingGame(const QString& name, const QString& marker) const
    {
        return Script(name,
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + folder.path(marker) + "'\nsleep 0.2");
    }

    // The launch log uses CRLF line ends and must end with one. After the last one is chopped,
    // splitting gives one entry per line, blank lines included. A missing log gives an empty list.
    QStringList LogLines() const
    {
        QFile file(folder.path("GameLaunchLog.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }

    // Unlike LogLines, blank lines are dropped and a missing file counts as empty, which suits
    // polling a marker file.
    QStringList Lines(const QString& relative) const
    {
        QFile file(folder.path(relative));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The state a launch changes, which must be back once it ends.
    void ExpectRestored() const
    {
        EXPECT_FALSE(form->LaunchBusy);
        EXPECT_TRUE(form->AttractModeTimer->Enabled());
        EXPECT_TRUE(form->ScreenSaverTimer->Enabled());
        // Equal counts mean each pause of the music had its play again.
        EXPECT_EQ(audio.plays, audio.pauses);
        EXPECT_TRUE(form->GImage[1]->isEnabled());
        EXPECT_TRUE(form->GImage[2]->isEnabled());
        EXPECT_FALSE(form->BackgroundImage->CurrentFrame().isNull());
        EXPECT_FALSE(form->OverlayImage->CurrentFrame().isNull());
        EXPECT_FALSE(form->PageLabel->isHidden());
    }
};

// Two slashes, 76 dashes and two slashes make the 80-character rule line of the log header.
const QString kRule = "//" + QString(76, '-') + "//";

// A tap queued as the window system delivers it: press and release, handled when events are.
void PostTap(QWidget* target)
{
    // Both events are posted, not sent, so they are handled only when the event loop runs.
    const QPointF at(5, 5);
    QCoreApplication::postEvent(target,
        new QMouseEvent(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier));
    QCoreApplication::postEvent(target,
        new QMouseEvent(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier));
}

// kill with signal 0 only checks for the process; failure counts as gone. Otherwise the state
// letter follows the last ')' of the stat line and a space. For "123 (sleep) Z …", close is 10 and
// position 12 holds Z. A process that has exited but was not reaped counts as gone.
bool ProcessGone(qint64 pid)
{
    if (pid <= 0 || kill(pid_t(pid), 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // lastIndexOf is used because a command name may itself contain ')'.
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace

TEST_F(LaunchTest, TouchPastTheLastGameLogsAnEmptyNameAndStartsNothing)
{
    folder.WriteGame(1, "Alpha", { { "DisplayName", "Alpha" } });
    Start({ { "LogGameLaunch", "1" }, { "AttractModeEnable", "1" }, { "AttractIdleTime", "60" } });
    form->AttractModeTimer->SetEnabled(true);

    // Only one game exists, so slot 2 has no game. The launch still writes a line, with an empty
    // name after the colon.
    form->LaunchFromSlot(form->GImage[2]); // index 2 > one game
    QStringList log = LogLines();
    // Three header lines, one blank line, and one launch line.
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(log[0], kRule);
    EXPECT_EQ(log[0].size(), 80);
    EXPECT_TRUE(log[1].startsWith("// Kalvo Logfile created ")) << log[1].toStdString();
    EXPECT_EQ(log[2], kRule);
    EXPECT_EQ(log[3], "");
    EXPECT_TRUE(log[4].endsWith(": ")) << log[4].toStdString();

    // A game without Program is logged too; the header is written once.
    form->LaunchFromSlot(form->GImage[1]);
    log = LogLines();
    ASSERT_EQ(log.size(), 6);
    EXPECT_TRUE(log[5].endsWith(": Alpha"));

    EXPECT_TRUE(fakeProcesses.calls.isEmpty());
    // Neither launch starts anything, so the idle countdown is not stopped and the music is not
    // paused.
    EXPECT_TRUE(form->AttractModeTimer->Enabled()) << "the idle countdown keeps running";
    EXPECT_FALSE(form->LaunchBusy);
    EXPECT_EQ(audio.pauses, 0);
}

TEST_F(LaunchTest, LogThatCannotBeWrittenStillStartsTheGame)
{
    folder.WriteGame(1, "A", { { "DisplayName", "A" }, { "Program", "/games/a" }, { "Wait", "0" } });
    Start({ { "LogGameLaunch", "1" } });
    const QByteArray log = QFile::encodeName(folder.path("GameLaunchLog.txt"));
    // A full disk, where every write fails once it is flushed; a pipe that nobody reads, whose
    // opening would wait for good; a pipe that is read, which must not get the log either.
    const std::function<int()> obstacles[] = {
        [&] { return QFile::link("/dev/full", QString::fromUtf8(log)) ? -1 : -2; },
        [&] { return ::mkfifo(log.constData(), 0644) == 0 ? -1 : -2; },
        [&] {
            // The read end is opened without blocking so the test can hold it open and check that
            // nothing arrived.
            return ::mkfifo(log.constData(), 0644) == 0 ? ::open(log.constData(), O_RDONLY | O_NONBLOCK) : -2;
        },
    };
    int started = 0;
    for (const auto& obstacle : obstacles) {
        ::unlink(log.constData());
        const int reader = obstacle();
        ASSERT_NE(reader, -2);
        testing::internal::CaptureStderr();
        form->LaunchFromSlot(form->GImage[1]);
        const std::string errors = testing::internal::GetCapturedStderr();
        // The game starts in each round despite the obstacle, so the count grows by one per round.
        EXPECT_EQ(fakeProcesses.calls.size(), ++started);
        EXPECT_NE(errors.find(": A\n"), std::string::npos) << "the log line goes to stderr: " << errors;
        if (reader >= 0) {
            char byte = 0;
            // A non-blocking read returns 0 or -1 when nothing was written, so either passes; a
            // positive count means log bytes reached the pipe.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "the pipe got the log";
            ::close(reader);
        }
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(form->LaunchBusy);
}

TEST_F(LaunchTest, QuitInCapitalsRunsThePowerOffRoadAfterItsLogLine)
{
    // The program value is in capitals, so the check for the quit command must ignore case.
    folder.WriteGame(1, "Off", { { "DisplayName", "Switch off" }, { "Program", "-QUIT" } });
    Start({ { "LogGameLaunch", "1" } });
    form->LaunchFromSlot(form->GImage[1]);
    const QStringList log = LogLines();
    ASSERT_EQ(log.size(), 5);
    // The launch line is written before the power-off road starts.
    EXPECT_TRUE(log[4].endsWith(": Switch off"));
    EXPECT_TRUE(program->Form5->Quitting);
    EXPECT_TRUE(fakeProcesses.calls.isEmpty());
}

TEST_F(LaunchTest, NothingHappensWhileTheScreenSaverRuns)
{
    folder.WriteGame(1, "A", { { "DisplayName", "A" }, { "Program", "/games/a" } });
    Start({ { "LogGameLaunch", "1" } });
    form->ScreenSaverActive = true;
    form->LaunchFromSlot(form->GImage[1]);
    // Not even the log file is created: the guard comes before any step of the road.
    EXPECT_FALSE(QFile::exists(folder.path("GameLaunchLog.txt")));
    EXPECT_TRUE(fakeProcesses.calls.isEmpty());
    EXPECT_EQ(audio.pauses, 0);
}

TEST_F(LaunchTest, WaitClearStartsOnlyTheGameAndLeavesThePageAndTheFocus)
{
    folder.WriteGame(1, "A",
        { { "DisplayName", "A" }, { "Program", "/opt/games/run" }, { "Parameters", "-x" },
            { "PreGameProgram", "pre" }, { "Wait", "0" } });
    Start({ { "UnloadImages", "1" }, { "UnloadImagesType", "1" }, { "EnableSound", "1" },
        { "AttractModeEnable", "1" }, { "EnableScreensaverCheck", "1" }, { "ScreenSaverCheck", "5" } });
    form->AttractModeTimer->SetEnabled(true);
    bool backgroundKept = false;
    // Looks at the background while the game is being started, so it can be checked that the page
    // was not unloaded.
    fakeProcesses.whileRunning = [&] { backgroundKept = !form->BackgroundImage->CurrentFrame().isNull(); };

    form->LaunchFromSlot(form->GImage[1]);
    EXPECT_EQ(fakeProcesses.calls, QStringList({ "RunProgram /opt/games/run -x" }));
    EXPECT_TRUE(backgroundKept) << "the page was unloaded for a game that is not waited for";
    EXPECT_TRUE(desktop.foreground.isEmpty());
    ExpectRestored();
}

TEST_F(LaunchTest, WaitedGameRunsTheRoadInOrderWithThePageUnloaded)
{
    const QString pre = Script("pre.sh", "exit 0");
    folder.WriteGame(1, "Space",
        { { "DisplayName", "Space Race" }, { "Program", "/games/bin/space" }, { "Parameters", "-f" },
            { "PreGameProgram", "  " + pre + " --x  " }, { "UseKillFunction", "1" } });
    Start({ { "UnloadImages", "1" }, { "UnloadImagesType", "1" }, { "EnableScreenShots", "1" },
        { "EnableSound", "1" }, { "AttractModeEnable", "1" }, { "EnableScreensaverCheck", "1" },
        { "ScreenSaverCheck", "5" } });
    form->AttractModeTimer->SetEnabled(true);
    // Only the screenshot window exists on the fake desktop. Closing it finds handle 1, and
    // closing the mouse window fails, which produces the single dialog.
    desktop.titles = { "Kalvo Screenshot" };
    // A nonzero id makes the pre-game program count as started, so it is closed after the game.
    fakeProcesses.preGamePid = 4242;
    struct Seen {
        bool busy, idle, poll, slot, background, overlay, pageLabel, powerOff, pageImage;
    } seen {};
    // Takes a snapshot of the launched state while the waited game is being started.
    fakeProcesses.whileRunning = [&] {
        seen = { form->LaunchBusy, form->AttractModeTimer->Enabled(), form->ScreenSaverTimer->Enabled(),
            form->GImage[1]->isEnabled(), !form->BackgroundImage->CurrentFrame().isNull(),
            !form->OverlayImage->CurrentFrame().isNull(), !form->PageLabel->isHidden(),
            !form->PowerOffImage->CurrentFrame().isNull(), !form->PageImage->CurrentFrame().isNull() };
    };
    // The page picture is not part of the unload, so its state during the game must equal its
    // state before.
    const bool pageImageBefore = !form->PageImage->CurrentFrame().isNull();

    form->LaunchFromSlot(form->GImage[1]);
    // The order of the road: the screenshot helper with the quoted display name, then the mouse
    // helper, then the trimmed pre-game command, then the waited game, and finally closing the
    // pre-game program by its file name.
    EXPECT_EQ(fakeProcesses.calls,
        QStringList({ "ShellOpen " + folder.path("KalvoScreenShot") + " \"Space Race\"",
            "ShellOpen " + folder.path("KalvoMouse") + " \"space\" 1  0 ", "RunCommand " + pre + " --x",
            "RunProgram /games/bin/space -f wait", "CloseProgram pre.sh" }));
    EXPECT_TRUE(seen.busy);
    EXPECT_FALSE(seen.idle);
    EXPECT_FALSE(seen.poll);
    EXPECT_FALSE(seen.slot);
    EXPECT_FALSE(seen.background);
    EXPECT_FALSE(seen.overlay);
    EXPECT_FALSE(seen.pageLabel);
    EXPECT_FALSE(seen.powerOff);
    EXPECT_EQ(seen.pageImage, pageImageBefore) << "the page picture keeps its picture";

    // The screenshot window is asked to close; the missing mouse window is reported.
    EXPECT_EQ(desktop.closed, QList<platform::WindowHandle>({ 1 }));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Kalvo Mouse Functions could not be closed");
    // After the game the form's own window is forced to the front, once.
    EXPECT_EQ(desktop.foreground, QList<platform::WindowHandle>({ platform::WindowHandle(form->winId()) }));
    EXPECT_EQ(audio.pauses, 1);
    ExpectRestored();
}

TEST_F(LaunchTest, ScreenshotIsAdoptedOnlyWhenItExistsInsideSnapshots)
{
    struct Case {
        QString name;
        int format;
        QString file; // created before the launch
        bool adopted;
    };
    // Format 1 looks for a .png and format 0 for a .jpg. A .jpg with format 1 is not taken. A name
    // that climbs out of Snapshots is not taken although a matching picture exists there.
    const Case cases[] = {
        { "Space Race", 1, "Snapshots/Space Race.png", true },
        { "Jet", 0, "Snapshots/Jet.jpg", true },
        { "Missing", 1, "", false },
        { "Wrong kind", 1, "Snapshots/Wrong kind.jpg", false },
        { "../evil", 1, "evil.png", false },
    };
    // The games are written as Game0 to Game4 in config 1. With one slot, setting its Tag to i + 1
    // selects Game i.
    for (int i = 0; i < int(std::size(cases)); ++i)
        folder.WriteGame(1, QStringLiteral("Game%1").arg(i),
            { { "DisplayName", cases[i].name }, { "Program", "/games/g" }, { "Image", "orig.png" } });
    folder.WriteIni("Skins/Default/skin.ini", { { "MainWindow", { { "NumberOfImages", "1" } } } });
    Start({ { "EnableScreenShots", "1" } });
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        // The screenshot is created before the launch, as if the helper had already saved it.
        if (!c.file.isEmpty())
            folder.WritePicture(c.file, Qt::gray);
        form->Options.ScreenShotFileFormat = c.format;
        form->GImage[1]->SetTag(i + 1);
        form->LaunchFromSlot(form->GImage[1]);
        const QString gameFile = folder.path(QStringLiteral("Config/Config01/Game%1.ini").arg(i));
        // Adopting a screenshot rewrites the game file's Image with the screenshot's full path;
        // otherwise the original value stays.
        const QString image = GameFile::ReadForEditor(gameFile).Image;
        if (c.adopted)
            EXPECT_EQ(image, folder.path(c.file)) << c.name.toStdString();
        else
            EXPECT_EQ(image, "orig.png") << c.name.toStdString();
    }
}

TEST_F(LaunchTest, ParametersAndTheDisplayNameArriveIntact)
{
    // The parameters must be split by their quotes only, into five arguments. Quotes, semicolons
    // and dollar signs must reach the game literally, with no shell expansion.
    const QString parameters = R"("two words" say\"hi\" a;b 'q' $HOME)";
    const QStringList expected = { "two words", "say\"hi\"", "a;b", "'q'", "$HOME" };
    const QString name = R"(Dr. "Q" \ ;x $y)";
    // The screenshot helper in the program folder records its arguments; each launch passes it the
    // display name as one argument.
    RecordingGame("KalvoScreenShot", "shot.txt");
    for (const bool launch2 : { false, true }) {
        const QString marker = launch2 ? "launch2.txt" : "direct.txt";
        folder.WriteGame(1, launch2 ? "B" : "A",
            { { "DisplayName", name }, { "Program", RecordingGame(launch2 ? "b.sh" : "a.sh", marker) },
                { "Parameters", parameters }, { "Launch2", launch2 ? "1" : "0" } });
    }
    // Real starts run the recording scripts. Slot 1 holds A, which is started directly, and slot 2
    // holds B, which goes the Launch2 way.
    Start({ { "EnableScreenShots", "1" } }, true);
    for (int slot : { 1, 2 }) {
        form->LaunchFromSlot(form->GImage[slot]);
        EXPECT_EQ(Lines(slot == 1 ? "direct.txt" : "launch2.txt"), expected) << "slot " << slot;
    }
    // The helper is not waited for, so its two lines are polled for.
    EXPECT_TRUE(WaitUntil([&] { return Lines("shot.txt").size() == 2; }));
    EXPECT_EQ(Lines("shot.txt"), QStringList({ name, name }));
}

// A game that cannot start leaves the player's touch as quiet as designed, but one line on
// standard error names the game, its program and the reason. The log line stands before the
// start, as the road writes it.
TEST_F(LaunchTest, AGameThatCannotStartIsNamedOnStandardError)
{
    const QString missing = folder.path("games/pac");
    const QString notExecutable = folder.write("pac.sh", "#!/bin/sh\n");
    // A program that does not exist gives ENOENT, and a script written without execute permission
    // gives EACCES.
    const std::pair<QString, int> cases[] = { { missing, ENOENT }, { notExecutable, EACCES } };
    for (const auto& [game, error] : cases) {
        // Each case builds a fresh program, so the log is removed first and its last line belongs
        // to this case.
        QFile::remove(folder.path("GameLaunchLog.txt"));
        folder.WriteGame(1, "Pac", { { "DisplayName", "Pac Man" }, { "Program", game } });
        Start({ { "LogGameLaunch", "1" } }, true);
        WarningLines warnings;
        form->LaunchFromSlot(form->GImage[1]);
        // Exactly one warning line names the game. It ends with the program path and the system's
        // text for the error.
        const QStringList lines = warnings.Containing("Pac Man");
        ASSERT_EQ(lines.size(), 1) << game.toStdString();
        EXPECT_TRUE(lines[0].endsWith(
            "Game \"Pac Man\" did not start: " + game + ": " + QString::fromLocal8Bit(std::strerror(error))))
            << lines[0].toStdString();
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_FALSE(form->LaunchBusy);
        EXPECT_TRUE(form->GImage[1]->isEnabled());
        // The launch line was written even though the start failed.
        EXPECT_TRUE(LogLines().last().endsWith(": Pac Man"));
    }
}

TEST_F(LaunchTest, TwoQuickTouchesStartOneGame)
{
    // A and B are waited for and C is not; all three run the same recording script with a
    // different argument.
    const QString game = RecordingGame("game.sh", "runs.txt");
    folder.WriteGame(1, "A", { { "DisplayName", "A" }, { "Program", game }, { "Parameters", "one" } });
    folder.WriteGame(1, "B", { { "DisplayName", "B" }, { "Program", game }, { "Parameters", "two" } });
    folder.WriteGame(
        1, "C", { { "DisplayName", "C" }, { "Program", game }, { "Parameters", "three" }, { "Wait", "0" } });
    Start({}, true);
    form->show();
    // A tap on slot 2 reaches the launch through the main window's touch handler.
    const auto tap = [this] { PostTap(form->GImage[2]); };
    const auto runsOf = [this](const QString& argument) { return Lines("runs.txt").count(argument); };

    // Queued before a touch on a waited game: dropped, or turned away while the game runs.
    tap();
    form->LaunchFromSlot(form->GImage[1]);
    QCoreApplication::processEvents();
    EXPECT_EQ(Lines("runs.txt"), QStringList({ "one" }));

    // Queued before a touch on a game that is not waited for: the road is over at once, and only
    // the drop keeps the queued tap from starting a second game.
    tap();
    // With Tag 3, slot 1 starts game C, which is not waited for.
    form->GImage[1]->SetTag(3);
    form->LaunchFromSlot(form->GImage[1]);
    QCoreApplication::processEvents();
    EXPECT_TRUE(WaitUntil([&] { return runsOf("three") == 1; }));
    EXPECT_EQ(runsOf("two"), 0);

    // A touch after the road is a touch of its own.
    tap();
    EXPECT_TRUE(WaitUntil([&] { return runsOf("two") == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(runsOf("two"), 1);
}

// Taps made while a waited game starts or runs wait in the queue; when the front end comes back
// they are dropped, not replayed as a second launch.
TEST_F(LaunchTest, TapsDuringTheGameAreDroppedNotReplayed)
{
    folder.WriteGame(1, "A", { { "DisplayName", "A" }, { "Program", "/games/a" } });
    Start({ { "LogGameLaunch", "1" } });
    form->show();
    // Taps posted while the game starts, on a slot and on the window, must be dropped when the
    // front end returns.
    fakeProcesses.whileRunning = [this] {
        PostTap(form->GImage[1]);
        PostTap(form);
    };
    // A real mouse click goes through the window's touch handling into the launch.
    QTest::mouseClick(form->GImage[1], Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The doubled space stands for the empty parameters.
    EXPECT_EQ(fakeProcesses.calls, QStringList({ "RunProgram /games/a  wait" }));
    // Three header lines, one blank line and one launch line: the queued taps did not log a second
    // launch.
    EXPECT_EQ(LogLines().size(), 5) << "one launch line";
}

// A touch on a slot's frame starts the slot's game: with transitions on, a slot whose picture
// cannot be shown has nothing but its frame to touch.
TEST_F(LaunchTest, ARealClickOnASlotFrameStartsItsGame)
{
    // Twelve slots of 90 by 90 in a grid of four columns with 100-pixel steps; slot 7 sits at left
    // 200, top 100. With 16 games, page 2 holds games 13 to 16, so slot 3 shows game 15, whose
    // picture is missing.
    KeyValues layout = { { "Width", "400" }, { "Height", "300" }, { "NumberOfImages", "12" },
        { "NumberOfConfigs", "1" } };
    QList<QPair<QString, KeyValues>> sections = { { "MainWindow", layout } };
    for (int n = 1; n <= 12; ++n)
        sections.append({ QStringLiteral("Image%1").arg(n, 2, 10, QLatin1Char('0')),
            { { "Left", QString::number((n - 1) % 4 * 100) }, { "Top", QString::number((n - 1) / 4 * 100) },
                { "Width", "90" }, { "Height", "90" } } });
    folder.WriteIni("Skins/Default/skin.ini", sections);
    folder.WritePicture("Skins/Default/Dummy.png", Qt::gray);
    for (int g = 1; g <= 16; ++g)
        folder.WriteGame(1, QStringLiteral("Game %1").arg(g, 2, 10, QLatin1Char('0')),
            { { "DisplayName", QString::number(g) }, { "Program", QStringLiteral("/games/%1").arg(g) },
                { "Image", g == 15 ? folder.path("missing.png") : QString() } });
    Start({ { "EnableTransitions", "1" }, { "TransitionSpeed", "100" } });
    form->show();
    form->PageForward();
    ASSERT_EQ(form->CurrentPage, 2);
    // With transitions on, the page change ends later, so the test waits until navigation is
    // ready.
    ASSERT_TRUE(WaitUntil([&] { return form->NavigationReady; }));
    QWidget* frame = form->GameImage[3];
    ASSERT_FALSE(form->GImage[3]->isVisible()) << "game 15 has no picture to show";
    // The click goes to the window at the frame's centre, and childAt confirms that the frame is
    // the widget under that point.
    const QPoint centre = frame->mapTo(form, frame->rect().center());
    ASSERT_EQ(form->childAt(centre), frame);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(fakeProcesses.calls, QStringList({ "RunProgram /games/15  wait" }));
}

// A press on the power-off button without hold delay, PIN or menu quits.
TEST_F(LaunchTest, APressOnThePowerOffButtonQuits)
{
    Start({});
    form->show();
    // A press alone must be enough; no release is sent.
    QTest::mousePress(form->PowerOffImage, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(program->Form5->Quitting);
}

TEST_F(LaunchTest, AnErrorInMidRoadRestoresTheFrontEnd)
{
    folder.WriteGame(1, "A", { { "DisplayName", "A" } });
    // Slot 1 holds A, which has no program, so the launch from slot 2 reaches B's start.
    folder.WriteGame(1, "B", { { "DisplayName", "B" }, { "Program", "/games/b" } });
    Start({ { "UnloadImages", "1" }, { "UnloadImagesType", "1" }, { "EnableSound", "1" },
        { "AttractModeEnable", "1" }, { "EnableScreensaverCheck", "1" }, { "ScreenSaverCheck", "5" } });
    form->AttractModeTimer->SetEnabled(true);

    // A failure while the page is unloaded: the page comes back too.
    fakeProcesses.whileRunning = [] { throw platform::Exception("refused"); };
    // The exception reaches the caller, but the launch state is undone first.
    EXPECT_THROW(form->LaunchFromSlot(form->GImage[2]), platform::Exception);
    EXPECT_EQ(fakeProcesses.calls, QStringList({ "RunProgram /games/b  wait" }));
    ExpectRestored();
}

// A launch picture that is missing or broken never keeps its game from starting.
TEST_F(LaunchTest, ALaunchPictureThatCannotBeShownStillStartsTheGame)
{
    // A file with the picture's name but no picture inside, and a path that does not exist.
    folder.write("broken.png", "no picture");
    folder.WriteGame(1, "A",
        { { "DisplayName", "A" }, { "Program", "/games/a" }, { "LaunchImage", folder.path("broken.png") } });
    folder.WriteGame(1, "B",
        { { "DisplayName", "B" }, { "Program", "/games/b" }, { "LaunchImage", folder.path("gone.png") } });
    Start({ { "UnloadImages", "1" }, { "UnloadImagesType", "1" }, { "EnableSound", "1" },
        { "AttractModeEnable", "1" }, { "EnableScreensaverCheck", "1" }, { "ScreenSaverCheck", "5" } });
    form->AttractModeTimer->SetEnabled(true);
    for (int slot : { 1, 2 })
        EXPECT_NO_THROW(form->LaunchFromSlot(form->GImage[slot])) << "slot " << slot;
    EXPECT_EQ(fakeProcesses.calls, QStringList({ "RunProgram /games/a  wait", "RunProgram /games/b  wait" }));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    ExpectRestored();
}

TEST_F(LaunchTest, PreGameProgramGroupHasEndedAfterTheGame)
{
    // Writes its own process id, starts a 30-second sleep in the background, writes that child's
    // id, and waits for it. It would outlive the game unless the front end ends its group.
    const QString pre = Script("pre.sh",
        "echo $$ > '" + folder.path("pre.pid") + "'\nsleep 30 &\necho $! > '" + folder.path("child.pid")
            + "'\nwait");
    folder.WriteGame(1, "A",
        { { "DisplayName", "A" }, { "Program", RecordingGame("game.sh", "runs.txt") },
            { "Parameters", "ran" }, { "PreGameProgram", pre } });
    Start({}, true);
    form->LaunchFromSlot(form->GImage[1]);
    EXPECT_EQ(Lines("runs.txt"), QStringList({ "ran" }));
    const QStringList prePid = Lines("pre.pid");
    const QStringList childPid = Lines("child.pid");
    ASSERT_EQ(prePid.size(), 1);
    ASSERT_EQ(childPid.size(), 1);
    // The pre-game shell must be gone as soon as the launch returns. The child may take a little
    // longer and is polled for up to 5000 ms.
    EXPECT_TRUE(ProcessGone(prePid[0].toLongLong()));
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(childPid[0].toLongLong()); }, 5000));
}
