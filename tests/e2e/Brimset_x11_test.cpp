// Brimset started for real in a fixture program folder on an X display: its window shows the first
// config's games in its caption, and closing it ends the program without writing a file.
#include "platform/Desktop.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

void MakeFolder(const ProgramFolderFixture& folder)
{
    folder.makeFolder("Skins/Default");
    folder.write("ExecuteableExt.txt", "*.lnk\r\n*.sh\r\n");
    folder.write("ImageExt.txt", "*.png\r\n");
    folder.write("ImageLocation.txt", "Attract\r\n");
    folder.WritePicture("TestImage1.png", Qt::blue, QSize(64, 48));
    folder.WritePicture("TestImage2.png", Qt::red, QSize(64, 48));
    folder.CopyProgram("Brimset");
}

} // namespace

TEST(BrimsetE2E, ShowsTheFirstConfigsGamesAndClosesWithoutSaving)
{
    ProgramFolderFixture folder;
    MakeFolder(folder);
    for (const char* game : { "Pac", "Galaxy", "Defender" })
        folder.WriteGame(1, game, { { "DisplayName", game } });
    folder.WriteGame(2, "Other", {});

    RunningProgram brimset(folder.path("Brimset"), {}, folder.path());
    const qulonglong window = WaitForWindow("Wendrix Config   (3 Games)");
    ASSERT_NE(window, 0u) << brimset.Output().toStdString();
    EXPECT_FALSE(WindowGeometry(window).isEmpty());

    EXPECT_TRUE(platform::Desktop::System().CloseWindow(platform::WindowHandle(window)));
    ASSERT_TRUE(brimset.WaitForExit(15000)) << "Brimset did not end when its window closed";
    EXPECT_EQ(brimset.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brimset.ExitCode(), 0);
    EXPECT_FALSE(QFile::exists(folder.path("Kalvo.ini")));
    EXPECT_FALSE(QFile::exists(folder.path("Skins/Default/skin.ini")));
}
