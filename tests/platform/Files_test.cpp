// Case-insensitive lookup, masks and the shared listing order.
#include "platform/Files.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace platform::Files;
using testsupport::TestFolder;

TEST(Files, SortOrder)
{
    QStringList names = {"b.ini", "B.ini", "a10.ini", "A2.ini", "_x.ini", "Zeta.INI", "alpha.ini"};
    SortNames(names);
    // Without regard to case; equal names apart from case by their bytes (upper case first).
    EXPECT_EQ(names, QStringList({"_x.ini", "a10.ini", "A2.ini", "alpha.ini", "B.ini", "b.ini", "Zeta.INI"}));
}

TEST(Files, MaskTable)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"Forward.png", "Forward.*", true},  {"FORWARD.PNG", "forward.*", true},
        {"Forward", "Forward.*", true},      {"ForwardDown.png", "Forward.*", false},
        {"game.ini", "*.ini", true},         {"game.INI", "*.ini", true},
        {"game.ini.bak", "*.ini", false},    {"1.jpg", "1.*", true},
        {"12.jpg", "1.*", false},            {"a.b.c", "*.c", true},
        {"abc", "a?c", true},                {"ac", "a?c", false},
        {"anything", "*", true},             {"", "*", true},
        {"x.tar.gz", "x.*", true},           {"NextMp3.png", "NextMP3.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(Files, ResolvePathFindsEachComponentWithoutCase)
{
    TestFolder dir;
    dir.write("Skins/Default/NextMp3.png", "x");
    EXPECT_EQ(ResolvePath(dir.path("skins/DEFAULT/nextmp3.PNG")), dir.path("Skins/Default/NextMp3.png"));
    // Missing parts keep the spelling given, so new files get their designed name.
    EXPECT_EQ(ResolvePath(dir.path("skins/default/Snapshots/New.jpg")), dir.path("Skins/Default/Snapshots/New.jpg"));
    EXPECT_EQ(ResolvePath(dir.path("skins\\default\\")), dir.path("Skins/Default/"));
}

TEST(Files, ResolvePathPrefersTheExactName)
{
    TestFolder dir;
    dir.makeFolder("snapshots");
    dir.makeFolder("Snapshots");
    EXPECT_EQ(ResolvePath(dir.path("snapshots")), dir.path("snapshots"));
    EXPECT_EQ(ResolvePath(dir.path("SNAPSHOTS")), dir.path("Snapshots"));
}

TEST(Files, ListKinds)
{
    TestFolder dir;
    dir.write("Config01/b.ini", "");
    dir.write("Config01/A.INI", "");
    dir.write("Config01/.hidden.ini", "");
    dir.write("Config01/notes.txt", "");
    dir.makeFolder("Config01/folder.ini");
    const QString folder = dir.path("config01");
    EXPECT_EQ(List(folder, "*.ini", ListFiles), QStringList({"A.INI", "b.ini"}));
    EXPECT_EQ(List(folder, "*.ini", ListFiles | ListHidden), QStringList({".hidden.ini", "A.INI", "b.ini"}));
    EXPECT_EQ(List(folder, "*.ini", ListFolders), QStringList({"folder.ini"}));
    EXPECT_EQ(List(folder, "*", ListAll).size(), 5);
    EXPECT_TRUE(List(dir.path("missing"), "*", ListAll).isEmpty());
}
