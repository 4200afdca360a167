// The attract window driven through the program's windows: the countdown's end brings the show,
// items by kind, "NothingFound.png" and its message, video looping, and both ways out.
#include "frontend/AttractMode.h"
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "platform/VideoWindow.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"
#include "support/WarningLines.h"
#include "support/TestApp.h"
#include "support/Videos.h"
#include "support/WaitUntil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// One slot, two configs; the games start a program, so a touch that reached the page would show.
class AttractModeTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    std::unique_ptr<frontend::Program> program;
    touch::TForm1* form = nullptr;
    AttractMode::TAttractModeForm* show = nullptr;

    void SetUp() override
    {
        folder.WriteIni("Skins/Default/skin.ini",
                        {{"MainWindow", {{"Width", "200"}, {"Height", "100"}, {"NumberOfImages", "1"}, {"NumberOfConfigs", "2"}}},
                         {"Image01", {{"Left", "0"}, {"Top", "0"}, {"Width", "200"}, {"Height", "100"}}}});
        folder.MakeConfigs(2);
        folder.WritePicture("NothingFound.png", Qt::darkRed);
    }

    void Start(const KeyValues& options)
    {
        KeyValues all = {{"AttractModeEnable", "1"}, {"AttractIdleTime", "60"}, {"LogGameLaunch", "1"}};
        all += options;
        folder.WriteSettings(all);
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList(), fakes.services());
        form = program->Form1.get();
        ASSERT_FALSE(form->EndProgram);
        show = program->AttractModeForm.get();
        form->AttractModeTimer->SetEnabled(true);
    }

    // The countdown runs out; true once the first item is on the screen.
    bool CountdownEnds()
    {
        int shown = 0;
        QObject::connect(show, &AttractMode::TAttractModeForm::ItemShown, show, [&] { ++shown; });
        form->AttractModeTimer->Fire();
        const bool ok = WaitUntil([&] { return shown > 0; });
        QObject::disconnect(show, &AttractMode::TAttractModeForm::ItemShown, show, nullptr);
        return ok;
    }

    QString Game(int config, int number, const QString& image)
    {
        return folder.WriteGame(config, QStringLiteral("Game %1").arg(number),
                                {{"DisplayName", "G"}, {"Program", "/games/run"}, {"Image", image}});
    }

    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& box : fakes.dialogs.shown)
            texts << box.text;
        return texts;
    }
};

} // namespace

TEST_F(AttractModeTest, CountdownEndCoversTheScreenWithAPictureAndATouchEndsItUnseenByThePage)
{
    Game(1, 1, folder.WritePicture("pics/one.png", Qt::green, QSize(64, 48)));
    Start({});
    ASSERT_TRUE(CountdownEnds());

    EXPECT_TRUE(show->isVisible());
    EXPECT_EQ(show->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(show->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(show->ShownFile(), folder.path("pics/one.png"));
    EXPECT_TRUE(show->GImageAttract->isVisible());
    EXPECT_EQ(show->GImageAttract->geometry(), show->rect());
    EXPECT_TRUE(show->GImageAttract->Stretch()); // AttractStrecthPictures defaults to set
    EXPECT_TRUE(show->GImageAttract->Proportional());
    EXPECT_EQ(show->GImageAttract->CurrentFrame().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_FALSE(form->AttractModeTimer->Enabled()) << "no countdown while the show is up";
    EXPECT_TRUE(show->AttractImageChangeIntervalTimer->Enabled());
    EXPECT_EQ(show->AttractImageChangeIntervalTimer->Interval(), 10000);

    QTest::mouseClick(show->GImageAttract, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_FALSE(show->isVisible());
    EXPECT_TRUE(form->AttractModeTimer->Enabled()) << "the countdown starts over";
    EXPECT_FALSE(show->AttractImageChangeIntervalTimer->Enabled());
    EXPECT_TRUE(fakes.processes.calls.isEmpty()) << "the touch reached the page";
    EXPECT_FALSE(QFile::exists(folder.path("GameLaunchLog.txt")));

    // Shown again, a touch on the window itself (nothing loaded yet over it) ends it too.
    ASSERT_TRUE(CountdownEnds());
    show->GImageAttract->hide();
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(show->isVisible());
}

TEST_F(AttractModeTest, AKeyEndsTheShowAndNeverReachesThePage)
{
    Game(1, 1, folder.WritePicture("pics/one.png", Qt::green));
    Start({{"QuitKey", "27"}});
    ASSERT_TRUE(CountdownEnds());

    QTest::keyClick(show, Qt::Key_Escape); // the Quit key, had it reached the page
    EXPECT_FALSE(show->isVisible());
    EXPECT_FALSE(program->Form5->Quitting);
    EXPECT_TRUE(form->AttractModeTimer->Enabled());
}

TEST_F(AttractModeTest, NothingToShowShowsNothingFoundAndItsMessageWhenItIsMissingToo)
{
    // An empty folder setting collects nothing (and walks nothing).
    Start({{"AttractGetImagesFrom", "2"}, {"AttractImageFolder", ""}});
    ASSERT_TRUE(CountdownEnds());
    EXPECT_TRUE(show->AllInisListBox.isEmpty());
    EXPECT_EQ(show->ShownFile(), folder.path("NothingFound.png"));
    EXPECT_EQ(show->GImageAttract->CurrentFrame().pixelColor(0, 0), QColor(Qt::darkRed));
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());

    QFile::remove(folder.path("NothingFound.png"));
    show->AttractImageChangeIntervalTimer->Fire();
    show->AttractImageChangeIntervalTimer->Fire();
    const QString message = "Problems opening the file: " + folder.path("NothingFound.png");
    EXPECT_EQ(Messages(), QStringList({message, message}));
    EXPECT_EQ(fakes.dialogs.shown.front().owner, show) << "the box must lie above the show";
    EXPECT_TRUE(show->AttractImageChangeIntervalTimer->Enabled()) << "the next item still comes";
}

TEST_F(AttractModeTest, FolderItemsByKindAndABrokenFileIsReported)
{
    folder.WritePicture("media/pic.PNG", Qt::blue); // the case of an extension does not matter
    folder.write("media/song.mp", "not media");
    // A plain movie: empty frame rectangle, 24 frames a second, one frame, the end tag.
    folder.write("media/flash.swf", QByteArray("FWS\x0a\x0f\0\0\0\0\0\x18\x01\0\0\0", 15));
    Start({{"AttractGetImagesFrom", "2"}, {"AttractImageFolder", folder.path("media")}});
    ASSERT_TRUE(CountdownEnds());
    EXPECT_EQ(show->AllInisListBox, QStringList({folder.path("media/flash.swf"), folder.path("media/pic.PNG")}));

    // Every item of the folder comes in time; each shows in its own player alone.
    bool picture = false, movie = false;
    for (int i = 0; i < 200 && !(picture && movie); ++i) {
        show->AttractImageChangeIntervalTimer->Fire();
        if (show->ShownFile().endsWith("pic.PNG")) {
            picture = true;
            EXPECT_TRUE(show->GImageAttract->isVisible());
            EXPECT_FALSE(show->ShockWaveWindowAttract->isVisible());
            EXPECT_EQ(show->GImageAttract->CurrentFrame().pixelColor(0, 0), QColor(Qt::blue));
        } else {
            movie = true;
            EXPECT_TRUE(show->ShockWaveWindowAttract->isVisible());
            EXPECT_FALSE(show->GImageAttract->isVisible());
            EXPECT_EQ(show->ShockWaveWindowAttract->Movie(), folder.path("media/flash.swf"));
        }
    }
    EXPECT_TRUE(picture && movie);
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << Messages().join(", ").toStdString();

    // A game whose Image is no picture at all is reported, and the show goes on; the reason is on
    // standard error with the file.
    QTest::keyClick(show, Qt::Key_Space);
    folder.write("bad.png", "not a picture");
    Game(1, 1, folder.path("bad.png"));
    program->AttractModeForm->Options.AttractGetImagesFrom = 0;
    WarningLines warnings;
    ASSERT_TRUE(CountdownEnds());
    EXPECT_EQ(Messages(), QStringList({"Problems opening the file: " + folder.path("bad.png")}));
    EXPECT_EQ(warnings.Containing("Attract item \"" + folder.path("bad.png") + "\": ").size(), 1);
    EXPECT_TRUE(show->isVisible());
}

TEST_F(AttractModeTest, GamesOfTheShownConfigFilteredByDisplayMode)
{
    Game(1, 1, folder.WritePicture("pics/one.png", Qt::green));
    Game(2, 1, folder.WritePicture("pics/two.png", Qt::yellow));
    Start({{"AttractGetImagesFrom", "1"}});
    form->CurrentConfigName = "Config02";
    ASSERT_TRUE(CountdownEnds());
    EXPECT_EQ(show->AllInisListBox, QStringList({folder.path("Config/Config02/Game 1.ini")}));
    EXPECT_EQ(show->ShownFile(), folder.path("pics/two.png"));

    // Only videos, and no game has one: every pick fails and "NothingFound.png" comes instead.
    QTest::keyClick(show, Qt::Key_Space);
    show->Options.AttractDisplayMode = 1;
    ASSERT_TRUE(CountdownEnds());
    EXPECT_EQ(show->ShownFile(), folder.path("NothingFound.png"));
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
}

TEST_F(AttractModeTest, AVideoLoopsSilentlyAndStopsWithTheShow)
{
    const QString clip = MakeVideo(folder.makeFolder("media") + "/", "clip", kVideoKinds[0], 5);
    Start({{"AttractGetImagesFrom", "2"}, {"AttractImageFolder", folder.path("media")}, {"AttractDisplayMode", "1"}});
    int ends = 0;
    QObject::connect(show->FilterGraphAttract, &platform::FilterGraph::DSEvent, show,
                     [&](platform::FilterGraph*, int code, qintptr, qintptr) { ends += code == platform::FilterGraph::kEcComplete; });
    ASSERT_TRUE(CountdownEnds());
    EXPECT_EQ(show->ShownFile(), clip);
    EXPECT_TRUE(show->VideoWindowAttract->isVisible());
    EXPECT_FALSE(show->GImageAttract->isVisible());

    // Ending twice means it started again at its first end.
    ASSERT_TRUE(WaitUntil([&] { return ends >= 2; }));
    EXPECT_EQ(show->FilterGraphAttract->GetState(), platform::FilterGraph::State::Running);

    QTest::mouseClick(show->VideoWindowAttract, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(show->isVisible());
    EXPECT_FALSE(show->FilterGraphAttract->Active()) << "a closed show keeps no video running";
}
