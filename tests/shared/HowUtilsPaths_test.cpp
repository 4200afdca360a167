// Path and number helpers.
#include "shared/HowUtilsPaths.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace HowUtils;
using testsupport::TestFolder;

TEST(HowUtilsPaths, AddBackslashTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "/"},          {"   ", "/"},          {" /games ", "/games/"},
        {"/games/", "/games/"}, {"C:\\Games\\", "C:\\Games\\"}, {"\t/a/b\n", "/a/b/"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AddBackslash(in), out) << in;
}

TEST(HowUtilsPaths, ZeroPadTable)
{
    const std::pair<const char*, const char*> cases[] = {{"7", "07"}, {"12", "12"}, {"123", "123"}, {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ZeroPad(in), out) << in;
}

TEST(HowUtilsPaths, FileMaskExists)
{
    TestFolder dir;
    dir.write("Skins/Default/ForwardDown.png", "x");
    dir.makeFolder("Skins/Default/PowerOffDown.d");
    EXPECT_TRUE(FileMaskExists(dir.path("skins/default/ForwardDown.*")));
    EXPECT_TRUE(FileMaskExists(dir.path("Skins/Default/PowerOffDown.*"))); // a folder counts
    EXPECT_FALSE(FileMaskExists(dir.path("Skins/Default/BackwardDown.*")));
    EXPECT_FALSE(FileMaskExists(dir.path("NoSuchFolder/x.*")));
}

TEST(HowUtilsPaths, FindFirstMatch)
{
    TestFolder dir;
    dir.makeFolder("ConfigImages/1.d");
    EXPECT_EQ(FindFirstMatch(dir.path("ConfigImages"), "1.*"), dir.path("ConfigImages/"));
    dir.write("ConfigImages/1.png", "x");
    dir.write("ConfigImages/1.jpg", "x");
    EXPECT_EQ(FindFirstMatch(dir.path("configimages"), "1.*"), dir.path("ConfigImages/1.jpg"));
    EXPECT_EQ(FindFirstMatch(dir.path("missing"), "1.*"), dir.path("missing/"));
}
