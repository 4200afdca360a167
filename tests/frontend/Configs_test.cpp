// The main window's config switching: the history and the config-back button, two-digit config
// folders, per-config layouts, active and inactive config pictures, the change sound, the window
// animation kinds, and the touches that must do nothing.
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/WindowAnimation.h"
#include "shared/HPanel.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Gives each config its own background colour so that the centre pixel tells which config's page
// is shown. The red part rises by 20 and the blue part falls by 10 per config, so config 7 gives
// (140, 100, 130) and config 10 gives (200, 100, 100). No two configs from 1 to 10 share a colour.
QColor ConfigShade(int c) { return QColor(20 * c, 100, 200 - 10 * c); }
// The config buttons' pictures are plain colours, so sampling one button tells whether it shows
// its active or its inactive picture.
const QColor kActive(0, 200, 0), kInactive(90, 90, 90);

// Each test gets a fresh program folder with ten configs. Each config holds one game, a background
// of its own shade, and active and inactive button pictures. The window is built only when the
// test calls Start, so a test can change the folder first.
class ConfigsTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    // Records the file name of every sound played; ChangeSounds counts entries in it.
    SoundRecordingAudio audio;
    // Owns the program and with it the main window; TearDown destroys it after closing the window.
    std::unique_ptr<frontend::Program> program;

    void SetUp() override
    {
        // The settings point BackgroundMusicFolder at this folder, so it has to exist.
        folder.makeFolder("Music");
        // Sound is on so that config-change sounds are recorded. Transitions and the click delay
        // are off, so a switch can be checked as soon as the click call returns. Keyboard
        // navigation is on, so KeyboardSlot and KeyboardConfig are kept up to date.
        folder.WriteSettings({ { "EnableSound", "1" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" },
            { "HideMouse", "0" }, { "EnableTransitions", "0" }, { "ClickAnimationDelay", "0" },
            { "EnableScreensaverCheck", "0" }, { "CreateMusicM3U", "0" },
            { "BackgroundMusicFolder", folder.path("Music") }, { "EnableKeyboardNavigation", "1" },
            { "FrameThickness", "3" } });
        CommonSkin(2);
        // ChangeSounds looks for this file name among the sounds played.
        folder.write("Skins/Default/Sounds/ConfigChange.wav", "RIFF");
        folder.WritePicture("Skins/Default/Dummy.png", Qt::gray);
        folder.WritePicture("Skins/Default/Background.png", Qt::black);
        // Every config has one game, named after it, and a background of its own shade.
        folder.MakeConfigs(10);
        // The background folders use two-digit names (Config01 to Config10, since arg pads 7 to
        // "07"). The config button pictures are named by the plain number (7.png, 10.png).
        for (int c = 1; c <= 10; ++c) {
            folder.WriteGame(c, "Game", { { "DisplayName", QStringLiteral("Config %1 game").arg(c) } });
            folder.WritePicture(
                QStringLiteral("Skins/Default/PageImages/Config%1/Background.png").arg(c, 2, 10, QChar('0')),
                ConfigShade(c));
            folder.WritePicture(QStringLiteral("Skins/Default/ConfigImages/active/%1.png").arg(c), kActive);
            folder.WritePicture(
                QStringLiteral("Skins/Default/ConfigImages/inactive/%1.png").arg(c), kInactive);
        }
    }
    void TearDown() override
    {
        // The window belongs to the program, so it is closed while the program still exists; then
        // the program is destroyed.
        if (program && program->Form1) {
            program->Form1->hide();
            program->Form1->close();
        }
        program.reset();
    }

    // Writes the shared skin.ini with the given slot count and always ten configs, plus any extra
    // sections. Calling it again after Start rewrites the file, which lets a test see whether a
    // switch reads it again.
    void CommonSkin(int slotCount, const QList<QPair<QString, KeyValues>>& more = {})
    {
        QList<QPair<QString, KeyValues>> sections = { { "MainWindow",
            { { "NumberOfImages", QString::number(slotCount) }, { "NumberOfConfigs", "10" } } } };
        folder.WriteIni("Skins/Default/skin.ini", sections + more);
    }

    // Builds the program with the fake services but the recording audio. It then loads the
    // pictures and forgets every sound played so far, so ChangeSounds counts only sounds that come
    // after Start.
    touch::TForm1& Start()
    {
        frontend::Services services = fakes.services();
        services.audio = &audio;
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList(), services);
        touch::TForm1& form = *program->Form1;
        form.show(); // without the opening animation
        form.LoadImages();
        audio.files.clear();
        return form;
    }

    // Asks about visibility relative to the main window, so the answer does not depend on whether
    // the window itself is on screen.
    bool Shown(const QWidget* w) const { return w->isVisibleTo(program->Form1.get()); }

    // Samples the middle pixel of the picture being shown. A null frame gives an invalid QColor,
    // which never equals any colour the tests expect.
    static QColor Centre(const platform::TImage* image)
    {
        const QImage& frame = image->CurrentFrame();
        return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
    }

    int ChangeSounds() const { return int(audio.files.count("ConfigChange.wav")); }
};

} // namespace

// The parser takes exactly two digits after the prefix, and the prefix may be in any case.
// Anything else yields 0. Config99 gives 99 although the window has ten configs, so range checks
// are left to the click handlers.
TEST(ConfigRules, HistoryEntriesNameTwoDigitConfigs)
{
    const std::pair<const char*, int> cases[]
        = { { "Config01", 1 }, { "Config07", 7 }, { "Config10", 10 }, { "Config99", 99 }, { "config03", 3 },
              { "Config7", 0 }, { "Config100", 0 }, { "Config1x", 0 }, { "Other012", 0 }, { "", 0 } };
    for (const auto& [entry, config] : cases)
        EXPECT_EQ(touch::ConfigNumberOf(QString::fromLatin1(entry)), config) << entry;
}

// Touching the config already shown still records it in the history. It plays no sound and reads
// nothing again, but it moves the keyboard frame back to slot 1.
TEST_F(ConfigsTest, TouchingTheConfigShownOnlyMovesTheFrameAndGrowsTheHistory)
{
    touch::TForm1& form = Start();
    // The keyboard frame is put on slot 2 so that the switch can be seen moving it: the raised
    // bevel must end on slot 1 and leave slot 2.
    form.GameImage[1]->SetBevelOuter(platform::TBevelCut::bvNone);
    form.KeyboardSlot = 2;
    form.GameImage[2]->SetBevelOuter(platform::TBevelCut::bvRaised);
    // Nothing may be read again: a new game and a new background stay unseen.
    folder.WriteGame(1, "Another", { { "DisplayName", "new" } });
    folder.WritePicture("Skins/Default/PageImages/Config01/Background.png", Qt::red);

    form.ConfigImageClick(form.ConfigImage[1]);
    EXPECT_EQ(form.ConfigHistoryListBox, QStringList { "Config01" });
    EXPECT_EQ(form.CurrentConfig, 1);
    EXPECT_EQ(ChangeSounds(), 0);
    // Still one game and the old shade: the game and picture written after Start were not read.
    EXPECT_EQ(form.GameCount, 1);
    EXPECT_EQ(Centre(form.BackgroundImage), ConfigShade(1));
    EXPECT_EQ(form.KeyboardSlot, 1);
    EXPECT_EQ(form.GameImage[1]->BevelOuter(), platform::TBevelCut::bvRaised);
    EXPECT_EQ(form.GameImage[2]->BevelOuter(), platform::TBevelCut::bvNone);
    EXPECT_TRUE(form.NavigationReady);

    // The config-back button then takes one touch to use that entry up, and stays.
    form.ConfigBackwardImageClick(form.ConfigBackwardImage);
    // The entry is removed although it names the config already shown, so no switch and no sound
    // happen.
    EXPECT_TRUE(form.ConfigHistoryListBox.isEmpty());
    EXPECT_EQ(form.CurrentConfig, 1);
    EXPECT_EQ(ChangeSounds(), 0);
}

TEST_F(ConfigsTest, OneToThreeToFiveThenBackTwice)
{
    touch::TForm1& form = Start();
    EXPECT_FALSE(Shown(form.ConfigBackwardImage));
    EXPECT_EQ(Centre(form.ConfigImage[1]), kActive);
    EXPECT_EQ(Centre(form.ConfigImage[3]), kInactive);

    // Checks everything a finished switch to config c must show. CurrentConfigName is built as
    // "Config0" plus the number, which holds only for the single-digit configs this test uses.
    const auto expectAt = [&](int c, const QStringList& history) {
        EXPECT_EQ(form.CurrentConfig, c);
        EXPECT_EQ(form.KeyboardConfig, c);
        EXPECT_EQ(form.CurrentConfigName, QStringLiteral("Config0%1").arg(c));
        EXPECT_EQ(form.ConfigHistoryListBox, history);
        EXPECT_EQ(form.GameLabel[1]->Caption(), QStringLiteral("Config %1 game").arg(c));
        EXPECT_EQ(Centre(form.BackgroundImage), ConfigShade(c)) << c;
        for (int n : { 1, 3, 5 })
            EXPECT_EQ(Centre(form.ConfigImage[n]), n == c ? kActive : kInactive)
                << "at " << c << " button " << n;
        // In this sequence the back button is visible exactly when the history is not empty, which
        // here means whenever config 1 is not shown.
        EXPECT_EQ(Shown(form.ConfigBackwardImage), c > 1);
        EXPECT_TRUE(form.NavigationReady);
        // The flag that marks a switch taken from the history must be cleared once that switch is
        // done.
        EXPECT_FALSE(form.ReturningFromHistory);
    };

    form.ConfigImageClick(form.ConfigImage[3]);
    expectAt(3, { "Config01" });
    EXPECT_EQ(ChangeSounds(), 1);
    // The handler takes a label as well as a picture; the label's config must come from the label
    // itself.
    form.ConfigImageClick(form.ConfigLabel[5]); // a label switches as its picture does
    expectAt(5, { "Config01", "Config03" });

    // Goes through the button's own click signal rather than calling the handler directly, so the
    // wiring is tested too.
    form.ConfigBackwardImage->Clicked(); // the button's own touch
    expectAt(3, { "Config01" });
    form.ConfigBackwardImageClick(form.ConfigBackwardImage);
    expectAt(1, {});
    // Four switches so far (1 to 3, 3 to 5, 5 to 3, 3 to 1), and one sound each.
    EXPECT_EQ(ChangeSounds(), 4);

    // With the history used up the button does nothing.
    form.ConfigBackwardImageClick(form.ConfigBackwardImage);
    expectAt(1, {});
    EXPECT_EQ(ChangeSounds(), 4);
}

// Config 7 and config 10 both go through the two-digit folder names, and each switch pushes the
// config it leaves.
TEST_F(ConfigsTest, ConfigsSevenAndTenUseTwoDigitFolders)
{
    touch::TForm1& form = Start();
    form.ConfigImageClick(form.ConfigImage[7]);
    EXPECT_EQ(form.CurrentConfigName, "Config07");
    EXPECT_EQ(form.GameLabel[1]->Caption(), "Config 7 game");
    EXPECT_EQ(Centre(form.BackgroundImage), ConfigShade(7));
    form.ConfigImageClick(form.ConfigImage[10]);
    EXPECT_EQ(form.CurrentConfigName, "Config10");
    EXPECT_EQ(form.GameLabel[1]->Caption(), "Config 10 game");
    EXPECT_EQ(Centre(form.BackgroundImage), ConfigShade(10));
    EXPECT_EQ(form.ConfigHistoryListBox, QStringList({ "Config01", "Config07" }));

    // Going back to config 7 pops Config07 and reads that config's games again.
    form.ConfigBackwardImageClick(form.ConfigBackwardImage);
    EXPECT_EQ(form.CurrentConfig, 7);
    EXPECT_EQ(form.GameLabel[1]->Caption(), "Config 7 game");
}

TEST_F(ConfigsTest, LeavingAConfigWithItsOwnLayoutRereadsTheCommonLayoutOnce)
{
    // Config 2 has its own skin.ini with a single slot. The expected rectangle puts 50 as x and 40
    // as y.
    folder.WriteIni("Skins/Default/PageImages/Config02/skin.ini",
        { { "MainWindow", { { "NumberOfImages", "1" }, { "NumberOfConfigs", "10" } } },
            { "Image01", BoundsKeys(40, 50, 300, 200) } });
    // A second game with a blue picture in config 1 fills slot 2 on the first page, so it can be
    // checked that the switch empties that slot.
    folder.WritePicture("pics/one.png", Qt::blue);
    folder.WriteGame(1, "Second", { { "DisplayName", "Second" }, { "Image", folder.path("pics/one.png") } });
    touch::TForm1& form = Start();
    EXPECT_EQ(form.NumberOfImages, 2);
    // Guards the later Empty check: slot 2 must really have held a picture before the switch.
    ASSERT_EQ(Centre(form.GImage[2]), QColor(Qt::blue));

    form.ConfigImageClick(form.ConfigImage[2]);
    EXPECT_TRUE(form.ConfigSkinActive);
    EXPECT_EQ(form.NumberOfImages, 1);
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(50, 40, 300, 200));
    EXPECT_FALSE(Shown(form.GameImage[2]));
    // The slot the config's layout leaves out keeps nothing of the page before.
    EXPECT_TRUE(form.GImage[2]->Picture().Empty());

    // Leaving config 2 for a config without its own layout reads the common file again and brings
    // slot 2 back.
    form.ConfigImageClick(form.ConfigImage[3]);
    EXPECT_FALSE(form.ConfigSkinActive);
    EXPECT_EQ(form.NumberOfImages, 2);
    EXPECT_TRUE(Shown(form.GameImage[2]));

    // Between two configs without a layout of their own the common file is not read again.
    CommonSkin(3);
    form.ConfigImageClick(form.ConfigImage[4]);
    EXPECT_EQ(form.NumberOfImages, 2);
    form.ConfigImageClick(form.ConfigImage[2]);
    form.ConfigImageClick(form.ConfigImage[5]);
    EXPECT_EQ(form.NumberOfImages, 3);
}

TEST_F(ConfigsTest, AnimationKindsHideAndShowTheWindowWithTheirFlags)
{
    // One row per kind: the name ConfigAnimationKindOf must report, and the exact flags expected
    // for hiding and then for showing the window.
    struct Row {
        int kind;
        const char* name;
        unsigned hide, show;
    };
    const Row kinds[] = { { 0, "Collapse in/out", 0x10010, 0x20010 }, { 1, "Fade out/in", 0x90000, 0xE0000 },
        { 2, "Slide left/right", 0x50002, 0x60001 }, { 3, "Slide left/left", 0x50002, 0x60002 },
        { 4, "Slide right/left", 0x50001, 0x60002 }, { 5, "Slide right/right", 0x50001, 0x60001 },
        { 6, "Slide up/down", 0x50008, 0x60004 }, { 7, "Slide up/up", 0x50008, 0x60008 },
        { 8, "Slide down/up", 0x50004, 0x60008 }, { 9, "Slide down/down", 0x50004, 0x60004 } };

    // Kind 12 comes from the skin as a user would set it; the other cases change the values read.
    CommonSkin(2, { { "ConfigAnimation", { { "Enable", "1" }, { "Delay", "40" }, { "Kind", "12" } } } });
    touch::TForm1& form = Start();
    // Confirms that the skin's section was read before the test overwrites the values directly.
    ASSERT_EQ(form.Animation, (SkinFile::ConfigAnimation { true, 40, 12 }));
    QList<std::tuple<QWidget*, int, unsigned>> calls;
    // Replaces the real animation with a recorder. Every animated switch must call it twice, first
    // to hide and then to show the form, each time with the configured delay.
    form.ConfigAnimator = [&](QWidget* window, int delay, unsigned flags) {
        calls.append({ window, delay, flags });
    };
    // Alternates between configs 1 and 2, so every switch goes to a config other than the one
    // shown.
    int target = 1;
    const auto switchConfig = [&] {
        calls.clear();
        target = target == 1 ? 2 : 1;
        form.ConfigImageClick(form.ConfigImage[target]);
        EXPECT_EQ(form.CurrentConfig, target);
    };

    for (const Row& row : kinds) {
        form.Animation = { true, 40, row.kind };
        switchConfig();
        const auto* kind = touch::ConfigAnimationKindOf(row.kind);
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->Name, row.name);
        EXPECT_EQ(calls,
            (QList<std::tuple<QWidget*, int, unsigned>> { { &form, 40, row.hide }, { &form, 40, row.show } }))
            << "kind " << row.kind;
    }

    // An unknown kind, or animation switched off, switches without animating.
    for (const auto& [enable, kind] : { std::pair { true, 12 }, { true, 10 }, { true, -1 }, { false, 3 } }) {
        form.Animation = { enable, 40, kind };
        switchConfig();
        EXPECT_TRUE(calls.isEmpty()) << "kind " << kind << (enable ? " enabled" : " disabled");
        // The switch still happens and reads the target config's games.
        EXPECT_EQ(form.GameLabel[1]->Caption(), QStringLiteral("Config %1 game").arg(target));
    }

    // The real helper hides and shows the window again (a slide of no duration).
    form.ConfigAnimator = platform::AnimateWindow;
    form.Animation = { true, 0, 2 };
    const QPoint home = form.pos();
    switchConfig();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), home);
}

TEST_F(ConfigsTest, TouchesThatNameNoConfigOrComeDuringASwitchDoNothing)
{
    touch::TForm1& form = Start();
    const auto unchanged = [&](const QStringList& history) {
        EXPECT_EQ(form.CurrentConfig, 1);
        EXPECT_EQ(form.ConfigHistoryListBox, history);
        EXPECT_EQ(ChangeSounds(), 0);
        EXPECT_TRUE(form.NavigationReady);
    };

    // A config above the window's MaxNumberOfConfigs, or none at all.
    for (int tag : { 11, 0, -3 }) {
        platform::TImage stray;
        stray.SetTag(tag);
        form.ConfigImageClick(&stray);
        unchanged({});
    }
    // History entries that name no config of this window stay and do nothing.
    for (const char* entry : { "Config11", "Config00", "Junk" }) {
        form.ConfigHistoryListBox = QStringList { entry };
        form.ConfigBackwardImageClick(form.ConfigBackwardImage);
        unchanged({ entry });
    }
    form.ConfigHistoryListBox.clear();

    // No touch while navigation is held or a launch is under way.
    form.NavigationReady = false;
    form.ConfigImageClick(form.ConfigImage[3]);
    form.ConfigHistoryListBox = QStringList { "Config04" };
    form.ConfigBackwardImageClick(form.ConfigBackwardImage);
    EXPECT_EQ(form.CurrentConfig, 1);
    EXPECT_EQ(form.ConfigHistoryListBox, QStringList { "Config04" });
    form.NavigationReady = true;
    form.ConfigHistoryListBox.clear();
    // A launch under way blocks config touches as well.
    form.LaunchBusy = true;
    form.ConfigImageClick(form.ConfigImage[3]);
    unchanged({});
    form.LaunchBusy = false;

    // A second touch lands while the first switch processes pending messages.
    QTimer::singleShot(0, &form, [&form] { form.ConfigImageClick(form.ConfigImage[4]); });
    form.ConfigImageClick(form.ConfigImage[3]);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.CurrentConfig, 3);
    EXPECT_EQ(form.ConfigHistoryListBox, QStringList { "Config01" });
    // A back touch during the switch to 6 is dropped too: the history keeps both entries instead
    // of losing Config03.
    QTimer::singleShot(0, &form, [&form] { form.ConfigBackwardImageClick(form.ConfigBackwardImage); });
    form.ConfigImageClick(form.ConfigImage[6]);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.CurrentConfig, 6);
    EXPECT_EQ(form.ConfigHistoryListBox, QStringList({ "Config01", "Config03" }));
    // Two sounds, for the switches to 3 and to 6.
    EXPECT_EQ(ChangeSounds(), 2);
    EXPECT_TRUE(form.NavigationReady);
}

// A layout without slots has one page and nothing to page to, after a switch too.
TEST_F(ConfigsTest, ALayoutWithoutSlotsHasOnePageAfterASwitch)
{
    // No slots at all, yet each config has three games; paging forward must stay on page 1 in both
    // configs.
    CommonSkin(0);
    for (int c : { 1, 2 })
        for (const char* name : { "A", "B", "C" })
            folder.WriteGame(c, name, { { "DisplayName", name } });
    touch::TForm1& form = Start();
    for (int config : { 1, 2 }) {
        SCOPED_TRACE(config);
        // The second pass checks the same after a config switch.
        if (config == 2)
            form.ConfigImageClick(form.ConfigImage[2]);
        ASSERT_EQ(form.CurrentConfig, config);
        EXPECT_FALSE(Shown(form.ForwardImage));
        form.PageForward();
        EXPECT_EQ(form.CurrentPage, 1);
        EXPECT_EQ(form.PageLabel->Caption(), "Page 1 of 1");
    }
}
