// The front end's start-up and every way out of it.
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TerminationSignals.h"
#include "platform/Timer.h"
#include "shared/SkinFile.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <climits>
#include <csignal>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test builds its own program folder; SetUp gives the Default skin 12 images per page, the
// figure the page counts below rely on.
class StartupTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;

    void SetUp() override
    {
        folder.WriteIni("Skins/Default/skin.ini", {{"MainWindow", {{"NumberOfImages", "12"}}}});
    }

    // The three hide options are always on; the extra keys are added to them.
    void WriteSettings(const KeyValues& extra = {})
    {
        KeyValues options = {{"HideTaskbar", "1"}, {"HideDesktopIcons", "1"}, {"HideMouse", "1"}};
        options += extra;
        folder.WriteSettings(options);
    }

    // Makes config 1 and count games named Game 01, Game 02 and so on, the number padded to two
    // digits with zeros.
    void AddGames(int count)
    {
        folder.MakeConfigs(1);
        for (int i = 1; i <= count; ++i)
            folder.WriteGame(1, QStringLiteral("Game %1").arg(i, 2, 10, QChar('0')), {{"DisplayName", "G"}});
    }

    // The test owns the program; replacing or dropping the pointer is what destroys it between
    // starts.
    std::unique_ptr<frontend::Program> Start(const QStringList& arguments = {})
    {
        return std::make_unique<frontend::Program>(App(), folder.path(), arguments, fakes.services());
    }
};

} // namespace

// Only the first argument counts, it must equal skinmode apart from letter case, and later
// arguments are ignored; an empty list is not skin mode.
TEST(StartupRules, SkinModeArgument)
{
    const std::pair<QStringList, bool> cases[] = {
        {{"skinmode"}, true}, {{"SKINMODE"}, true}, {{"SkinMode", "other"}, true},
        {{"SKINMODE2"}, false}, {{}, false}, {{"x", "SKINMODE"}, false},
    };
    for (const auto& [arguments, skinMode] : cases)
        EXPECT_EQ(touch::IsSkinModeArgument(arguments), skinMode) << arguments.join(' ').toStdString();
}

TEST(StartupRules, PageCounts)
{
    // Pages round up and never drop below one: 13 games at 12 per page give 2, 25 give 3, no games
    // give 1, and 0 per page gives 1.
    const std::tuple<int, int, int> cases[] = {{0, 12, 1}, {12, 12, 1}, {13, 12, 2}, {25, 12, 3}, {5, 0, 1}};
    for (const auto& [games, perPage, pages] : cases)
        EXPECT_EQ(touch::PageCountFor(games, perPage), pages) << games << " games in " << perPage;
}

// The Yes answer starts Brimset with empty parameters (hence the trailing space) and sets
// EndProgram, so Run returns 0 before the desktop, the audio or Form2 are touched.
TEST_F(StartupTest, NoSettingsFileAnsweredYesStartsTheConfigProgramAndEnds)
{
    fakes.dialogs.answers = {platform::DialogResult::Yes};
    auto program = Start();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Config not saved.  Do you want to run the config program now ?");
    EXPECT_EQ(fakes.dialogs.shown[0].buttons, platform::DialogButtons::YesNo);
    EXPECT_EQ(fakes.processes.calls, QStringList({"ShellOpen " + folder.path("Brimset") + " "}));
    EXPECT_TRUE(program->Form1->EndProgram);
    EXPECT_EQ(program->Run(), 0);
    EXPECT_TRUE(fakes.desktop.calls.isEmpty());
    EXPECT_TRUE(fakes.audio.inits.isEmpty());
    EXPECT_FALSE(program->Form2); // nothing after the main window was created
}

// Answering No starts with built-in defaults: labels hidden, frame 5, sound at 44100, taskbar and
// icons hidden, and no Kalvo.ini written.
TEST_F(StartupTest, NoSettingsFileAnsweredNoRunsWithEveryFrontEndDefault)
{
    fakes.dialogs.answers = {platform::DialogResult::No};
    auto program = Start();
    const touch::TForm1& main = *program->Form1;
    EXPECT_FALSE(main.EndProgram);
    EXPECT_TRUE(main.Options.HideLabels);
    EXPECT_TRUE(main.Options.HideConfigLabels);
    EXPECT_EQ(main.Options.FrameThickness, 5);
    EXPECT_EQ(fakes.audio.inits, QList<int>({44100}));
    EXPECT_TRUE(fakes.desktop.taskbarHidden);
    EXPECT_TRUE(fakes.desktop.iconsHidden);
    EXPECT_FALSE(QFile::exists(folder.path("Kalvo.ini")));
    program->Form1->close();
}

// The audio device is opened before the desktop is changed, so a failure leaves the taskbar, icons
// and cursor as they were, and Run returns non-zero.
TEST_F(StartupTest, FailingAudioDeviceEndsWithTheMessageAndLeavesTheDesktopAlone)
{
    WriteSettings();
    fakes.audio.initResult = false;
    auto program = Start();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Can't initialize sound device");
    EXPECT_EQ(fakes.dialogs.shown[0].caption, "Error");
    EXPECT_TRUE(program->Form1->EndProgram);
    EXPECT_NE(program->Run(), 0);
    EXPECT_TRUE(fakes.desktop.calls.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A value that is no number falls back to 44100; a valid one is passed on as it stands.
TEST_F(StartupTest, SampleRateThatIsNoNumberStartsAt44100)
{
    WriteSettings({{"SampleRate", "fast"}});
    auto program = Start();
    EXPECT_EQ(fakes.audio.inits, QList<int>({44100}));
    program->Form1->close();
    // Cleared so the second start is checked on its own.
    fakes.audio.inits.clear();
    WriteSettings({{"SampleRate", "22050"}});
    program = Start();
    EXPECT_EQ(fakes.audio.inits, QList<int>({22050}));
    program->Form1->close();
}

TEST_F(StartupTest, GamesGivePagesAndTheForwardButton)
{
    WriteSettings();
    for (const auto& [games, pages, forward] : {std::tuple{0, 1, false}, {12, 1, false}, {13, 2, true}}) {
        // Removing Config each pass keeps games from piling up between cases.
        QDir(folder.path("Config")).removeRecursively();
        AddGames(games);
        auto program = Start();
        const touch::TForm1& main = *program->Form1;
        EXPECT_EQ(main.GameCount, games);
        EXPECT_EQ(main.PageCount, pages) << games;
        EXPECT_EQ(main.PageLabel->Caption(), QStringLiteral("Page 1 of %1").arg(pages));
        // isVisibleTo tells whether the button would show within the form, whether or not the form
        // itself is on screen.
        EXPECT_EQ(main.ForwardImage->isVisibleTo(program->Form1.get()), forward) << games;
        program->Form1->close();
    }
}

TEST_F(StartupTest, MissingFirstConfigFolderListsNoGames)
{
    // No games are written, so config 1 has no folder; with AutoResize the cover window takes the
    // primary screen's size.
    WriteSettings({{"AutoResize", "1"}});
    auto program = Start();
    EXPECT_EQ(program->Form1->GameCount, 0);
    EXPECT_EQ(program->Form1->PageCount, 1);
    EXPECT_EQ(program->Form5->size(), QGuiApplication::primaryScreen()->geometry().size());
    program->Form1->close();
}

TEST_F(StartupTest, PerConfigLayoutOutsideSkinModeOnly)
{
    WriteSettings();
    // A skin.ini for config 1 in the skin's PageImages folder is its per-config layout.
    folder.WriteIni("Skins/Default/PageImages/Config01/skin.ini", {{"MainWindow", {{"NumberOfImages", "6"}}}});
    auto program = Start();
    EXPECT_TRUE(program->Form1->ConfigSkinActive);
    program->Form1->close();
    program = Start({"SKINMODE"});
    EXPECT_FALSE(program->Form1->ConfigSkinActive);
    EXPECT_TRUE(program->Form1->SkinMode);
    EXPECT_EQ(program->Form1->CurrentConfig, 0);
    // A single init over two starts shows the skin mode start did not open the device.
    EXPECT_TRUE(fakes.audio.inits.size() == 1); // only the first start opened the device
    program->Form1->close();
}

TEST_F(StartupTest, SkinNameReachingOutsideSkinsUsesTheDefaultSkinAndWritesNothingOutside)
{
    // "x" beside "Skins" and a skin folder without skin.ini: the default file would land there.
    folder.makeFolder("x");
    folder.makeFolder("Skins/x");
    for (const QString& skin : {QStringLiteral("../x"), folder.path("x")}) {
        WriteSettings({{"SelectedSkin", skin}});
        for (const QStringList& arguments : {QStringList(), QStringList{"SKINMODE"}}) {
            auto program = Start(arguments);
            EXPECT_EQ(program->Form1->SkinName, "Default");
            EXPECT_EQ(program->Form1->SkinFolder(), folder.path("Skins/Default"));
            program->Form1->close();
        }
    }
    // Both folders stay empty: no default skin.ini was written into either.
    EXPECT_TRUE(QDir(folder.path("x")).isEmpty());
    EXPECT_TRUE(QDir(folder.path("Skins/x")).isEmpty());
}

// A SelectedSkin whose folder is missing runs as Default and is named once, in both modes; with
// no Default either, the missing skin's own error stands. The settings file is left as it was.
TEST_F(StartupTest, MisspeltSkinRunsAsDefaultAndIsNamedOnce)
{
    folder.WritePicture("Skins/Default/Background.png", Qt::blue);
    folder.makeFolder("Skins/MySkin");
    // One start each; the last case deletes Default for good, so it must stay last.
    struct Case {
        const char* selected;
        QStringList arguments;
        bool withDefault;
        const char* skinName;
        QString message; // the one box shown, "" for none
    };
    const QString missing = SkinFile::MissingSkinMessage(folder.path("Skins/MySkn"));
    // With no Default to fall back to, writing skin.ini into the missing skin folder fails and
    // that error is the one box.
    const QString unwritable = "Unable to write to " + folder.path("Skins/MySkn/skin.ini") + ".";
    const Case cases[] = {
        {"MySkn", {}, true, "Default", missing},
        {"MySkn", {"SKINMODE"}, true, "Default", missing},
        {"myskin", {}, true, "myskin", ""}, // names MySkin: letter case does not matter
        {"MySkn", {}, false, "MySkn", unwritable},
    };
    for (const Case& c : cases) {
        if (!c.withDefault)
            QDir(folder.path("Skins/Default")).removeRecursively();
        WriteSettings({{"SelectedSkin", c.selected}});
        // Taken after writing and before starting, so the check below shows the start did not
        // rewrite the settings.
        const QByteArray settings = folder.read("Kalvo.ini");
        // The fakes live across the loop, so each case clears the boxes before counting them.
        fakes.dialogs.shown.clear();
        auto program = Start(c.arguments);
        const touch::TForm1& main = *program->Form1;
        const std::string name = std::string(c.selected) + (c.withDefault ? "" : " without Default");
        EXPECT_EQ(main.SkinName, c.skinName) << name;
        QStringList texts;
        for (const auto& box : fakes.dialogs.shown)
            texts << box.text;
        EXPECT_EQ(texts, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << name;
        // Background.png exists only in Default, so a picture with width shows Default was loaded
        // for both the cover and the main window.
        if (c.withDefault && QString(c.skinName) == "Default") {
            EXPECT_GT(program->Form5->Image1->Picture().Width(), 0) << name << ": the cover shows Default";
            EXPECT_GT(main.BackgroundImage->Picture().Width(), 0) << name << ": the window shows Default";
        }
        EXPECT_EQ(folder.read("Kalvo.ini"), settings) << name;
        // Falling back never creates the misspelt folder.
        EXPECT_EQ(QDir(folder.path("Skins/MySkn")).exists(), false) << name;
        program->Form1->close();
    }
}

// Skin mode opens no sound and changes no desktop, even though WriteSettings asks to hide the
// taskbar, and it shows the forward button with no games.
TEST_F(StartupTest, SkinModeTouchesNeitherDesktopNorSound)
{
    WriteSettings({{"SelectedSkin", "Default"}});
    auto program = Start({"skinmode"});
    EXPECT_TRUE(fakes.audio.inits.isEmpty());
    EXPECT_TRUE(fakes.desktop.calls.isEmpty());
    EXPECT_FALSE(program->Form1->Options.HideTaskbar);
    EXPECT_TRUE(program->Form1->ForwardImage->isVisibleTo(program->Form1.get()));
    program->Form1->close();
}

TEST_F(StartupTest, EveryWayOutGivesTheDesktopBack)
{
    // The poweroff program is set, so every way out should run it once with its parameters.
    WriteSettings({{"RunProgramOnPoweroff", "1"}, {"PoweroffProgram", "/bin/true"}, {"PoweroffParameters", "-x"}});
    const std::function<void(frontend::Program&)> waysOut[] = {
        [](frontend::Program& p) { p.Form1->QuitFrontEnd(); },
        [](frontend::Program& p) { p.Form1->close(); },
        [](frontend::Program& p) { p.Form5->close(); },
    };
    for (const auto& wayOut : waysOut) {
        // Cleared each pass so each way out is judged alone.
        fakes.desktop.calls.clear();
        fakes.processes.calls.clear();
        auto program = Start();
        EXPECT_TRUE(fakes.desktop.taskbarHidden);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        wayOut(*program);
        EXPECT_FALSE(fakes.desktop.taskbarHidden);
        EXPECT_FALSE(fakes.desktop.iconsHidden);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(program->Form5->isVisible());
        EXPECT_TRUE(fakes.processes.calls.contains("RunProgram /bin/true -x"));
        // A second close does the restore once more at most, harmlessly, and nothing else.
        program->Form1->close();
        // Still one run after the second close: the poweroff program is not started again.
        EXPECT_EQ(fakes.processes.calls.count("RunProgram /bin/true -x"), 1);
    }
}

TEST_F(StartupTest, TerminationSignalDuringAStartUpBoxEndsThroughTheQuitSequence)
{
    // The settings question when Kalvo.ini is missing, and the box of a skin without a folder.
    const std::function<void()> boxes[] = {
        [] {},
        [this] { WriteSettings({{"SelectedSkin", "Missing"}}); },
    };
    // Passed to the program so SIGTERM is handled as a request to quit.
    platform::TerminationSignals termination;
    for (const auto& box : boxes) {
        // A quit asked for outside the main loop (the cover's close) makes every later modal loop
        // of this process return at once; one pass of the main loop clears it.
        QTimer::singleShot(0, &App(), &QCoreApplication::quit);
        App().exec();
        // Real boxes block in a modal loop, which is the case the signal must break out of.
        platform::QtDialogs realBoxes; // they wait for an answer
        frontend::Services services = fakes.services();
        services.dialogs = &realBoxes;
        // Without Kalvo.ini the first case shows the settings question; the second writes settings
        // naming a skin with no folder, which brings up that skin's box instead.
        QFile::remove(folder.path("Kalvo.ini"));
        box();
        bool boxOpen = false;
        // After 300 ms the box should be modal; recording that first proves the signal arrived
        // while it was open.
        QTimer::singleShot(300, [&boxOpen] {
            boxOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            ::raise(SIGTERM);
        });
        QElapsedTimer clock;
        clock.start();
        // The constructor runs start-up, so the box is shown and closed inside this line.
        frontend::Program program(App(), folder.path(), {}, services, &termination);
        EXPECT_EQ(program.Run(), 0);
        EXPECT_TRUE(boxOpen);
        // Well under three seconds shows the box ended without an answer.
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_FALSE(fakes.desktop.taskbarHidden);
        EXPECT_FALSE(fakes.desktop.iconsHidden);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(program.Form5->isVisible());
        EXPECT_FALSE(program.Form1->isVisible());
    }
}

TEST_F(StartupTest, QuitSequenceSetsQuittingAndArmsTheCoverTimer)
{
    WriteSettings();
    auto program = Start();
    // Shown so the cover's state can be checked after the quit sequence.
    program->Form5->show();
    program->Form1->QuitFrontEnd();
    EXPECT_TRUE(program->Form5->Quitting);
    EXPECT_TRUE(program->Form5->ShutdownTimer->Enabled());
    // The quit sequence frees the audio device exactly once.
    EXPECT_EQ(fakes.audio.frees, 1);
}

TEST_F(StartupTest, ScreenSaverPollFollowsTheDesktop)
{
    WriteSettings({{"ScreenSaverCheck", "3"}});
    auto program = Start();
    EXPECT_TRUE(program->Form1->ScreenSaverTimer->Enabled());
    // ScreenSaverCheck is in seconds: 3 gives 3000 ms.
    EXPECT_EQ(program->Form1->ScreenSaverTimer->Interval(), 3000);
    fakes.desktop.screenSaver = true;
    // Fire runs the timer's handler at once, which reads the fake desktop's screen saver state.
    program->Form1->ScreenSaverTimer->Fire();
    EXPECT_TRUE(program->Form1->ScreenSaverActive);
    program->Form1->close();
}

TEST_F(StartupTest, SecondsBeyondWhatATimerHoldsAreHeld)
{
    // As milliseconds 2147483647 seconds would overflow an int; the hex form is the same value,
    // and the negative one is the lowest int.
    WriteSettings({{"PoweroffDelay", "2147483647"}, {"AttractIdleTime", "0x7FFFFFFF"},
                   {"ScreenSaverCheck", "-2147483648"}});
    auto program = Start();
    const touch::TForm1& main = *program->Form1;
    // Held at INT_MAX / 1000 * 1000 = 2147483 * 1000 = 2147483000 ms, the most whole seconds an
    // int holds.
    EXPECT_EQ(main.PoweroffTimer->Interval(), INT_MAX / 1000 * 1000);
    EXPECT_EQ(main.AttractModeTimer->Interval(), INT_MAX / 1000 * 1000);
    // A negative number of seconds gives an interval of 0.
    EXPECT_EQ(main.ScreenSaverTimer->Interval(), 0);
    program->Form1->close();
}
