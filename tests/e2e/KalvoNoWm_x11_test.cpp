// Kalvo on an X display without a window manager: it still covers the whole screen and leaves
// cleanly.
#include "KalvoE2E.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(KalvoWithoutWindowManager, CoversTheScreenAndEndsOnTermination)
{
    ProgramFolderFixture folder;
    kalvo::MakeFolder(folder, { { "EnableScreensaverCheck", "0" } });

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The main window, not only the cover form, covers the screen and is the one on top.
    const auto covered = [&] {
        bool fullScreen = false;
        for (qulonglong id : FindWindows("Wendrix"))
            fullScreen = fullScreen || WindowGeometry(id) == screen;
        return fullScreen && kalvo::MainWindowShown();
    };
    EXPECT_TRUE(WaitUntil(covered, 15000)) << kalvo::ScreenState() << "\n" << kalvo.Output().toStdString();
    kalvo.Terminate();
    ASSERT_TRUE(kalvo.WaitForExit(15000));
    EXPECT_EQ(kalvo.ExitCode(), 0);
}
