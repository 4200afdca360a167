// The power-off button's hold, PIN and menu roads on a hold timer fired by hand, and the main
// window's keys: the power keys and keyboard navigation with its selection frame.
#include "frontend/BackGr.h"
#include "frontend/PinCode.h"
#include "frontend/ShutD.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "shared/HPanel.h"
#include "support/FrontEndRun.h"

#include <QTest>
#include <QTimer>

using namespace testsupport;

namespace {

// Colours of the released and pressed button pictures. ColourOf reads the top-left pixel to tell
// which of the two is showing.
const QColor kUp(0, 0, 200), kDown(200, 0, 0);

QColor ColourOf(const platform::TImage& image)
{
    // An image with no frame gives an invalid QColor, which equals neither kUp nor kDown. A
    // cleared or empty picture therefore fails both comparisons.
    return image.CurrentFrame().isNull() ? QColor() : image.CurrentFrame().pixelColor(0, 0);
}

class PowerOffTest : public FrontEndRun {
protected:
    void SetUp() override
    {
        FrontEndRun::SetUp();
        // The pictures are written in SetUp, before any Start, so the front end finds them when it
        // loads the skin.
        folder.WritePicture("Skins/Default/PowerOff.png", kUp);
        folder.WritePicture("Skins/Default/PowerOffDown.png", kDown);
    }

    bool Quitting() const { return program->Form5->Quitting; }
    ShutD::TForm4& Menu() const { return *program->Form4; }

    // Types keys ("E" is Enter) on the PIN pad once it is shown; counts the showings.
    int padShown = 0;
    // Starts a zero-interval timer, parented to the pad, that checks on each tick whether the pad
    // is showing and, once it is, presses the keys on it. The tests expect padShown to be counted
    // as soon as the press or Fire call returns, so the typing happens inside the call that shows
    // the pad. A character other than a digit or 'E' is not handled.
    void TypeOnThePad(const QString& keys)
    {
        auto* poll = new QTimer(program->Form3.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, keys, poll] {
            PinCode::TForm3& pad = *program->Form3;
            if (!pad.Showing())
                return;
            // The timer is stopped so it acts on one showing only. It is deleted later rather than
            // now because this lambda is still running as its own slot.
            poll->deleteLater();
            poll->stop();
            ++padShown;
            for (const QChar c : keys)
                pad.Pin1ImageClick(c == u'E' ? pad.PinEnterImage : pad.PinImage[c.digitValue()]);
        });
        poll->start(0);
    }
};

class KeysTest : public FrontEndRun {
protected:
    // A skin of the given counts and limits, and games for two pages of 4 in config 1.
    touch::TForm1& StartWithSkin(int images, int configs, int maxConfigs, const KeyValues& options = {})
    {
        // Sets MaxNumberOfImages to 12 for every test. The skin's image count and config limits
        // come from the arguments, so a test can give a config count above its limit.
        folder.WriteIni("Skins/Default/skin.ini",
            { { "MainWindow",
                { { "NumberOfImages", QString::number(images) }, { "NumberOfConfigs", QString::number(configs) },
                    { "MaxNumberOfImages", "12" }, { "MaxNumberOfConfigs", QString::number(maxConfigs) } } } });
        folder.MakeConfigs(4);
        // Six games in config 1. With four images a page, that is a full first page of 4 and a
        // second page of 2.
        for (int n = 1; n <= 6; ++n)
            folder.WritePictureGame(1, n, QColor(30 * n, 60, 90));
        // The caller's options are appended after these defaults. This lets the power-key test
        // pass its own EnableKeyboardNavigation value.
        KeyValues all = { { "EnableKeyboardNavigation", "1" }, { "FrameThickness", "3" } };
        all += options;
        return Start(all);
    }

    static bool Framed(const touch::TForm1& form, int slot)
    {
        // The selection frame shows as a raised outer bevel on the game image of that slot.
        return form.GameImage[slot]->BevelOuter() == platform::TBevelCut::bvRaised;
    }
};

} // namespace

TEST(PowerOffRules, HoldIntervalAndWrapAround)
{
    // Seconds become milliseconds. Anything below 1 holds for 1000 ms. INT_MAX gives 2147483 *
    // 1000 = 2147483000, a whole number of seconds that does not overflow int.
    const std::pair<int, int> intervals[] = { { 5, 5000 }, { 1, 1000 }, { 0, 1000 }, { -3, 1000 },
        { INT_MAX, (INT_MAX / 1000) * 1000 } };
    for (const auto& [seconds, ms] : intervals)
        EXPECT_EQ(touch::PoweroffInterval(seconds), ms) << seconds;

    const struct {
        int current, step, count, next;
    } steps[] = { { 1, -1, 4, 4 }, { 4, 1, 4, 1 }, { 2, 1, 4, 3 }, { 3, -1, 4, 2 }, { 1, -1, 1, 1 },
        { 1, 1, 1, 1 }, { 1, 1, 0, 0 }, { 1, -1, 0, 0 } };
    for (const auto& s : steps)
        EXPECT_EQ(touch::WrapStep(s.current, s.step, s.count), s.next)
            << s.current << " " << s.step << " of " << s.count;
}

TEST_F(PowerOffTest, AReleaseBeforeTheDelayDoesNothingAndTheHoldEndQuits)
{
    touch::TForm1& form = Start({ { "UsePoweroffDelay", "1" }, { "PoweroffDelay", "0" } });
    // The PIN and menu guards are off here, so the hold's end leads straight to the quit.
    EXPECT_EQ(form.PoweroffTimer->Interval(), 1000) << "a delay of 0 holds 1 s";

    form.PowerOffImageMouseDown();
    EXPECT_TRUE(form.PoweroffTimer->Running());
    EXPECT_EQ(ColourOf(*form.PowerOffImage), kDown);
    form.PowerOffImageMouseUp();
    EXPECT_FALSE(form.PoweroffTimer->Enabled());
    EXPECT_EQ(ColourOf(*form.PowerOffImage), kUp);
    // Firing the timer after the release must not quit, because the release disabled it.
    form.PoweroffTimer->Fire();
    EXPECT_FALSE(Quitting());

    form.PowerOffImageMouseDown();
    form.PoweroffTimer->Fire();
    EXPECT_FALSE(form.PoweroffTimer->Enabled()) << "the hold ends once";
    EXPECT_TRUE(Quitting());
    // The quit through the hold stops the music once. The Escape key and the menu's Quit leave the
    // music running.
    EXPECT_EQ(audio.stops, 1) << "the power-off road stops the music first";
}

TEST_F(PowerOffTest, TheHoldOpensTheMenuCentredOverTheCoverOrThePadFirst)
{
    touch::TForm1& form = Start({ { "UsePoweroffDelay", "1" }, { "EnableShutdownScreen", "1" },
        { "UsePoweroffPincode", "1" }, { "PoweroffPincode", "0042" } });
    // This geometry stands for the cover window, which the menu is expected to open centred over.
    program->Form5->setGeometry(40, 30, 640, 480);

    // A wrong PIN ends the road; the right one, with leading zeros left off, opens the menu.
    for (const auto& [keys, opens] : { std::pair { "43E", false }, std::pair { "42E", true } }) {
        SCOPED_TRACE(keys);
        form.PowerOffImageMouseDown();
        TypeOnThePad(QString::fromLatin1(keys));
        // With a hold delay, the pad appears only once the hold timer fires, not at the press.
        form.PoweroffTimer->Fire();
        EXPECT_EQ(padShown, 1);
        padShown = 0;
        EXPECT_FALSE(form.PoweroffTimer->Enabled());
        EXPECT_EQ(Menu().isVisible(), opens);
        EXPECT_FALSE(Quitting());
    }
    // The last showing of the menu is centred on the cover geometry set above.
    EXPECT_EQ(Menu().geometry().center(), QRect(40, 30, 640, 480).center());
    EXPECT_EQ(audio.stops, 0);
}

TEST_F(PowerOffTest, ThePinGuardsEachPressAndAnEarlierEntryNeverCountsAgain)
{
    touch::TForm1& form = Start({ { "UsePoweroffPincode", "1" }, { "PoweroffPincode", "5860" },
        { "EnableShutdownScreen", "1" } });
    // With no delay, the press shows the pad at once. The keys are therefore queued before the
    // press.
    TypeOnThePad("5860E");
    form.PowerOffImageMouseDown();
    EXPECT_EQ(padShown, 1);
    EXPECT_TRUE(Menu().isVisible());
    EXPECT_EQ(ColourOf(*form.PowerOffImage), kUp) << "the press picture flashed before the pad";
    Menu().hide();

    // Enter alone must not reuse the "5860" typed for the previous press. The pad's caption is
    // empty afterwards.
    TypeOnThePad("E");
    form.PowerOffImageMouseDown();
    EXPECT_EQ(padShown, 2);
    EXPECT_FALSE(Menu().isVisible());
    EXPECT_TRUE(program->Form3->Label1->Caption().isEmpty());

    // Without the menu a match quits.
    Start({ { "UsePoweroffPincode", "1" }, { "PoweroffPincode", "5860" } });
    TypeOnThePad("5860E");
    // The second Start's result is not kept, so the main form is reached through program.
    program->Form1->PowerOffImageMouseDown();
    EXPECT_TRUE(Quitting());
}

TEST_F(PowerOffTest, WithoutGuardsAPressActsAtOnce)
{
    // With neither a delay nor a PIN, the press acts at once. It opens the menu when the shutdown
    // screen is enabled and quits otherwise.
    for (const bool menu : { false, true }) {
        SCOPED_TRACE(menu);
        touch::TForm1& form = Start({ { "EnableShutdownScreen", menu ? "1" : "0" } });
        form.PowerOffImageMouseDown();
        EXPECT_EQ(Menu().isVisible(), menu);
        EXPECT_EQ(Quitting(), !menu);
    }
}

TEST_F(PowerOffTest, AQuitGameWithADelayHoldsWithoutARelease)
{
    folder.WriteGame(1, "Off", { { "DisplayName", "Off" }, { "Program", "-QUIT" } });
    touch::TForm1& form = Start({ { "UsePoweroffDelay", "1" }, { "PoweroffDelay", "5" } });
    form.ShowForm();
    // Clicking a game whose Program is -QUIT starts the 5-second hold itself. No mouse release
    // follows to cancel it.
    form.GImage1Click(form.GImage[1]);
    EXPECT_TRUE(form.PoweroffTimer->Running());
    EXPECT_EQ(form.PoweroffTimer->Interval(), 5000);
    form.PoweroffTimer->Fire();
    EXPECT_TRUE(Quitting());
}

TEST_F(PowerOffTest, TheButtonIsInertInSkinModeAndWhenDisabledAndHiddenKeepsNoPicture)
{
    // Skin mode: no press, but the release still puts the picture back.
    folder.WriteSettings({});
    // The program is built directly with the SKINMODE argument rather than through Start.
    program = std::make_unique<frontend::Program>(
        *qobject_cast<platform::TApplication*>(QCoreApplication::instance()), folder.path(),
        QStringList { "SKINMODE" }, fakes.services());
    touch::TForm1& editor = *program->Form1;
    editor.PowerOffImageMouseDown();
    EXPECT_FALSE(editor.PoweroffTimer->Enabled());
    EXPECT_FALSE(Quitting());
    // The picture is cleared first, so the later check proves that the release reloads the
    // released picture even though the press was ignored.
    editor.PowerOffImage->Clear();
    editor.PowerOffImageMouseUp();
    EXPECT_EQ(ColourOf(*editor.PowerOffImage), kUp);

    touch::TForm1& form = Start({ { "DisablePoweroffImage", "1" } });
    form.ShowForm();
    // With DisablePoweroffImage set, a real mouse click on the button does nothing, while Escape
    // still quits.
    QTest::mouseClick(form.PowerOffImage, Qt::LeftButton);
    EXPECT_FALSE(Quitting());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(Quitting()) << "the power keys still work";

    touch::TForm1& hidden = Start({ { "HidePoweroffImage", "1" }, { "UsePoweroffDelay", "1" } });
    hidden.PowerOffImageMouseDown();
    EXPECT_TRUE(hidden.PoweroffTimer->Running()) << "still reacts";
    // With HidePoweroffImage set, the press still starts the hold, but neither the press nor the
    // release loads a picture.
    EXPECT_TRUE(hidden.PowerOffImage->Picture().Empty());
    hidden.PowerOffImageMouseUp();
    EXPECT_TRUE(hidden.PowerOffImage->Picture().Empty());
}

TEST_F(PowerOffTest, TheButtonTakesAnyMouseButton)
{
    touch::TForm1& form = Start({ { "UsePoweroffDelay", "1" } });
    form.ShowForm();
    // A right-button press starts the hold and a right-button release cancels it, the same as the
    // left button.
    QTest::mousePress(form.PowerOffImage, Qt::RightButton);
    EXPECT_TRUE(form.PoweroffTimer->Running());
    QTest::mouseRelease(form.PowerOffImage, Qt::RightButton);
    EXPECT_FALSE(form.PoweroffTimer->Enabled());
}

TEST_F(KeysTest, ThePowerKeysActAtOnceWithNavigationOnOrOff)
{
    KALVO_REQUIRE_DBUS();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* request;
    } keys[] = { { Qt::Key_S, Qt::ShiftModifier, "PowerOff" }, { Qt::Key_R, Qt::NoModifier, "Reboot" },
        { Qt::Key_B, Qt::ControlModifier, "Suspend" }, { Qt::Key_H, Qt::NoModifier, "Hibernate" } };
    for (const char* navigation : { "0", "1" }) {
        SCOPED_TRACE(navigation);
        StartLogind();
        // Guards that the keys pass by.
        touch::TForm1& form = StartWithSkin(4, 4, 4,
            { { "EnableKeyboardNavigation", navigation }, { "UsePoweroffDelay", "1" }, { "UsePoweroffPincode", "1" },
                { "EnableShutdownScreen", "1" } });
        for (const auto& k : keys) {
            SCOPED_TRACE(k.request);
            ASSERT_TRUE(logind->ClearCalls());
            QTest::keyClick(&form, k.key, k.modifiers);
            EXPECT_EQ(PowerRequests(), QStringList { k.request });
            EXPECT_FALSE(program->Form3->isVisible());
            EXPECT_FALSE(program->Form4->isVisible());
        }
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(program->Form5->Quitting);
        EXPECT_EQ(audio.stops, 0) << "the quit key does not stop the music first";
    }
}

TEST_F(KeysTest, TheGameKeysMoveTheFrameOverThePageWrappingAtBothEnds)
{
    // Pages of 4, 1 and 0 images. With 0 images there is no slot to frame, and Return must start
    // no process.
    for (const int images : { 4, 1, 0 }) {
        SCOPED_TRACE(images);
        touch::TForm1& form = StartWithSkin(images, 4, 4);
        if (images == 0) {
            QTest::keyClick(&form, Qt::Key_Right);
            QTest::keyClick(&form, Qt::Key_Left);
            QTest::keyClick(&form, Qt::Key_Return);
            EXPECT_TRUE(fakes.processes.calls.isEmpty());
            continue;
        }
        EXPECT_TRUE(Framed(form, 1));
        // Left from slot 1 wraps to the last slot. With one image it stays on slot 1, which keeps
        // its frame.
        QTest::keyClick(&form, Qt::Key_Left);
        EXPECT_EQ(form.KeyboardSlot, images);
        EXPECT_TRUE(Framed(form, images));
        EXPECT_EQ(Framed(form, 1), images == 1) << "one slot keeps its frame";
        QTest::keyClick(&form, Qt::Key_Right);
        EXPECT_EQ(form.KeyboardSlot, 1);
        // After Right wraps back to slot 1, only slot 1 may keep the frame.
        for (int n = 2; n <= images; ++n)
            EXPECT_FALSE(Framed(form, n)) << n;
    }
}

TEST_F(KeysTest, TheConfigKeysStepThroughTheConfigsThatExist)
{
    const struct {
        int configs, maxConfigs;
        Qt::Key key;
        int chosen;
    } cases[] = { { 4, 4, Qt::Key_PageUp, 4 }, { 4, 4, Qt::Key_PageDown, 2 }, { 1, 4, Qt::Key_PageUp, 1 },
        { 10, 3, Qt::Key_PageUp, 3 }, { 0, 4, Qt::Key_PageUp, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.configs).arg(c.maxConfigs).toStdString());
        touch::TForm1& form = StartWithSkin(4, c.configs, c.maxConfigs);
        QTest::keyClick(&form, c.key);
        EXPECT_EQ(form.CurrentConfig, c.chosen);
        // The keyboard's config and the shown config must agree after the step.
        EXPECT_EQ(form.KeyboardConfig, c.chosen);
    }
}

TEST_F(KeysTest, PageKeysActOnlyWhenThePageButtonShowsAndNoChangeIsUnderWay)
{
    touch::TForm1& form = StartWithSkin(4, 4, 4);
    // Down is the back-page key. On page 1 there is no back button, so nothing changes.
    QTest::keyClick(&form, Qt::Key_Down);
    EXPECT_EQ(form.CurrentPage, 1) << "no page before the first";

    QTest::keyClick(&form, Qt::Key_Right);
    // While NavigationReady is false, the page and config keys are ignored, but Right still moves
    // the frame from slot 2 to 3.
    form.NavigationReady = false;
    QTest::keyClick(&form, Qt::Key_Up);
    QTest::keyClick(&form, Qt::Key_PageUp);
    EXPECT_EQ(form.CurrentPage, 1);
    EXPECT_EQ(form.CurrentConfig, 1);
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_EQ(form.KeyboardSlot, 3) << "the game keys still move the frame";
    form.NavigationReady = true;

    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_EQ(form.CurrentPage, 2);
    EXPECT_EQ(form.KeyboardSlot, 1) << "a new page starts on slot 1";
    QTest::keyClick(&form, Qt::Key_Up);
    // Page 2 is the last one for six games, so it shows no forward button and Up does nothing.
    EXPECT_EQ(form.CurrentPage, 2) << "the last page has no forward button";
}

TEST_F(KeysTest, TheStartKeyStartsTheFramedGame)
{
    touch::TForm1& form = StartWithSkin(4, 4, 4);
    folder.WriteGame(1, "Game 3", { { "DisplayName", "Game 3" }, { "Program", folder.path("game3") } });
    // Two Rights move the frame from slot 1 to slot 3, which holds the game written just above.
    QTest::keyClick(&form, Qt::Key_Right);
    QTest::keyClick(&form, Qt::Key_Right);
    QTest::keyClick(&form, Qt::Key_Return);
    ASSERT_FALSE(fakes.processes.calls.isEmpty());
    const QString calls = fakes.processes.calls.join('\n');
    EXPECT_TRUE(calls.contains(folder.path("game3"))) << calls.toStdString();
}
