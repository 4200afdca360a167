// Kalvo started for real in a fixture program folder on an X display: it covers the screen, hides
// the dock while it runs, quits on the Quit key and leaves the desktop as it was.
#include "KalvoE2E.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::kalvo;

// The dock is shown before Kalvo starts, so its disappearance can only come from Kalvo hiding the
// taskbar, and its return after Escape from Kalvo giving it back.
TEST(KalvoE2E, CoversTheScreenAndQuitsOnEscape)
{
    ProgramFolderFixture folder;
    MakeFolder(folder, {{"HideTaskbar", "1"}, {"HideDesktopIcons", "1"}, {"EnableScreensaverCheck", "0"}});
    Dock dock;
    ASSERT_TRUE(dock.WaitShown());

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    // A window titled "Wendrix" may still be only the cover form, so the next wait checks pixels
    // and the active window as well.
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // MainWindowShown reads the slot's picture, which the cover form never draws. MainWindow names
    // only an active full-screen "Wendrix" window. Together they tie the picture to the window
    // that will take the keys.
    ASSERT_TRUE(WaitUntil([&] { return MainWindowShown() && WindowGeometry(MainWindow()).size() == screen; }))
        << "the main window does not cover the screen: " << ScreenState();
    EXPECT_TRUE(WaitUntil([&] { return !dock.Shown(); })) << "the dock stays visible";

    // The key goes to the main window the wait above found, not to the cover form.
    SendKeys(MainWindow(), {"Escape"});
    ASSERT_TRUE(kalvo.WaitForExit(15000)) << "Kalvo did not quit on Escape";
    EXPECT_EQ(kalvo.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kalvo.ExitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return dock.Shown(); })) << "the dock was not given back";
}

// Ends Kalvo with a termination signal instead of the quit key, and only the taskbar is hidden.
TEST(KalvoE2E, TerminationSignalGivesTheDesktopBack)
{
    ProgramFolderFixture folder;
    MakeFolder(folder, {{"HideTaskbar", "1"}, {"EnableScreensaverCheck", "0"}});
    Dock dock;
    ASSERT_TRUE(dock.WaitShown());

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u);
    // Kalvo has to have taken the dock away before the signal, so the last check shows that the
    // signal gives the dock back.
    ASSERT_TRUE(WaitUntil([&] { return !dock.Shown(); }));
    kalvo.Terminate();
    ASSERT_TRUE(kalvo.WaitForExit(15000)) << kalvo.Output().toStdString();
    EXPECT_EQ(kalvo.ExitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return dock.Shown(); }));
}

TEST(KalvoE2E, MissingSettingsAnsweredNoShowsTheLauncher)
{
    ProgramFolderFixture folder;
    // No settings file is written, so Kalvo first asks about the missing settings.
    MakeFolder(folder, {}, false);
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    // The question box carries the application title and is smaller than the screen.
    qulonglong box = 0;
    // Any "Wendrix" window narrower than 1000 pixels counts as the question box. If there are
    // several, the last one found is used.
    ASSERT_TRUE(WaitUntil([&] {
        for (qulonglong id : FindWindows("Wendrix"))
            if (WindowGeometry(id).width() < 1000)
                box = id;
        return box != 0;
    })) << kalvo.Output().toStdString();
    SendKeys(box, {"n"});
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(WaitUntil([&] { return MainWindowShown() && WindowGeometry(MainWindow()).size() == screen; }))
        << ScreenState();
    // Answering no leaves the folder without a settings file.
    EXPECT_FALSE(QFile::exists(folder.path("Kalvo.ini")));
    SendKeys(MainWindow(), {"Escape"});
    ASSERT_TRUE(kalvo.WaitForExit(15000));
    EXPECT_EQ(kalvo.ExitCode(), 0);
}

TEST(KalvoE2E, TerminationSignalDuringTheMissingSkinBoxEndsKalvo)
{
    ProgramFolderFixture folder;
    // The selected skin has no folder, so Kalvo stops at a box that names it.
    MakeFolder(folder, {{"HideTaskbar", "1"}, {"SelectedSkin", "Missing"}, {"EnableScreensaverCheck", "0"}});
    Dock dock;
    ASSERT_TRUE(dock.WaitShown());
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    // The box that names the missing skin folder carries the application title.
    ASSERT_TRUE(WaitUntil([&] {
        for (qulonglong id : FindWindows("Wendrix"))
            if (WindowGeometry(id).width() < 1000)
                return true;
        return false;
    })) << kalvo.Output().toStdString();
    kalvo.Terminate();
    // The short limit shows that the open box does not hold the signal back.
    ASSERT_TRUE(kalvo.WaitForExit(3000)) << "the box kept Kalvo running";
    EXPECT_EQ(kalvo.ExitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return dock.Shown(); })) << "the dock was not given back";
}
