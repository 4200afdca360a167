// Path and number helpers of the utility unit: the trailing separator and two-digit numbers.
#include "shared/HowUtils.h"

#include <gtest/gtest.h>

TEST(HowUtilsPaths, AddBackslash)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        { "", "/" },
        { "   ", "/" },
        { " /games/x ", "/games/x/" },
        { "\t/games/x\r\n", "/games/x/" },
        { "/games/x/", "/games/x/" },
        { "C:\\Games\\", "C:\\Games\\" },
        { "rel", "rel/" },
    };
    // AddBackslash trims blanks, tabs and line ends, then appends a slash unless the text already
    // ends in a slash or backslash, so empty input gives just the slash.
    for (const auto& c : cases)
        EXPECT_EQ(HowUtils::AddBackslash(c.in), c.out) << c.in.toStdString();
}

TEST(HowUtilsPaths, ZeroPad)
{
    const struct {
        QString in;
        QString out;
    } cases[] = { { "7", "07" }, { "0", "00" }, { "12", "12" }, { "123", "123" }, { "", "" }, { "x", "0x" } };
    // ZeroPad adds one leading zero to one-character text, even x, and leaves longer or empty text
    // as it is.
    for (const auto& c : cases)
        EXPECT_EQ(HowUtils::ZeroPad(c.in), c.out) << c.in.toStdString();
}
