// Kalvo on an X display without a window manager: it still covers the whole screen and leaves
// cleanly.
#include "support/ProgramFolderFixture.h"
#include "support/X11Session.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(KalvoWithoutWindowManager, CoversTheScreenAndEndsOnTermination)
{
    ProgramFolderFixture folder;
    folder.WriteSettings({{"EnableScreensaverCheck", "0"}});
    folder.WriteIni("Skins/Default/skin.ini", {{"MainWindow", {{"Width", "1024"}, {"Height", "768"}}}});
    folder.MakeConfigs(1);
    folder.CopyProgram("Kalvo");

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QElapsedTimer clock;
    clock.start();
    bool covered = false;
    while (!covered && clock.elapsed() < 15000) {
        for (qulonglong id : FindWindows("Wendrix"))
            covered = covered || WindowGeometry(id) == screen;
        QThread::msleep(100);
    }
    EXPECT_TRUE(covered) << kalvo.Output().toStdString();
    kalvo.Terminate();
    ASSERT_TRUE(kalvo.WaitForExit(15000));
    EXPECT_EQ(kalvo.ExitCode(), 0);
}
