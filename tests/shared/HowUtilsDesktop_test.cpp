// Desktop and display routines of the utility unit without an X display: centring arithmetic,
// the wait's step pattern, the desktop-icon flag, and a desktop and display that answer "none".
#include "shared/HowUtils.h"
#include "support/FrontEndFakes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::FakeDisplay;

// The form's position is the main form's corner plus half the size difference, truncated toward
// zero. A negative result becomes 0 first; a form reaching past the screen is then moved back by
// the overhang, and that step wins. For the form taller than the screen: y = (768 - 900) / 2 =
// -66, then 0, then 768 - 900 = -132.
TEST(CenterOnMainForm, ArithmeticAndClampingOrder)
{
    const struct {
        QRect main;
        QSize form;
        QSize screen;
        QPoint expected;
    } cases[] = {
        { { 0, 0, 1024, 768 }, { 200, 100 }, { 1024, 768 }, { 412, 334 } },
        { { 10, 20, 301, 201 }, { 100, 100 }, { 1024, 768 }, { 110, 70 } }, // halves truncated
        { { 200, 0, 100, 100 }, { 301, 50 }, { 1024, 768 }, { 100, 25 } }, // -201/2 is -100, not -101
        { { -300, -200, 400, 300 }, { 200, 100 }, { 1024, 768 }, { 0, 0 } }, // negative becomes 0
        { { 900, 700, 400, 300 }, { 200, 100 }, { 1024, 768 }, { 824, 668 } }, // kept inside the screen
        { { 0, 0, 1024, 768 }, { 300, 900 }, { 1024, 768 }, { 362, -132 } }, // taller than the screen
        { { 0, 0, 1024, 768 }, { 1100, 100 }, { 1024, 768 }, { -76, 334 } }, // wider than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(HowUtils::CenteredPosition(c.main, c.form, c.screen), c.expected)
            << c.main.x() << "," << c.main.y() << " " << c.form.width() << "x" << c.form.height();
}

TEST(CenterOnMainForm, PlacesTheFormOverTheRegisteredMainForm)
{
    QWidget form;
    form.resize(200, 100);
    form.move(5, 5);
    // With no main form registered, CenterOnMainForm leaves the form where it is.
    HowUtils::SetMainForm(nullptr);
    HowUtils::CenterOnMainForm(&form);
    EXPECT_EQ(form.pos(), QPoint(5, 5)) << "no main form: nothing moves";

    auto* main = new QWidget;
    main->setGeometry(100, 50, 400, 300);
    HowUtils::SetMainForm(main);
    HowUtils::CenterOnMainForm(&form);
    // Here the centred position lies wholly on the screen, so no clamping applies: 100 + (400 -
    // 200) / 2 and 50 + (300 - 100) / 2.
    EXPECT_EQ(form.pos(), QPoint(100 + 100, 50 + 100));
    delete main;
    // Deleting the main form clears the registration, so MainForm() no longer returns the
    // destroyed widget.
    EXPECT_EQ(HowUtils::MainForm(), nullptr);
}

// For n seconds above 0 the wait takes 10 * n steps, each a 100 ms sleep followed by event
// processing; zero and negative values do nothing.
TEST(WaitSeconds, StepsOfTenthsEachFollowedByEvents)
{
    for (const int seconds : { 0, -1, -100, 1, 3 }) {
        QString trace;
        HowUtils::WaitSeconds(
            seconds, { [&](int ms) { trace += QString::number(ms) + "s "; }, [&] { trace += "e "; } });
        EXPECT_EQ(trace, QString("100s e ").repeated(seconds > 0 ? seconds * 10 : 0)) << seconds;
    }
}

TEST(DesktopRoutines, IconsFlagScreenSaverAndResolution)
{
    testsupport::FakeDesktop desktop;
    desktop.screenSaver = true;
    // Only a flag of exactly 1 hides the icons; 0, 2 and -1 all show them.
    for (const int flag : { 1, 0, 2, -1 })
        HowUtils::SetDesktopIconsHidden(flag, desktop);
    EXPECT_EQ(desktop.calls, QStringList({ "hide icons", "show icons", "show icons", "show icons" }));
    EXPECT_TRUE(HowUtils::IsScreenSaverRunning(desktop));

    FakeDisplay display;
    // A successful change returns 0, and the fake display records the new size.
    EXPECT_EQ(HowUtils::SetDisplayResolution(800, 600, display), 0);
    EXPECT_EQ(display.size, QSize(800, 600));
}

// On the offscreen platform the system desktop finds no window, returns 0 handles and false, and
// the taskbar and icon calls simply return.
TEST(DesktopRoutines, WithoutXEveryCallAnswersNone)
{
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    platform::Desktop& desktop = platform::Desktop::System();
    EXPECT_EQ(desktop.FindWindowByTitle("Wendrix"), 0u);
    EXPECT_EQ(desktop.FindProcessWindow(1), 0u);
    EXPECT_EQ(desktop.ForegroundWindow(), 0u);
    EXPECT_FALSE(desktop.CloseWindow(1));
    EXPECT_FALSE(HowUtils::ForceForegroundWindow(1));
    desktop.SetTaskbarHidden(true);
    desktop.SetTaskbarHidden(false);
    HowUtils::SetDesktopIconsHidden(1);
    HowUtils::SetDesktopIconsHidden(0);
    EXPECT_FALSE(HowUtils::IsScreenSaverRunning());

    platform::Display& display = platform::Display::System();
    EXPECT_EQ(display.CurrentResolution(), QGuiApplication::primaryScreen()->geometry().size());
    EXPECT_EQ(HowUtils::SetDisplayResolution(800, 600), platform::Display::ChangeFailed);
    // A zero width gives ChangeBadParam rather than ChangeFailed, so the size is rejected before
    // any change is tried.
    EXPECT_EQ(HowUtils::SetDisplayResolution(0, 600), platform::Display::ChangeBadParam);
}
