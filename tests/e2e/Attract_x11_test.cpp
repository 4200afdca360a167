// Kalvo started for real with a short idle time: the attract show covers the screen with a game's
// picture, and a click ends it, starts no game and brings the page back.
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QColor kBackground(0, 128, 255);
const QColor kGamePicture(40, 200, 40);

// The whole screen shows the game's picture: the show is up (the page's slot is smaller).
bool ShowUp()
{
    const QImage screen = Screenshot();
    const QSize size = screen.size();
    for (const QPoint p : {QPoint(2, 2), QPoint(size.width() - 3, size.height() - 3), QPoint(size.width() / 2, size.height() / 2)})
        if (screen.pixelColor(p) != kGamePicture)
            return false;
    return true;
}

bool PageShown()
{
    const QImage screen = Screenshot();
    return screen.pixelColor(900, 700) == kBackground && screen.pixelColor(200, 175) == kGamePicture;
}

} // namespace

TEST(AttractE2E, AfterTheIdleTimeTheShowCoversTheScreenAndAClickEndsIt)
{
    ProgramFolderFixture folder;
    folder.WriteSettings({{"AttractModeEnable", "1"}, {"AttractIdleTime", "2"}, {"LogGameLaunch", "1"},
                          {"EnableScreensaverCheck", "0"}, {"EnableTransitions", "0"}});
    folder.WriteIni("Skins/Default/skin.ini",
                    {{"MainWindow", {{"Width", "1024"}, {"Height", "768"}, {"NumberOfImages", "1"}, {"NumberOfConfigs", "1"}}},
                     {"Image01", {{"Left", "100"}, {"Top", "100"}, {"Width", "200"}, {"Height", "150"}}}});
    folder.WritePicture("Skins/Default/Background.png", kBackground, QSize(64, 48));
    folder.MakeConfigs(1);
    // 4:3 like the screen, so the proportional stretch fills it.
    const QString picture = folder.WritePicture("pics/rally.png", kGamePicture, QSize(64, 48));
    folder.WriteGame(1, "Rally", {{"DisplayName", "Rally"}, {"Program", folder.path("no-such-game")}, {"Image", picture}});
    folder.CopyProgram("Kalvo");

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();
    ASSERT_TRUE(WaitUntil(PageShown)) << "the launcher's page did not come up";

    // The countdown of two seconds started before the page was seen: the show comes within three.
    ASSERT_TRUE(WaitUntil(ShowUp, 3000)) << "no show\n" << kalvo.Output().toStdString();

    ClickAt(QPoint(200, 175)); // where the page's slot lies
    ASSERT_TRUE(WaitUntil(PageShown, 5000)) << "the page did not come back";
    EXPECT_FALSE(ShowUp());
    EXPECT_FALSE(QFile::exists(folder.path("GameLaunchLog.txt"))) << "the click reached the page";

    // The countdown started over: the show comes again.
    EXPECT_TRUE(WaitUntil(ShowUp, 10000));

    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}
