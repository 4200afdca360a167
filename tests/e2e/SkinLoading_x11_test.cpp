// Kalvo started for real with a skin of solid-colour pictures: what the screen shows at the places
// the skin.ini names is the background, the buttons, the config buttons and the slot frames.
#include "support/Colours.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Gives the colour's "#rrggbb" name, for the failure messages below.
std::string Name(QColor c) { return c.name().toStdString(); }

} // namespace

TEST(SkinLoadingE2E, ScreenShowsTheSkinAtItsLayoutPositions)
{
    // The skin's window is 1024 by 768, and every sample point must fall on the screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_GE(screen.width(), 1024);
    ASSERT_GE(screen.height(), 768);

    ProgramFolderFixture folder;
    // Every setting is "0": sound and the screensaver check are off, labels and config labels are
    // shown, and the taskbar and desktop icons are left alone.
    folder.WriteSettings({ { "EnableSound", "0" }, { "HideLabels", "0" }, { "HideConfigLabels", "0" },
        { "EnableScreensaverCheck", "0" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" } });
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow",
              { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "2" },
                  { "NumberOfConfigs", "2" } } },
            { "Image01", BoundsKeys(100, 100, 200, 150) }, { "Image02", BoundsKeys(100, 450, 200, 150) },
            { "Label01", BoundsKeys(740, 0, 10, 10) }, { "Label02", BoundsKeys(740, 20, 10, 10) },
            { "ConfigImage01", BoundsKeys(350, 100, 80, 80) }, { "ConfigImage02", BoundsKeys(350, 300, 80, 80) },
            { "ConfigLabel01", BoundsKeys(740, 40, 10, 10) }, { "ConfigLabel02", BoundsKeys(740, 60, 10, 10) },
            { "PageLabel", BoundsKeys(740, 80, 10, 10) }, { "Mp3InfoLabel", BoundsKeys(740, 100, 10, 10) },
            { "ForwardImage", BoundsKeys(740, 120, 10, 10) }, { "BackwardImage", BoundsKeys(740, 140, 10, 10) },
            { "PageImage", BoundsKeys(550, 100, 120, 90) }, { "NextMp3Image", BoundsKeys(550, 400, 120, 90) },
            { "PowerOffImage", BoundsKeys(550, 800, 120, 90) } });
    // Each colour differs from the others in at least one channel by at least 127, so Near can
    // tell them apart.
    const QColor background(0, 0, 255), page(255, 255, 0), next(0, 255, 0), power(255, 0, 0),
        active(255, 0, 255), inactive(0, 255, 255), dummy(255, 128, 0);
    // Only the background gets an explicit size; the other pictures take WritePicture's default.
    folder.WritePicture("Skins/Default/Background.png", background, QSize(64, 48));
    folder.WritePicture("Skins/Default/1.png", page);
    folder.WritePicture("Skins/Default/NextMp3.png", next);
    folder.WritePicture("Skins/Default/PowerOff.png", power);
    folder.WritePicture("Skins/Default/ConfigImages/active/1.png", active);
    // Config 1 is the current one, so its active picture shows and this white one should never
    // appear at the samples.
    folder.WritePicture("Skins/Default/ConfigImages/inactive/1.png", Qt::white);
    folder.WritePicture("Skins/Default/ConfigImages/inactive/2.png", inactive);
    folder.WritePicture("Skins/Default/Dummy.png", dummy);
    // Two configs, matching NumberOfConfigs in skin.ini.
    folder.MakeConfigs(2);
    folder.CopyProgram("Kalvo");

    // Runs the copied program with no arguments, from the program folder.
    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    // If the main window never appears, the program's output is printed to help find why.
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();

    struct Sample {
        const char* what;
        QPoint at;
        std::vector<QColor> colours; // any of these
    };
    // Slot 1 has Left 100, Top 100, Width 200 and Height 150, so it covers x 100 to 299 and y 100
    // to 249: 99 and 300,250 fall outside it, while 100 and 299,249 are its first and last pixels.
    const Sample samples[] = {
        { "background", { 30, 30 }, { background } },
        { "background between the slots", { 375, 175 }, { background } },
        { "page picture", { 160, 595 }, { page } },
        { "next-song button", { 460, 595 }, { next } },
        { "power-off button", { 860, 595 }, { power } },
        { "config button 1 (current config)", { 140, 390 }, { active } },
        { "config button 2", { 340, 390 }, { inactive } },
        // An empty slot shows its black frame; once filled, the dummy picture.
        { "slot 1", { 200, 175 }, { Qt::black, dummy } },
        { "slot 2", { 550, 175 }, { Qt::black, dummy } },
        // The edges of slot 1 lie where the layout puts them.
        { "left of slot 1", { 99, 175 }, { background } },
        { "slot 1's left edge", { 100, 175 }, { Qt::black, dummy } },
        { "slot 1's bottom-right corner", { 299, 249 }, { Qt::black, dummy } },
        { "beyond slot 1's corner", { 300, 250 }, { background } },
    };
    QImage shot;
    // Keeps the last screenshot in shot, so the checks below report on the same picture that was
    // judged.
    const auto allMatch = [&] {
        shot = Screenshot();
        for (const Sample& s : samples) {
            // A sample passes when its pixel is Near any one of its listed colours.
            const QColor c = shot.pixelColor(s.at);
            if (std::none_of(s.colours.begin(), s.colours.end(), [&](QColor want) { return Near(c, want); }))
                return false;
        }
        return true;
    };
    // The window opens with an animation over the cover (which shows the background too): wait
    // until the whole layout is on the screen.
    WaitUntil(allMatch);
    // Whether WaitUntil succeeded or gave up, each sample is checked again, and any mismatch is
    // reported with its name, point and shown colour.
    for (const Sample& s : samples) {
        const QColor c = shot.pixelColor(s.at);
        EXPECT_TRUE(
            std::any_of(s.colours.begin(), s.colours.end(), [&](QColor want) { return Near(c, want); }))
            << s.what << " at " << s.at.x() << "," << s.at.y() << " shows " << Name(c);
    }
    // Ends the program and expects it to be gone within 15 seconds.
    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}
