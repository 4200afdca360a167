// The main window's game pages: page counts, what each slot shows, the slots' game indexes through
// paging, transitions and their random styles, looping slot videos, and the double tap.
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/VideoWindow.h"
#include "shared/HPanel.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"
#include "support/Videos.h"
#include "support/WaitUntil.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QColor kDummy(128, 128, 128);

// Each test writes its own settings, skin and games, then calls Start. SetUp has already made one
// config and the grey dummy picture that slots without a game show, as the kDummy checks below
// expect.
class PagesTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    std::unique_ptr<frontend::Program> program;

    void SetUp() override
    {
        folder.MakeConfigs(1);
        folder.WritePicture("Skins/Default/Dummy.png", kDummy);
    }
    // Also called by hand between the rounds of RandomStylesOncePerPageOrOncePerSlot, so the old
    // window is closed before Start replaces the program.
    void TearDown() override
    {
        if (program && program->Form1) {
            program->Form1->hide();
            program->Form1->close();
        }
    }

    // Settings with the test's own keys first (the first of two equal keys counts).
    void Settings(const KeyValues& extra = {})
    {
        // Because the extra pairs come first, Settings({{"EnableTransitions","1"}}) turns
        // transitions on even though the defaults below list "0".
        KeyValues options = extra;
        options += { { "EnableSound", "0" }, { "HideLabels", "0" }, { "HideTaskbar", "0" },
            { "HideDesktopIcons", "0" }, { "HideMouse", "0" }, { "EnableTransitions", "0" },
            { "ClickAnimationDelay", "0" }, { "EnableScreensaverCheck", "0" } };
        folder.WriteSettings(options);
    }

    // Only the slot count is written; the skin file gives no positions or sizes.
    void Skin(int slotCount)
    {
        folder.WriteIni("Skins/Default/skin.ini",
            { { "MainWindow", { { "NumberOfImages", QString::number(slotCount) } } } });
    }

    // Games "Game 01".."Game NN" named "Game n", each with a picture of its own shade.
    void AddGames(int count)
    {
        // Picture i is written at pics/i.png in Shade(i). The game's entry name is zero-padded
        // ("Game 07"), while its DisplayName, which is the caption the tests compare, is not
        // ("Game 7").
        for (int i = 1; i <= count; ++i)
            AddGame(i, folder.WritePicture(QStringLiteral("pics/%1.png").arg(i), Shade(i)));
    }
    void AddGame(int i, const QString& image)
    {
        folder.WriteGame(1, QStringLiteral("Game %1").arg(i, 2, 10, QChar('0')),
            { { "DisplayName", QStringLiteral("Game %1").arg(i) }, { "Image", image } });
    }
    // Gives a distinct colour for each game up to 127, e.g. Shade(25) = (50, 205, 40). A slot's
    // centre pixel therefore tells which game's picture it shows.
    static QColor Shade(int i) { return QColor(i * 2, 255 - i * 2, 40); }

    // Fills the first page once and returns without waiting for any transition to finish.
    touch::TForm1& Start()
    {
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList(), fakes.services());
        touch::TForm1& form = *program->Form1;
        form.show(); // without the opening animation
        form.LoadImages();
        return form;
    }

    // isVisibleTo asks whether the widget would be visible whenever the main window is. The answer
    // depends only on show/hide calls within the form, not on the window being on screen.
    bool Shown(const QWidget* w) const { return w->isVisibleTo(program->Form1.get()); }

    // The five game indexes of slot n, which must agree.
    static int SlotIndex(const touch::TForm1& form, int n)
    {
        // GImage's Tag is taken as the slot's index. The other four are checked with non-fatal
        // EXPECTs, so a mismatch names the slot and the test goes on. GameImage's Tag is read as a
        // Qt property.
        const int index = form.GImage[n]->Tag();
        EXPECT_EQ(form.ShockWaveWindow[n]->Tag(), index) << "slot " << n;
        EXPECT_EQ(form.VideoWindow[n]->Tag(), index) << "slot " << n;
        EXPECT_EQ(form.GameLabel[n]->Tag(), index) << "slot " << n;
        EXPECT_EQ(form.GameImage[n]->property("Tag").toInt(), index) << "slot " << n;
        return index;
    }
};

// A null frame gives an invalid QColor, which equals no valid colour, so an empty slot fails a
// colour check rather than reading a pixel.
QColor CentreColour(const QImage& frame)
{
    return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
}

} // namespace

// 25 games in 12 slots give pages of 12, 12 and 1 games. Page 3 has its own red picture in the
// config's PageImages folder.
TEST_F(PagesTest, TwentyFiveGamesInTwelveSlotsPageThroughThreePagesAndBack)
{
    Settings();
    Skin(12);
    AddGames(25);
    folder.WritePicture("Skins/Default/PageImages/Config01/3.png", Qt::red);
    touch::TForm1& form = Start();

    EXPECT_EQ(form.PageCount, 3);
    EXPECT_EQ(form.PageLabel->Caption(), "Page 1 of 3");
    EXPECT_TRUE(Shown(form.ForwardImage));
    EXPECT_FALSE(Shown(form.BackwardImage));
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(SlotIndex(form, n), n);
        EXPECT_EQ(form.GameLabel[n]->Caption(), QStringLiteral("Game %1").arg(n));
        EXPECT_TRUE(Shown(form.GImage[n]));
        EXPECT_EQ(CentreColour(form.GImage[n]->CurrentFrame()), Shade(n)) << n;
    }

    // A click on the page-forward button, with that button passed as the sender, is how a forward
    // touch is made.
    form.GImage1Click(form.ForwardImage);
    EXPECT_EQ(form.PageLabel->Caption(), "Page 2 of 3");
    EXPECT_EQ(form.GameLabel[1]->Caption(), "Game 13");
    EXPECT_TRUE(Shown(form.BackwardImage));
    EXPECT_TRUE(Shown(form.ForwardImage));

    form.GImage1Click(form.ForwardImage);
    EXPECT_EQ(form.CurrentPage, 3);
    EXPECT_EQ(form.PageLabel->Caption(), "Page 3 of 3");
    // 36 = 3 pages × 12 slots: the last index counts slots, not the 25 games.
    EXPECT_EQ(form.PageLastIndex, 36);
    EXPECT_EQ(form.GameLabel[1]->Caption(), "Game 25");
    EXPECT_EQ(CentreColour(form.GImage[1]->CurrentFrame()), Shade(25));
    for (int n = 2; n <= 12; ++n) {
        // Slot n on page 3 has index 24 + n, so slots 2..12 hold indexes 26..36 with no game. They
        // show the caption " " and the dummy picture.
        EXPECT_EQ(SlotIndex(form, n), 24 + n);
        EXPECT_EQ(form.GameLabel[n]->Caption(), " ") << n;
        EXPECT_EQ(CentreColour(form.GImage[n]->CurrentFrame()), kDummy) << n;
    }
    EXPECT_FALSE(Shown(form.ForwardImage));
    EXPECT_TRUE(Shown(form.BackwardImage));
    EXPECT_EQ(CentreColour(form.PageImage->CurrentFrame()), QColor(Qt::red));
    // After the page change, navigation is ready again, and the forward button stays enabled
    // although it is hidden.
    EXPECT_TRUE(form.NavigationReady);
    EXPECT_TRUE(form.ForwardImage->isEnabled());

    form.GImage1Click(form.BackwardImage);
    form.GImage1Click(form.BackwardImage);
    EXPECT_EQ(form.PageLabel->Caption(), "Page 1 of 3");
    // Two backward touches return to the first page, whose last index is 12.
    EXPECT_EQ(form.PageLastIndex, 12);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(SlotIndex(form, n), n);
        EXPECT_EQ(form.GameLabel[n]->Caption(), QStringLiteral("Game %1").arg(n));
    }
    EXPECT_FALSE(Shown(form.BackwardImage));
    EXPECT_TRUE(Shown(form.ForwardImage));
    EXPECT_TRUE(form.BackwardImage->isEnabled());
}

// With no games the page count is still 1, not 0, and every slot shows the dummy picture.
TEST_F(PagesTest, NoGamesGiveOnePageOfEmptySlotsAndNoPageButtons)
{
    Settings();
    Skin(12);
    touch::TForm1& form = Start();
    EXPECT_EQ(form.PageCount, 1);
    EXPECT_EQ(form.PageLabel->Caption(), "Page 1 of 1");
    EXPECT_FALSE(Shown(form.ForwardImage));
    EXPECT_FALSE(Shown(form.BackwardImage));
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(form.GameLabel[n]->Caption(), " ");
        EXPECT_EQ(CentreColour(form.GImage[n]->CurrentFrame()), kDummy) << n;
    }

    // The page reset a config switch runs gives the same first page.
    form.GImage[1]->SetTag(40);
    // Stale state from another config (a foreign index, an old caption, visible page buttons) is
    // set so that PageReset has something to clear.
    form.GameLabel[2]->SetCaption("old");
    form.ForwardImage->show();
    form.BackwardImage->show();
    form.PageReset();
    EXPECT_EQ(SlotIndex(form, 1), 1);
    // PageReset leaves an empty caption, whereas LoadImages puts " " in empty slots.
    EXPECT_EQ(form.GameLabel[2]->Caption(), "");
    EXPECT_FALSE(Shown(form.ForwardImage));
    EXPECT_FALSE(Shown(form.BackwardImage));
}

// 13 games give two pages, the second holding only Game 13.
TEST_F(PagesTest, DoubleTapMovesOnePage)
{
    Settings();
    Skin(12);
    AddGames(13);
    touch::TForm1& form = Start();

    // The second touch of a double tap is handled while the first page change processes the
    // pending messages.
    const auto doubleTap = [&](platform::TImage* button) {
        QTimer::singleShot(0, &form, [&form, button] { form.GImage1Click(button); });
        form.GImage1Click(button);
        // Delivers the queued second touch if the first page change had not already done so. In
        // both cases the page must have moved only once.
        QCoreApplication::processEvents();
    };
    doubleTap(form.ForwardImage);
    EXPECT_EQ(form.PageLabel->Caption(), "Page 2 of 2");
    EXPECT_EQ(form.CurrentPage, 2);
    EXPECT_EQ(SlotIndex(form, 1), 13);
    EXPECT_EQ(form.GameLabel[1]->Caption(), "Game 13");

    doubleTap(form.BackwardImage);
    EXPECT_EQ(form.PageLabel->Caption(), "Page 1 of 2");
    EXPECT_EQ(SlotIndex(form, 1), 1);
    EXPECT_TRUE(form.NavigationReady);

    // Nor does a touch do anything while a config change holds navigation.
    form.NavigationReady = false;
    // With NavigationReady false a forward touch is ignored, so the page stays 1.
    form.GImage1Click(form.ForwardImage);
    EXPECT_EQ(form.CurrentPage, 1);
}

// The five slots hold a picture, a missing picture, a Flash movie, a picture and a video with a
// capitalised extension.
TEST_F(PagesTest, VideoSlotAmongPictureSlotsLoopsWhilePicturesFinishTheirTransitions)
{
    Settings({ { "EnableTransitions", "1" }, { "TransitionSpeed", "50" } });
    Skin(5);
    AddGame(1, folder.WritePicture("pics/1.png", Shade(1)));
    AddGame(2, folder.path("pics/missing.png"));
    AddGame(3, folder.path("movies/intro.swf"));
    AddGame(4, folder.WritePicture("pics/4.png", Shade(4)));
    // ".AVI" in capitals is a video too.
    const VideoKind capitalAvi { "AVI", "mpeg4", "avi" };
    AddGame(5, MakeVideo(folder.path(), "clip", capitalAvi, 4));
    touch::TForm1& form = Start();

    // Right after the fill, picture slot 1 is still in its transition: the transition control is
    // shown and the still picture is hidden.
    EXPECT_TRUE(Shown(form.PicShow[1]));
    EXPECT_FALSE(Shown(form.GImage[1]));
    EXPECT_TRUE(Shown(form.ShockWaveWindow[3]));
    EXPECT_EQ(form.ShockWaveWindow[3]->Movie(), folder.path("movies/intro.swf"));
    ASSERT_TRUE(Shown(form.VideoWindow[5]));
    EXPECT_TRUE(form.SlotHasVideo[5]);
    EXPECT_FALSE(form.SlotHasVideo[1]);
    // Slot 5's graph is the one the end-event checks below listen to.
    platform::FilterGraph& graph = *form.FilterGraph[5];
    EXPECT_TRUE(graph.Active());
    EXPECT_EQ(graph.GetState(), platform::FilterGraph::State::Running);
    EXPECT_FALSE(graph.Loop()); // the end event restarts it

    // Waits until every slot's transition has ended, since pictures go back to their still
    // controls only after that.
    ASSERT_TRUE(WaitUntil([&] {
        for (int n = 1; n <= 5; ++n)
            if (form.PicShow[n]->Busy())
                return false;
        return true;
    }));
    // Slots 1 and 4 have swapped back to enabled still pictures in their own shades.
    for (int n : { 1, 4 }) {
        EXPECT_FALSE(Shown(form.PicShow[n])) << n;
        EXPECT_TRUE(Shown(form.GImage[n])) << n;
        EXPECT_TRUE(form.GImage[n]->isEnabled()) << n;
        EXPECT_EQ(CentreColour(form.GImage[n]->CurrentFrame()), Shade(n)) << n;
    }
    // The missing picture left its slot empty and the page went on.
    EXPECT_TRUE(form.GImage[2]->Picture().Empty());
    EXPECT_EQ(form.GameLabel[2]->Caption(), "Game 2");

    // At its end the video starts again from its first frame.
    QSignalSpy ends(&graph, &platform::FilterGraph::DSEvent);
    ASSERT_TRUE(WaitUntil([&] { return ends.count() >= 1; }));
    // The event code is the second argument of the DSEvent signal.
    EXPECT_EQ(ends.first().at(1).toInt(), platform::FilterGraph::kEcComplete);
    // A second end can only come if the first end restarted the clip.
    ASSERT_TRUE(WaitUntil([&] { return ends.count() >= 2; })) << "the video did not loop";
    EXPECT_EQ(graph.GetState(), platform::FilterGraph::State::Running);

    // A page change pauses and hides it.
    form.ClearImages();
    EXPECT_FALSE(Shown(form.VideoWindow[5]));
    EXPECT_EQ(graph.GetState(), platform::FilterGraph::State::Paused);
    // An end event that arrives after the page change, sent by hand here, must not start the
    // paused video again.
    form.FilterGraph1DSEvent(&graph, platform::FilterGraph::kEcComplete, 0, 0); // a late end
    EXPECT_EQ(graph.GetState(), platform::FilterGraph::State::Paused);
    EXPECT_TRUE(form.GImage[1]->Picture().Empty());
    EXPECT_FALSE(Shown(form.ShockWaveWindow[3]));
}

// Runs twice, first with one random style per page and then with one per slot, on a freshly
// started program each time.
TEST_F(PagesTest, RandomStylesOncePerPageOrOncePerSlot)
{
    for (const bool eachPage : { true, false }) {
        Settings({ { "EnableTransitions", "1" }, { "UseRandomTransition", "1" },
            { "RandomTransitionEachPage", eachPage ? "1" : "0" } });
        Skin(12);
        AddGames(12);
        touch::TForm1& form = Start();

        // Seeding the form's generator and a local one equally makes the local draws predict the
        // form's. The second LoadImages then fills with the seeded draws.
        form.Random.seed(2024);
        QRandomGenerator expected(2024);
        form.LoadImages();
        // bounded(1, 173) gives a style from 1 to 172. The page draw is always made first, so in
        // per-slot mode the test matches only if the form also draws a page style before the
        // twelve slot draws.
        const int pageStyle = expected.bounded(1, 173);
        QSet<int> styles;
        for (int n = 1; n <= 12; ++n) {
            const int style = eachPage ? pageStyle : expected.bounded(1, 173);
            EXPECT_EQ(form.PicShow[n]->Style(), style)
                << "slot " << n << (eachPage ? " each page" : " each slot");
            styles << form.PicShow[n]->Style();
        }
        // In per-slot mode this relies on the twelve draws from seed 2024 not all being equal.
        EXPECT_EQ(styles.size() == 1, eachPage);
        // Closes this round's form before the next Start replaces the program.
        TearDown();
    }
}

TEST_F(PagesTest, WhileALaunchIsBusyThePageFillsWithoutTransitions)
{
    Settings({ { "EnableTransitions", "1" } });
    Skin(3);
    AddGames(3);
    touch::TForm1& form = Start();
    // Clearing the page and stopping and hiding the transition controls gives a fill that starts
    // from nothing.
    form.ClearImages();
    for (int n = 1; n <= 3; ++n) {
        form.PicShow[n]->Stop();
        form.PicShow[n]->hide();
    }

    form.LaunchBusy = true;
    // With a launch busy, the fill puts each picture straight into its still control: no
    // transition control is shown or busy.
    form.LoadImages();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(Shown(form.GImage[n])) << n;
        EXPECT_FALSE(Shown(form.PicShow[n])) << n;
        EXPECT_FALSE(form.PicShow[n]->Busy()) << n;
        EXPECT_EQ(CentreColour(form.GImage[n]->CurrentFrame()), Shade(n)) << n;
    }
    // Every touch waits for the launch to end.
    form.GImage1Click(form.ForwardImage);
    // The forward touch waits on the launch, so the page stays 1.
    EXPECT_EQ(form.CurrentPage, 1);
}

TEST_F(PagesTest, PageChangeTakesTheSelectionFrameToSlotOne)
{
    Settings({ { "EnableKeyboardNavigation", "1" }, { "FrameThickness", "4" } });
    Skin(4);
    AddGames(6);
    touch::TForm1& form = Start();
    // A raised outer bevel marks the selection frame. It is moved by hand to slot 3 so the page
    // change has something to move.
    form.GameImage[1]->SetBevelOuter(platform::TBevelCut::bvNone);
    form.KeyboardSlot = 3;
    form.GameImage[3]->SetBevelOuter(platform::TBevelCut::bvRaised);

    form.GImage1Click(form.ForwardImage);
    EXPECT_EQ(form.KeyboardSlot, 1);
    EXPECT_EQ(form.GameImage[1]->BevelOuter(), platform::TBevelCut::bvRaised);
    EXPECT_EQ(form.GameImage[3]->BevelOuter(), platform::TBevelCut::bvNone);
}

// SKINMODE is passed as a command-line argument. The form is neither shown nor given its opening
// fill by Start.
TEST_F(PagesTest, SkinModeFillsNumberedSlotsWithoutMediaAndDoesNotPage)
{
    Settings();
    Skin(3);
    AddGames(5);
    program = std::make_unique<frontend::Program>(
        App(), folder.path(), QStringList { "SKINMODE" }, fakes.services());
    touch::TForm1& form = *program->Form1;
    form.LoadImages();
    for (int n = 1; n <= 3; ++n) {
        // Slots show placeholders, "Label n" and the slot number on white, with no picture.
        EXPECT_EQ(form.GameLabel[n]->Caption(), QStringLiteral("Label%1").arg(n));
        EXPECT_EQ(form.GameImage[n]->Caption(), QString::number(n));
        EXPECT_EQ(form.GameImage[n]->Color(), platform::clWhite);
        EXPECT_TRUE(form.GImage[n]->Picture().Empty());
    }
    // In skin mode a touch on a page button selects it for editing instead.
    form.ForwardImage->show();
    form.GImage1Click(form.ForwardImage);
    EXPECT_EQ(form.CurrentPage, 1);
    EXPECT_EQ(form.GImage[1]->Tag(), 1);
}

// A slot video that cannot loop (a picture named as a video, a file broken after its first frame)
// shows what it has and then rests: it is not started again at every end.
TEST_F(PagesTest, AVideoThatCannotLoopRests)
{
    Settings();
    Skin(2);
    QImage still(64, 48, QImage::Format_RGB32);
    still.fill(Qt::red);
    // A PNG under an .avi name is treated as a video by its extension but cannot play as one.
    const QString pictureAsVideo = folder.path("still.avi");
    ASSERT_TRUE(still.save(pictureAsVideo, "PNG"));
    AddGame(1, pictureAsVideo);
    AddGame(2, MakeVideo(folder.path(), "one", kVideoKinds[0], 1));
    touch::TForm1& form = Start();
    for (int n : { 1, 2 }) {
        SCOPED_TRACE(n);
        // Each slot first has to report that it has nothing to loop; only then does the 300 ms
        // count of end events begin.
        ASSERT_TRUE(WaitUntil([&] { return form.FilterGraph[n]->NothingToLoop(); }));
        QSignalSpy ends(form.FilterGraph[n], &platform::FilterGraph::DSEvent);
        QTest::qWait(300);
        EXPECT_LE(ends.count(), 1) << "restarted at its end"; // its own end may still be queued
        EXPECT_FALSE(form.VideoWindow[n]->CurrentFrame().isNull()) << "its frame stays";
    }
}
