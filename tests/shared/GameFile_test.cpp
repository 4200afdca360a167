// Game files: the list, each reader's defaults, each writer's keys and order, media kinds.
#include "shared/GameFile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace GameFile;
using testsupport::TestFolder;

// GameList keeps only regular files whose names end in ".ini" in any letter case; the hidden dot
// file, the text file and the folder named like a game file are all dropped. GameFilePath numbers
// the slots from 1, so slot 1 is the first entry of the list, and both 0 and one past the end give
// std::nullopt.
TEST(GameFile, ListHoldsOrdinaryIniFilesInSortedOrder)
{
    TestFolder dir;
    dir.write("Config01/zork.ini", "");
    dir.write("Config01/Asteroids.INI", "");
    dir.write("Config01/.hidden.ini", "");
    dir.write("Config01/readme.txt", "");
    dir.makeFolder("Config01/folder.ini");
    const QString folder = dir.path("Config01");
    const QStringList list = GameList(folder);
    EXPECT_EQ(list, QStringList({"Asteroids.INI", "zork.ini"}));
    EXPECT_EQ(GameFilePath(folder, list, 1), dir.path("Config01/Asteroids.INI"));
    EXPECT_EQ(GameFilePath(folder, list, 2), dir.path("Config01/zork.ini"));
    EXPECT_EQ(GameFilePath(folder, list, 3), std::nullopt);
    EXPECT_EQ(GameFilePath(folder, list, 0), std::nullopt);
    // A folder that was never made gives an empty list rather than a failure.
    EXPECT_TRUE(GameList(dir.path("Config02")).isEmpty());
}

// A write goes through a temporary file beside the game file: its name must fit wherever the
// game file's name fits, and no list may show it.
TEST(GameFile, TheLongestNamesAreWrittenReadBackAndListedAlone)
{
    TestFolder dir;
    // In UTF-8 these 83 characters take 249 bytes, so the names below reach 252 and 253 bytes.
    const QString cjk = QString(83, QChar(0x6771)); // 83 characters of three bytes each
    const QString names[] = {
        QString(246, u'a') + ".ini", // 250 bytes
        cjk + u'\x6771', // 84 characters, 252 bytes
        cjk + ".ini", // 253 bytes
        QString(251, u'b') + ".ini", // 255 bytes, the longest a file name can be
    };
    dir.makeFolder("Config01");
    for (const QString& name : names) {
        const QString file = dir.path("Config01/" + name);
        // Checks the test data itself: every name must fit the 255-byte limit once encoded for the
        // file system.
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        WriteNewGame(file, name, "/games/run", "", "");
        WriteImage(file, "/pictures/" + name);
        // Streaming name.size() makes a failure show which of the four names broke the write or
        // the read.
        EXPECT_EQ(ReadForPage(file).Image, "/pictures/" + name) << name.size();
    }
    // Temporary files of a write in progress, named as writers name them now and as earlier ones did.
    dir.write("Config01/.kalvo-tmp-AbC123", "[Game]\r\n");
    dir.write("Config01/Pac.ini.tmp-AbC123", "[Game]\r\n");
    // names[1] has no ".ini" ending, so it is absent, and neither leftover temporary file appears.
    // The order is names[0] (letters a), names[3] (letters b), then names[2], whose first
    // character U+6771 sorts after both.
    EXPECT_EQ(GameList(dir.path("Config01")), QStringList({ names[0], names[3], names[2] }));
}

// GameFilePath gives std::nullopt for slot 2 of a one-entry list, and each reader handed
// std::nullopt returns its defaults instead of reading Jalla.ini.
TEST(GameFile, SlotsPastTheListReadNoFile)
{
    // A game that happens to be called "Jalla" must never fill empty slots.
    TestFolder dir;
    dir.write("Config01/Jalla.ini", "[Game]\r\nDisplayName=Jalla\r\nProgram=/bin/true\r\nImage=j.png\r\n");
    const QString folder = dir.path("Config01");
    const QStringList list = GameList(folder);
    const auto past = GameFilePath(folder, list, 2);
    // The page reader's default display name is one blank, while the launch reader's default is
    // empty.
    EXPECT_EQ(ReadForPage(past).DisplayName, " ");
    EXPECT_EQ(ReadForPage(past).Image, "");
    EXPECT_EQ(ReadForLaunch(past).Program, "");
    EXPECT_EQ(ReadForLaunch(past).DisplayName, "");
}

// The defaults each reader returns for a file with no section and no keys.
TEST(GameFile, ReaderDefaults)
{
    TestFolder dir;
    const QString empty = dir.write("empty.ini", "");
    EXPECT_EQ(ReadForPage(empty).DisplayName, " ");
    const LaunchEntry l = ReadForLaunch(empty);
    EXPECT_EQ(l.DisplayName, "");
    // Wait defaults to true, while Launch2 and both function flags default to false.
    EXPECT_TRUE(l.Wait);
    EXPECT_FALSE(l.Launch2 || l.UseKillFunction || l.UseStartFunction);
    const EditorEntry e = ReadForEditor(empty);
    // The editor reader's defaults for HidePreProgram and Wait are both true.
    EXPECT_TRUE(e.HidePreProgram);
    EXPECT_TRUE(e.Wait);
    EXPECT_EQ(ReadForAttract(empty), "");

    // A lower-case section and key still match, since displayname= is read as empty rather than
    // falling back to the blank default. "word" is no number and leaves Wait at its default of
    // true, while Launch2=2 reads as true.
    const QString odd = dir.write("odd.ini", "[game]\r\ndisplayname=\r\nWait=word\r\nLaunch2=2\r\n"
                                             "Image=\"  /media/a.png  \"\r\nPreGameProgram=\"  pre.sh  \"\r\n");
    EXPECT_EQ(ReadForPage(odd).DisplayName, ""); // present but empty is not the default
    EXPECT_EQ(ReadForPage(odd).Image, "/media/a.png");
    EXPECT_EQ(ReadForAttract(odd), "/media/a.png");
    // The quotes are gone but the inner blanks remain, so the blanks seen as missing in the page,
    // attract and launch results are trimmed by those readers.
    EXPECT_EQ(ReadForEditor(odd).Image, "  /media/a.png  "); // the editor uses it as stored
    const LaunchEntry lo = ReadForLaunch(odd);
    EXPECT_TRUE(lo.Wait);
    EXPECT_TRUE(lo.Launch2);
    EXPECT_EQ(lo.PreGameProgram, "pre.sh");
}

// Program=-QUIT makes the launch reader drop the parameters and force Wait to true, even though
// the file says Wait=0.
TEST(GameFile, QuitProgramStopsTheLaunchReader)
{
    TestFolder dir;
    const QString file = dir.write("q.ini", "[Game]\r\nDisplayName=Off\r\nProgram=-QUIT\r\nParameters=x\r\nWait=0\r\n");
    const LaunchEntry l = ReadForLaunch(file);
    EXPECT_TRUE(IsQuitProgram(l.Program));
    EXPECT_EQ(l.Parameters, "");
    EXPECT_TRUE(l.Wait);
    // Without its leading dash the word is not the quit program.
    EXPECT_FALSE(IsQuitProgram("quit"));
}

// Every writer emits its keys in a fixed order under [Game], with CRLF line ends.
TEST(GameFile, WritersKeepTheirKeyOrder)
{
    TestFolder dir;
    WriteNewGame(dir.path("a.ini"), "Pac", "/usr/games/pac", "-f", "");
    // A new game has ten keys; HidePreProgram and Wait start at 1 and the other three flags at 0.
    EXPECT_EQ(dir.read("a.ini"), "[Game]\r\nDisplayName=Pac\r\nProgram=/usr/games/pac\r\nParameters=-f\r\n"
                                 "PreGameProgram=\r\nHidePreProgram=1\r\nImage=\r\nWait=1\r\nLaunch2=0\r\n"
                                 "UseKillFunction=0\r\nUseStartFunction=0\r\n");
    WriteAddedByName(dir.path("b.ini"), "Road: Fighter");
    // The display name is written as given, colon included, unlike the file-name helpers in
    // HowUtils.
    EXPECT_EQ(dir.read("b.ini"), "[Game]\r\nDisplayName=Road: Fighter\r\nProgram=\r\nParameters=\r\nWait=1\r\n");

    EditorEntry e;
    e.DisplayName = "Pac 2";
    e.Wait = false;
    e.Image = "must not be written";
    // Keys already in the file keep their places and take the new DisplayName and Wait. The keys
    // still missing are appended in the writer's order. Image is never written, although it is
    // set. The fields left untouched keep their defaults, so HidePreProgram is written as 1.
    WriteEditorFields(dir.path("b.ini"), e);
    EXPECT_EQ(dir.read("b.ini"), "[Game]\r\nDisplayName=Pac 2\r\nProgram=\r\nParameters=\r\nWait=0\r\n"
                                 "PreGameProgram=\r\nHidePreProgram=1\r\nLaunch2=0\r\nUseKillFunction=0\r\n"
                                 "UseStartFunction=0\r\n");
}

// Each single-key writer rewrites an existing key in its place and appends a missing one at the
// end, in call order. The comment line and the unknown Custom key survive unchanged.
TEST(GameFile, SingleKeyWritersTouchOnlyTheirKey)
{
    TestFolder dir;
    const QByteArray before = "[Game]\r\nDisplayName=X\r\n; my note\r\nImage=old.png\r\nCustom=kept\r\n";
    const QString file = dir.write("g.ini", before);
    WriteImage(file, "/snap/X.png");
    WriteLaunchImage(file, "launch.png");
    WriteFlag(file, "UseKillFunction", true);
    EXPECT_EQ(dir.read("g.ini"), "[Game]\r\nDisplayName=X\r\n; my note\r\nImage=/snap/X.png\r\nCustom=kept\r\n"
                                 "LaunchImage=launch.png\r\nUseKillFunction=1\r\n");
}

// The second argument true selects the preview's rules, which differ only for ".flv": a picture on
// the front, a video in the preview. Extensions match in any letter case, and only the last
// extension counts, so "a.mpg.png" is a picture. A name with no extension, or an empty name, is
// also a picture.
TEST(GameFile, MediaKinds)
{
    struct Case {
        const char* image;
        MediaKind front;
        MediaKind preview;
    };
    const Case cases[] = {
        {"a.mpg", MediaKind::Video, MediaKind::Video},     {"A.AVI", MediaKind::Video, MediaKind::Video},
        {"a.mpeg", MediaKind::Video, MediaKind::Video},    {"a.wmv", MediaKind::Video, MediaKind::Video},
        {"a.flv", MediaKind::Picture, MediaKind::Video},   {"a.swf", MediaKind::Flash, MediaKind::Flash},
        {"a.png", MediaKind::Picture, MediaKind::Picture}, {"noext", MediaKind::Picture, MediaKind::Picture},
        {"", MediaKind::Picture, MediaKind::Picture},      {"a.mpg.png", MediaKind::Picture, MediaKind::Picture},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaKindOf(c.image), c.front) << c.image;
        EXPECT_EQ(MediaKindOf(c.image, true), c.preview) << c.image;
    }
}

// The index picks the extension, 0 for ".jpg" and 1 for ".png". The game name is used as it is,
// blank included, inside the snapshots folder under the given root.
TEST(GameFile, ScreenshotPath)
{
    TestFolder dir;
    dir.makeFolder("snapshots");
    EXPECT_EQ(ScreenshotPath(dir.path(), "Pac Man", 0), dir.path("snapshots/Pac Man.jpg"));
    EXPECT_EQ(ScreenshotPath(dir.path(), "Pac Man", 1), dir.path("snapshots/Pac Man.png"));
}
