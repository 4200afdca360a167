// Kalvo started for real on an X display: a click on slot 1 starts the stand-in game with its
// arguments, logs the launch, unloads the page while waiting and comes back to the front after;
// a game window that takes no focus shows over the launcher; a termination signal during the wait
// ends the launcher and leaves the game running.
#include "LaunchE2E.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QColor kBackground(0, 128, 255);

// The launcher's main window: the active one of its full-screen windows (the cover lies behind).
qulonglong ActiveMainWindow()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const qulonglong active = ActiveWindow();
    if (FindWindows("Wendrix").contains(active) && WindowGeometry(active).size() == screen)
        return active;
    return 0;
}

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
}

bool BackgroundShown() { return Screenshot().pixelColor(900, 700) == kBackground; }

// Slot 1 shows the skin's dummy picture: the game has no picture of its own.
bool SlotShown() { return Screenshot().pixelColor(200, 175) == QColor(Qt::gray); }

} // namespace

TEST(LaunchE2E, ClickOnSlotOneStartsTheGameWaitsAndComesBack)
{

    ProgramFolderFixture folder;
    folder.WriteSettings({ { "LogGameLaunch", "1" }, { "UnloadImages", "1" }, { "UnloadImagesType", "1" },
        { "EnableScreensaverCheck", "0" }, { "EnableTransitions", "0" } });
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow",
              { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "1" },
                  { "NumberOfConfigs", "1" } } },
            { "Image01",
                { { "Left", "100" }, { "Top", "100" }, { "Width", "200" }, { "Height", "150" } } } });
    folder.WritePicture("Skins/Default/Background.png", kBackground, QSize(64, 48));
    folder.WritePicture("Skins/Default/Dummy.png", Qt::gray);
    folder.MakeConfigs(1);

    // The stand-in game records its arguments, runs until told to end, and says when it has.
    const QString game = folder.path("game.sh");
    {
        QFile script(game);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
            + folder.path("marker.txt") + "'\nwhile [ ! -e '" + folder.path("stop")
            + "' ]; do sleep 0.1; done\ntouch '" + folder.path("ended") + "'\n")
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    folder.WriteGame(1, "Rally",
        { { "DisplayName", "Rally" }, { "Program", game }, { "Parameters", "\"two words\" last" } });
    folder.CopyProgram("Kalvo");

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();
    // The window opens with an animation over the cover, which shows the background too: the
    // slot's frame tells the main window's page is up.
    ASSERT_TRUE(WaitUntil([] { return ActiveMainWindow() != 0 && BackgroundShown() && SlotShown(); }))
        << "the launcher's page did not come up";

    ClickAt(QPoint(200, 175));
    ASSERT_TRUE(WaitUntil([&] { return Lines(folder.path("marker.txt")).size() == 2; }))
        << "the game was not started\n"
        << kalvo.Output().toStdString();
    EXPECT_EQ(Lines(folder.path("marker.txt")), QStringList({ "two words", "last" }));
    const QStringList log = Lines(folder.path("GameLaunchLog.txt"));
    ASSERT_EQ(log.size(), 4); // header rule, title, rule, game line (the empty line is skipped)
    EXPECT_TRUE(log[1].startsWith("// Kalvo Logfile created "));
    EXPECT_TRUE(log[3].endsWith(": Rally"));

    // While the game runs the page is unloaded, and another window takes the front.
    EXPECT_TRUE(WaitUntil([] { return !BackgroundShown(); })) << "the page stayed loaded during the game";
    QWindow other;
    other.setTitle("Another program");
    other.setGeometry(50, 50, 300, 200);
    other.show();
    other.requestActivate();
    EXPECT_TRUE(WaitUntil([] { return ActiveMainWindow() == 0; }));

    QFile(folder.path("stop")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(folder.path("ended")); }));
    EXPECT_TRUE(WaitUntil([] { return ActiveMainWindow() != 0; }))
        << "the launcher did not come back to the front";
    other.hide();
    EXPECT_TRUE(WaitUntil([] { return BackgroundShown(); })) << "the page did not show its pictures again";

    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}

TEST(LaunchE2E, AGameWindowThatTakesNoFocusShowsOverTheLauncher) { kalvo::NoFocusGameShowsWhileItRuns(); }

TEST(LaunchE2E, TerminationSignalDuringAWaitedGameEndsKalvoAndLeavesTheGameRunning)
{
    // Both waits: the one that repaints only, and the one that handles every event (Launch2).
    // Each click at another point of the slot: xdotool waits for a pointer move before it clicks.
    for (const auto& [launch2, at] :
        { std::pair { "0", QPoint(10, 10) }, std::pair { "1", QPoint(20, 20) } }) {
        SCOPED_TRACE(std::string("Launch2=") + launch2);
        ProgramFolderFixture folder;
        kalvo::MakeFolder(folder,
            { { "EnableSound", "0" }, { "HideTaskbar", "1" }, { "EnableScreensaverCheck", "0" },
                { "AttractModeEnable", "0" }, { "EnableTransitions", "0" } });
        // The game tells its process id and runs until it is killed.
        const QString game = folder.path("game.sh");
        {
            QFile script(game);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(("#!/bin/sh\necho $$ > '" + folder.path("pid") + "'\nwhile :; do sleep 0.2; done\n")
                             .toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        folder.WriteGame(
            1, "Long", { { "DisplayName", "Long" }, { "Program", game }, { "Launch2", launch2 } });
        kalvo::Dock dock;
        ASSERT_TRUE(dock.WaitShown());

        RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
        ASSERT_TRUE(WaitUntil(kalvo::MainWindowShown)) << kalvo::ScreenState() << "\n"
                                                       << kalvo.Output().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return !dock.Shown(); }));
        ClickAt(kalvo::kSlot.center() + at);
        pid_t gamePid = 0;
        ASSERT_TRUE(WaitUntil([&] {
            const QStringList lines = Lines(folder.path("pid"));
            gamePid = lines.isEmpty() ? 0 : lines.front().toInt();
            return gamePid > 0;
        })) << "the game did not start";
        struct EndGame {
            pid_t pid;
            ~EndGame() { ::kill(pid, SIGKILL); }
        } endGame { gamePid };

        kalvo.Terminate();
        ASSERT_TRUE(kalvo.WaitForExit(15000)) << "Kalvo waited for the game to end";
        EXPECT_EQ(kalvo.ExitCode(), 0);
        EXPECT_EQ(::kill(gamePid, 0), 0) << "the game ended with the launcher";
        EXPECT_TRUE(WaitUntil([&] { return dock.Shown(); })) << "the dock was not given back";
    }
}
