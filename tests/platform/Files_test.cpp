// Case-insensitive lookup, masks and the shared listing order.
#include "platform/Files.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <random>

using namespace platform::Files;
using testsupport::TestFolder;

TEST(Files, SortOrder)
{
    QStringList names = {"b.ini", "B.ini", "a10.ini", "A2.ini", "_x.ini", "Zeta.INI", "alpha.ini"};
    SortNames(names);
    // Without regard to case; equal names apart from case by their bytes (upper case first).
    EXPECT_EQ(names, QStringList({"_x.ini", "a10.ini", "A2.ini", "alpha.ini", "B.ini", "b.ini", "Zeta.INI"}));
}

// The sort folds each name once; it must give the order of the comparison itself, also for
// letters whose case rules are not one to one (sharp s, final sigma, dotted and dotless i,
// ligatures) and letters outside the basic plane.
TEST(Files, SortWithFoldedKeysKeepsTheComparisonsOrder)
{
    const char32_t letters[] = {U'a', U'A', U'b', U's', U'S', 0xdf, 0x1e9e, 0x3c3, 0x3a3, 0x3c2, U'i', U'I', 0x130,
        0x131, 0xfb00, U'f', 0xe9, 0xc9, U'_', U'.', U'1', U'k', 0x212a, 0xb5, 0x3bc, 0x10400, 0x10428, 0x1f600};
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        QStringList names;
        for (int n = 0; n < 60; ++n) {
            std::u32string name;
            for (int i = 0, length = 1 + int(random() % 4); i < length; ++i)
                name += letters[random() % std::size(letters)];
            names << QString::fromUcs4(name.data(), qsizetype(name.size()));
        }
        QStringList expected = names;
        std::stable_sort(expected.begin(), expected.end(), NameLess);
        SortNames(names);
        ASSERT_EQ(names, expected) << "round " << round;
    }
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
