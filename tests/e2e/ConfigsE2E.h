// Kalvo switching configs for real on an X display, shared by the runs with and without a window
// manager: a click on config button 2 of a fixture skin shows config 2's games, background and
// config pictures, and the config-back button brings config 1 back.
#pragma once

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

namespace testsupport::configs {

// Config button 2 shows config 2; the config-back button brings config 1 back. The window is
// animated out and in around each switch with the animation kind given.
inline void SwitchToConfigTwoAndBack(int kind)
{
    // Every sample point below is a fixed screen coordinate, so the test needs a 1024x768 screen
    // for the 1024x768 window.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    ProgramFolderFixture folder;
    // Sound, the attract show, transitions and the click delay are turned off, so the only thing
    // moving the window is the config animation. The second map names the two configs.
    folder.WriteSettings(
        { { "EnableSound", "0" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" }, { "HideMouse", "0" },
            { "AutoResize", "0" }, { "EnableScreensaverCheck", "0" }, { "AttractModeEnable", "0" },
            { "EnableTransitions", "0" }, { "ClickAnimationDelay", "0" } },
        { { "Config01", "First" }, { "Config02", "Second" } });
    // Two game slots, two config buttons and a config-back button on a 1024x768 page.
    // ConfigAnimation with Delay 150 plays the animation kind passed in.
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow",
              { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "2" },
                  { "NumberOfConfigs", "2" } } },
            { "Image01", BoundsKeys(100, 100, 200, 150) }, { "Image02", BoundsKeys(100, 400, 200, 150) },
            { "ConfigImage01", BoundsKeys(600, 400, 80, 80) }, { "ConfigImage02", BoundsKeys(600, 550, 80, 80) },
            { "ConfigBackwardImage", BoundsKeys(600, 100, 80, 80) },
            { "ConfigAnimation",
                { { "Enable", "1" }, { "Delay", "150" }, { "Kind", QString::number(kind) } } } });
    const QColor background1(0, 0, 0), background2(120, 40, 160);
    const QColor active(240, 240, 240), inactive(60, 60, 160), back(200, 120, 0);
    folder.WritePicture("Skins/Default/Background.png", background1, QSize(32, 24));
    // Config 2 has its own background under PageImages/Config02, so the background pixel tells
    // which config is on screen.
    folder.WritePicture("Skins/Default/PageImages/Config02/Background.png", background2, QSize(32, 24));
    folder.WritePicture("Skins/Default/ConfigBackward.png", back, QSize(32, 32));
    folder.WritePicture("Skins/Default/Dummy.png", QColor(50, 50, 50));
    // Each config button gets a pale active picture and a dark inactive one; the button of the
    // config shown is expected to be the active one.
    for (int c = 1; c <= 2; ++c) {
        folder.WritePicture(QStringLiteral("Skins/Default/ConfigImages/active/%1.png").arg(c), active);
        folder.WritePicture(QStringLiteral("Skins/Default/ConfigImages/inactive/%1.png").arg(c), inactive);
    }
    folder.MakeConfigs(2);
    const QColor colours[]
        = { QColor(220, 30, 30), QColor(30, 200, 30), QColor(30, 30, 220), QColor(230, 220, 20) };
    // Four one-colour games, two per config. i / 2 + 1 puts games 1 and 2 (red, green) in config 1
    // and games 3 and 4 (blue, yellow) in config 2.
    for (int i = 0; i < 4; ++i)
        folder.WritePictureGame(i / 2 + 1, i + 1, colours[i]);
    folder.CopyProgram("Kalvo");

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();

    // Sample points inside slot 1, slot 2, both config buttons and the back button. backgroundAt
    // lies to the right of every control placed above, on bare background.
    const QPoint slot1(200, 175), slot2(500, 175), backgroundAt(900, 40), button1(440, 640),
        button2(590, 640), backButton(140, 640);
    // True only when all five points match one config. For config 2 the slots show games 3 and 4,
    // the background is purple and the two button colours swap.
    const auto shows = [&](int config) {
        const QImage screen = Screenshot();
        const bool first = config == 1;
        return Near(screen.pixelColor(slot1), colours[first ? 0 : 2])
            && Near(screen.pixelColor(slot2), colours[first ? 1 : 3])
            && Near(screen.pixelColor(backgroundAt), first ? background1 : background2)
            && Near(screen.pixelColor(button1), first ? active : inactive)
            && Near(screen.pixelColor(button2), first ? inactive : active);
    };
    ASSERT_TRUE(WaitUntil([&] { return shows(1); })) << "config 1 never showed";
    // Config 1 is the first config, so its screen should not show the back button's orange.
    EXPECT_FALSE(Near(Screenshot().pixelColor(backButton), back)) << "the back button shows on config 1";

    // Passes only once config 2's slots, background and buttons all show.
    EXPECT_TRUE(ClickUntil(button2, [&] { return shows(2); })) << "config 2 never showed";
    EXPECT_TRUE(WaitUntil([&] { return Near(Screenshot().pixelColor(backButton), back); }))
        << "no back button on config 2";

    // Returning to config 1 needs both config 1's colours and the back button gone, so a screen
    // still showing the back button does not count.
    EXPECT_TRUE(ClickUntil(backButton, [&] { return shows(1) && !Near(Screenshot().pixelColor(backButton), back); }))
        << "the back button did not return to config 1";

    // Ends Kalvo from outside and waits up to 15 seconds for it to exit.
    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}

} // namespace testsupport::configs
