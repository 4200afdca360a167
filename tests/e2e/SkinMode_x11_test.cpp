// Kalvo started for real with "SKINMODE": the skin editor shows beside the main window, a slot
// dragged with the mouse and saved lands in skin.ini, and closing the editor ends the program.
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QThread>
#include <gtest/gtest.h>

#include "platform/IniFile.h"

using namespace testsupport;

TEST(SkinModeE2E, DraggingASlotAndSavingMovesItsBoundsInSkinIni)
{
    ProgramFolderFixture folder;
    folder.WriteSettings({ { "HideTaskbar", "1" }, { "EnableSound", "1" } });
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow",
              { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "2" }, { "NumberOfConfigs", "1" } } },
            { "Image01", BoundsKeys(300, 500, 150, 100) }, { "Image02", BoundsKeys(500, 700, 150, 100) } });
    folder.MakeConfigs(1);
    folder.CopyProgram("Kalvo");

    RunningProgram kalvo(folder.path("Kalvo"), { "SKINMODE" }, folder.path());
    const qulonglong editor = WaitForWindow("Skin Properties");
    ASSERT_NE(editor, 0u) << kalvo.Output().toStdString();
    ASSERT_NE(WaitForWindow("Wendrix"), 0u);
    const QRect editorBox = WindowGeometry(editor);
    EXPECT_LT(editorBox.width(), 600);

    // A touch selects slot 1; a drag then moves it 60 right and 40 down.
    const QPoint centre(575, 350);
    ClickAt(centre);
    QThread::msleep(500);
    DragFromTo(centre, centre + QPoint(60, 40));
    QThread::msleep(500);

    // Save and Close share the editor's last row.
    const int lastRow = editorBox.height() - 14;
    ClickInWindow(editor, QPoint(editorBox.width() / 4, lastRow));
    const QString skin = folder.path("Skins/Default/skin.ini");
    ASSERT_TRUE(WaitUntil([&] { return platform::IniFile(skin).ReadInteger("Image01", "Left", 0) == 560; }))
        << "Image01 Left " << platform::IniFile(skin).ReadInteger("Image01", "Left", 0);
    const platform::IniFile saved(skin);
    EXPECT_EQ(saved.ReadInteger("Image01", "Top", 0), 340);
    EXPECT_EQ(saved.ReadInteger("Image01", "Width", 0), 150);
    EXPECT_EQ(saved.ReadInteger("Image02", "Left", 0), 700);

    ClickInWindow(editor, QPoint(editorBox.width() * 3 / 4, lastRow));
    ASSERT_TRUE(kalvo.WaitForExit(15000)) << "closing the editor did not end Kalvo";
    EXPECT_EQ(kalvo.ExitCode(), 0);
}
