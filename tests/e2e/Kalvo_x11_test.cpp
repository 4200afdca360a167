// Kalvo started for real in a fixture program folder on an X display: it covers the screen, hides
// the dock while it runs, quits on the Quit key and leaves the desktop as it was.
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

namespace {

// A fixture folder whose skin background is a known colour.
void MakeFolder(const ProgramFolderFixture& folder, const KeyValues& options)
{
    folder.WriteSettings(options);
    folder.WriteIni("Skins/Default/skin.ini", {{"MainWindow", {{"Width", "1024"}, {"Height", "768"}}}});
    folder.WritePicture("Skins/Default/Background.png", QColor(0, 128, 255), QSize(64, 48));
    folder.MakeConfigs(1);
    folder.CopyProgram("Kalvo");
}

// The launcher's main window: the active one of its full-screen windows (the cover lies behind).
qulonglong MainWindow()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const auto ids = FindWindows("Wendrix");
    const qulonglong active = ActiveWindow();
    if (ids.contains(active) && WindowGeometry(active).size() == screen)
        return active;
    return 0;
}

// A dock window of the test's own, the stand-in for the desktop's taskbar.
struct Dock {
    QWindow window;
    Dock()
    {
        window.setProperty("_q_xcb_wm_window_type", 0x4);
        window.setGeometry(0, 0, 300, 24);
        window.show();
    }
    bool Shown() { return window.isExposed(); }
    // The window manager may miss the first map of a new window; map it again until it shows.
    bool WaitShown()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (WaitUntil([&] { return Shown(); }, 3000))
                return true;
            window.hide();
            window.show();
        }
        return false;
    }
};

} // namespace

TEST(KalvoE2E, CoversTheScreenAndQuitsOnEscape)
{
    ProgramFolderFixture folder;
    MakeFolder(folder, {{"HideTaskbar", "1"}, {"HideDesktopIcons", "1"}, {"EnableScreensaverCheck", "0"}});
    Dock dock;
    ASSERT_TRUE(dock.WaitShown());

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(WaitUntil([&] { return WindowGeometry(MainWindow()).size() == screen; }))
        << "the main window does not cover the screen";
    EXPECT_TRUE(WaitUntil([&] { return !dock.Shown(); })) << "the dock stays visible";

    SendKeys(MainWindow(), {"Escape"});
    ASSERT_TRUE(kalvo.WaitForExit(15000)) << "Kalvo did not quit on Escape";
    EXPECT_EQ(kalvo.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kalvo.ExitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return dock.Shown(); })) << "the dock was not given back";
}

TEST(KalvoE2E, TerminationSignalGivesTheDesktopBack)
{
    ProgramFolderFixture folder;
    MakeFolder(folder, {{"HideTaskbar", "1"}, {"EnableScreensaverCheck", "0"}});
    Dock dock;
    ASSERT_TRUE(dock.WaitShown());

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u);
    ASSERT_TRUE(WaitUntil([&] { return !dock.Shown(); }));
    kalvo.Terminate();
    ASSERT_TRUE(kalvo.WaitForExit(15000)) << kalvo.Output().toStdString();
    EXPECT_EQ(kalvo.ExitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return dock.Shown(); }));
}

TEST(KalvoE2E, MissingSettingsAnsweredNoShowsTheLauncher)
{
    ProgramFolderFixture folder;
    folder.WriteIni("Skins/Default/skin.ini", {{"MainWindow", {{"Width", "1024"}}}});
    folder.CopyProgram("Kalvo");
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    // The question box carries the application title and is smaller than the screen.
    qulonglong box = 0;
    ASSERT_TRUE(WaitUntil([&] {
        for (qulonglong id : FindWindows("Wendrix"))
            if (WindowGeometry(id).width() < 1000)
                box = id;
        return box != 0;
    })) << kalvo.Output().toStdString();
    SendKeys(box, {"n"});
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(WaitUntil([&] { return WindowGeometry(MainWindow()).size() == screen; }));
    EXPECT_FALSE(QFile::exists(folder.path("Kalvo.ini")));
    SendKeys(MainWindow(), {"Escape"});
    ASSERT_TRUE(kalvo.WaitForExit(15000));
    EXPECT_EQ(kalvo.ExitCode(), 0);
}

TEST(KalvoE2E, TerminationSignalDuringTheMissingSkinBoxEndsKalvo)
{
    ProgramFolderFixture folder;
    MakeFolder(folder, {{"HideTaskbar", "1"}, {"SelectedSkin", "Missing"}, {"EnableScreensaverCheck", "0"}});
    Dock dock;
    ASSERT_TRUE(dock.WaitShown());
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    // "Unable to write to .../Skins/Missing/skin.ini": the box carries the application title.
    ASSERT_TRUE(WaitUntil([&] {
        for (qulonglong id : FindWindows("Wendrix"))
            if (WindowGeometry(id).width() < 1000)
                return true;
        return false;
    })) << kalvo.Output().toStdString();
    kalvo.Terminate();
    ASSERT_TRUE(kalvo.WaitForExit(3000)) << "the box kept Kalvo running";
    EXPECT_EQ(kalvo.ExitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return dock.Shown(); })) << "the dock was not given back";
}
