// The installed program folder with the default skin, started for real: the screenshot shows the
// skin's background, its slot frames, config buttons with their labels and the buttons.
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

int Brightness(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3; }

// How many pixels of the area match.
int Count(const QImage& shot, const QRect& area, const std::function<bool(QRgb)>& match)
{
    int n = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            n += match(shot.pixel(x, y));
    return n;
}

} // namespace

TEST(InstalledFolder, ShowsTheDefaultSkin)
{
    ProgramFolderFixture folder;
    QProcess cmake;
    cmake.start("cmake", {"--install", BinaryDir(), "--prefix", folder.path()});
    ASSERT_TRUE(cmake.waitForFinished(120000));
    ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
    folder.WriteSettings({{"HideLabels", "0"}, {"HideConfigLabels", "0"}, {"EnableScreensaverCheck", "0"},
                             {"HideTaskbar", "0"}, {"HideDesktopIcons", "0"}},
                         {{"Config01", "Arcade"}, {"Config02", "Racing"}});
    folder.WriteGame(1, "Game", {{"DisplayName", "Game"}});

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();

    // Sample points from the default skin.ini (1024x768 on a 1024x768 screen).
    const QRect powerOff(948, 12, 52, 52); // the red power-off button
    const QPoint activeConfig(30, 38);  // config button 1, drawn active (bright blue)
    const QPoint inactiveConfig(440, 38); // config button 3, drawn inactive (dark)
    const QPoint background(512, 80);   // the dark gradient between the bar and the slots
    QImage shot;
    const bool shown = WaitUntil([&] {
        shot = Screenshot();
        if (shot.isNull())
            return false;
        const QRgb a = shot.pixel(activeConfig);
        const int red = Count(shot, powerOff, [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 100; });
        return red > 300 && qBlue(a) > 150 && Brightness(a) > Brightness(shot.pixel(inactiveConfig));
    });
    EXPECT_TRUE(shown) << "the default skin's buttons are not where skin.ini puts them: power-off "
                       << std::hex << shot.pixel(powerOff.center()) << ", config 1 " << shot.pixel(activeConfig)
                       << ", config 3 " << shot.pixel(inactiveConfig);
    if (!shown)
        shot.save(folder.path("screenshot.png"));
    EXPECT_LT(Brightness(shot.pixel(background)), 90);

    // The config labels carry the display names in the config label font (white text on the
    // button): some bright pixels inside the label of config 1.
    const int bright = Count(shot, QRect(74, 24, 124, 28), [](QRgb c) { return Brightness(c) > 220; });
    EXPECT_GT(bright, 20) << "no caption on config button 1";

    kalvo.Terminate();
    ASSERT_TRUE(kalvo.WaitForExit(15000));
    EXPECT_EQ(kalvo.ExitCode(), 0);
}
