// Kalvo paging for real on an X display: a click on the forward button of a fixture skin shows the
// second page's pictures on the screen, and pages of pictures load no media library.
#include "support/Colours.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

} // namespace

TEST(PagesE2E, ForwardButtonShowsThePicturesOfPageTwo)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    ProgramFolderFixture folder;
    folder.WriteSettings(
        { { "EnableSound", "0" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" }, { "HideMouse", "0" },
            { "AutoResize", "0" }, { "EnableScreensaverCheck", "0" }, { "AttractModeEnable", "0" },
            { "EnableTransitions", "1" }, { "TransitionSpeed", "25" }, { "ClickAnimationDelay", "0" } });
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow", { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "2" } } },
            { "Image01", BoundsKeys(100, 100, 200, 150) }, { "Image02", BoundsKeys(100, 400, 200, 150) },
            { "ForwardImage", BoundsKeys(600, 800, 100, 100) },
            { "BackwardImage", BoundsKeys(600, 100, 100, 100) } });
    folder.WritePicture("Skins/Default/Background.png", Qt::black, QSize(32, 24));
    folder.WritePicture("Skins/Default/Forward.png", QColor(200, 200, 200), QSize(32, 32));
    folder.WritePicture("Skins/Default/Backward.png", QColor(100, 100, 100), QSize(32, 32));
    folder.WritePicture("Skins/Default/Dummy.png", QColor(50, 50, 50));
    folder.MakeConfigs(1);
    const QColor colours[]
        = { QColor(220, 30, 30), QColor(30, 200, 30), QColor(30, 30, 220), QColor(230, 220, 20) };
    for (int i = 0; i < 4; ++i)
        folder.WritePictureGame(1, i + 1, colours[i]);
    folder.CopyProgram("Kalvo");

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();

    const QPoint slot1(200, 175), slot2(500, 175);
    const auto shows = [&](const QColor& first, const QColor& second) {
        const QImage screen = Screenshot();
        return Near(screen.pixelColor(slot1), first) && Near(screen.pixelColor(slot2), second);
    };
    ASSERT_TRUE(WaitUntil([&] { return shows(colours[0], colours[1]); })) << "page 1 never showed";

    ClickAt(QPoint(850, 650));
    EXPECT_TRUE(WaitUntil([&] { return shows(colours[2], colours[3]); })) << "page 2 never showed";
    // The last page has no forward button; the backward button is there now.
    const QImage screen = Screenshot();
    EXPECT_FALSE(Near(screen.pixelColor(850, 650), QColor(200, 200, 200)));
    EXPECT_TRUE(Near(screen.pixelColor(150, 650), QColor(100, 100, 100)));
    // Pages of pictures without sound load neither the video nor the audio module.
    const QByteArray maps = kalvo.Maps();
    ASSERT_FALSE(maps.isEmpty());
    EXPECT_FALSE(maps.contains("libavformat")) << "video libraries mapped";
    EXPECT_FALSE(maps.contains("libSDL2_mixer")) << "audio libraries mapped";

    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}
