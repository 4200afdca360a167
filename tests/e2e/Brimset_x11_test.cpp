// Brimset started for real in a fixture program folder on an X display: its window shows the first
// config's games in its caption, closing it ends the program without writing a file, and a setting
// changed and saved in it is what Kalvo then uses.
#include "platform/Desktop.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"
#include "support/X11Session.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Lays out the files both tests share: the three list files with Windows line ends, two small test
// pictures and the Brimset program. The skin folder is made here but left empty; the second test
// writes its own skin.ini files into it.
void MakeFolder(const ProgramFolderFixture& folder)
{
    folder.makeFolder("Skins/Default");
    folder.write("ExecuteableExt.txt", "*.lnk\r\n*.sh\r\n");
    folder.write("ImageExt.txt", "*.png\r\n");
    folder.write("ImageLocation.txt", "Attract\r\n");
    folder.WritePicture("TestImage1.png", Qt::blue, QSize(64, 48));
    folder.WritePicture("TestImage2.png", Qt::red, QSize(64, 48));
    folder.CopyProgram("Brimset");
}

} // namespace

TEST(BrimsetE2E, ShowsTheFirstConfigsGamesAndClosesWithoutSaving)
{
    ProgramFolderFixture folder;
    MakeFolder(folder);
    for (const char* game : { "Pac", "Galaxy", "Defender" })
        folder.WriteGame(1, game, { { "DisplayName", game } });
    // A game of config 2. The caption below must still count 3, so only config 1's games are
    // counted.
    folder.WriteGame(2, "Other", {});

    RunningProgram brimset(folder.path("Brimset"), {}, folder.path());
    // The caption carries the game count, so finding this exact title proves the first config's
    // three games were read. A zero handle means no such window appeared.
    const qulonglong window = WaitForWindow("Wendrix Config   (3 Games)");
    ASSERT_NE(window, 0u) << brimset.Output().toStdString();
    EXPECT_FALSE(WindowGeometry(window).isEmpty());

    // Closes the window through the platform desktop layer with no keys sent first, so nothing in
    // Brimset has been changed when it ends.
    EXPECT_TRUE(platform::Desktop::System().CloseWindow(platform::WindowHandle(window)));
    ASSERT_TRUE(brimset.WaitForExit(15000)) << "Brimset did not end when its window closed";
    EXPECT_EQ(brimset.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brimset.ExitCode(), 0);
    // Neither settings file may appear: closing without saving writes nothing.
    EXPECT_FALSE(QFile::exists(folder.path("Kalvo.ini")));
    EXPECT_FALSE(QFile::exists(folder.path("Skins/Default/skin.ini")));
}

TEST(BrimsetE2E, ASavedSkinChoiceIsTheSkinKalvoShows)
{
    // The pixel sampled at (900, 40) further down assumes Kalvo's 1024x768 window fills the
    // screen.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    ProgramFolderFixture folder;
    MakeFolder(folder);
    folder.CopyProgram("Kalvo");
    folder.MakeConfigs(1);
    const QColor red(200, 30, 30), blue(30, 60, 200);
    // Two skins with the same layout that differ only in background colour, red for Default and
    // blue for Blue, so the screenshot tells which one Kalvo loaded.
    for (const char* skin : { "Default", "Blue" }) {
        folder.WriteIni(QStringLiteral("Skins/%1/skin.ini").arg(skin),
            { { "MainWindow", { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "1" }, { "NumberOfConfigs", "1" } } } });
        folder.WritePicture(QStringLiteral("Skins/%1/Background.png").arg(skin),
            QLatin1String(skin) == QLatin1String("Blue") ? blue : red, QSize(32, 24));
    }

    RunningProgram brimset(folder.path("Brimset"), {}, folder.path());
    // This test writes no games, so the caption counts 0.
    const qulonglong window = WaitForWindow("Wendrix Config   (0 Games)");
    ASSERT_NE(window, 0u) << brimset.Output().toStdString();
    // To the "Skin / Display" page, into the skin's name, type another skin, save.
    QStringList keys;
    // Six ctrl+Tab presses step six pages forward from the first. Tab then moves focus into the
    // skin name field, and ctrl+a selects its text so the typed name replaces it.
    for (int page = 0; page < 6; ++page)
        keys << "ctrl+Tab";
    keys << "Tab" << "ctrl+a";
    SendKeys(window, keys);
    SendKeys(window, { "B", "l", "u", "e", "ctrl+s" });
    ASSERT_TRUE(WaitUntil([&] {
        // Polls the saved settings file until SelectedSkin reads Blue. The empty default fails the
        // check while the file or key is still absent.
        return platform::IniFile(folder.path("Kalvo.ini")).ReadString("Options", "SelectedSkin", "") == "Blue";
    })) << "the skin typed into Brimset was not saved";
    EXPECT_TRUE(platform::Desktop::System().CloseWindow(platform::WindowHandle(window)));
    // Waits for Brimset to end before Kalvo starts, so Kalvo reads the settings as Brimset left
    // them.
    ASSERT_TRUE(brimset.WaitForExit(15000));

    RunningProgram kalvo(folder.path("Kalvo"), {}, folder.path());
    ASSERT_NE(WaitForWindow("Wendrix"), 0u) << kalvo.Output().toStdString();
    // Allows up to 8 per channel of difference. For example, blue (30, 60, 200) still matches a
    // pixel of (34, 55, 205).
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
            && std::abs(a.blue() - b.blue()) <= 8;
    };
    // The pixel is near blue only if Kalvo loaded the Blue skin's background; the Default skin
    // would show red there.
    EXPECT_TRUE(WaitUntil([&] { return near(Screenshot().pixelColor(900, 40), blue); }))
        << "Kalvo does not show the skin saved in Brimset";
    kalvo.Terminate();
    EXPECT_TRUE(kalvo.WaitForExit(15000));
}
