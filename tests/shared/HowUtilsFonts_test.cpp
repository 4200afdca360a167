// Fonts in INI sections: the key order, the defaults, the round trip through a file and a panel.
#include "shared/HowUtilsFonts.h"
#include "platform/IniFile.h"
#include "platform/Panel.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace HowUtils;
using testsupport::TestFolder;

TEST(HowUtilsFonts, SaveWritesTheSevenKeysInOrder)
{
    TestFolder dir;
    platform::IniFile ini(dir.path("skin.ini"));
    // Font fields run name, size, colour, then bold, italic, underline and strike-out, the same
    // order as the keys. The colour 0x00FF00 is written as decimal 65280, the flags as 1 or 0, and
    // each line ends in CR LF.
    SaveFontToIni("DisplayFont", Font{"Arial Black", 18, 0x00FF00, true, false, true, false}, ini);
    EXPECT_EQ(dir.read("skin.ini"), "[DisplayFont]\r\nFont Name=Arial Black\r\nFont Size=18\r\nFont Color=65280\r\n"
                                    "Font Bold=1\r\nFont Italic=0\r\nFont Underline=1\r\nFont StrikeOut=0\r\n");
}

TEST(HowUtilsFonts, MissingAndBadKeysTakeTheDefaults)
{
    TestFolder dir;
    const QString file = dir.write("skin.ini", "[Empty]\r\n[Bad]\r\nFont Size=big\r\nFont Color=yellow\r\nFont Bold=x\r\n"
                                               "[Hex]\r\nFont Color=$FF0000\r\nFont Italic=2\r\n");
    const platform::IniFile ini(file);
    // Each absent or unreadable key falls back on its own default, so an empty section, a missing
    // section and section Bad all read as this font.
    const Font def{"Times New Roman", 14, 65535, false, false, false, false};
    EXPECT_EQ(ReadFontSection("Empty", ini), def);
    EXPECT_EQ(ReadFontSection("Missing", ini), def);
    EXPECT_EQ(ReadFontSection("Bad", ini), def);
    // A dollar prefix marks the colour as hexadecimal, and an italic flag of 2 counts as set.
    const Font hex = ReadFontSection("Hex", ini);
    EXPECT_EQ(hex.Color, 0xFF0000);
    EXPECT_TRUE(hex.Italic);
}

TEST(HowUtilsFonts, RoundTripThroughFileAndPanel)
{
    TestFolder dir;
    const Font fonts[] = {
        {"Times New Roman", 14, 65535, false, false, false, false},
        {"DejaVu Sans", 9, 0x123456, true, true, true, true},
        {"Bodoni MT", 72, 0, false, true, false, true},
        {"Some Font Nobody Has", 1, 0xFFFFFF, true, false, false, false},
    };
    // One panel serves every font, so each load must set every style and clear the ones the
    // previous font set; the third font clears Bold and Underline left by the second.
    platform::TPanel panel;
    for (const Font& f : fonts) {
        platform::IniFile ini(dir.path("skin.ini"));
        SaveFontToIni("Mp3DisplayFont", f, ini);
        EXPECT_EQ(ReadFontSection("Mp3DisplayFont", ini), f) << f.Name.toStdString();
        LoadPanelFontFromIni("Mp3DisplayFont", panel, ini);
        EXPECT_EQ(PanelFont(panel), f) << f.Name.toStdString();
        EXPECT_EQ(panel.Caption(), f.Name);
    }
}

TEST(HowUtilsFonts, ReadingClearsStylesAndKeepsTheRestOfThePanelFont)
{
    TestFolder dir;
    const QString file = dir.write("skin.ini", "[PageNoDisplayFont]\r\nFont Name=Arial\r\nFont Size=12\r\n");
    platform::TPanel panel;
    // A fresh QFont has kerning on, so kerning still being off afterwards shows that the load
    // edits the existing panel font rather than replacing it.
    QFont start = panel.font();
    start.setBold(true);
    start.setUnderline(true);
    start.setKerning(false);
    panel.setFont(start);
    LoadPanelFontFromIni("PageNoDisplayFont", panel, platform::IniFile(file));
    EXPECT_FALSE(panel.font().bold());
    EXPECT_FALSE(panel.font().underline());
    EXPECT_FALSE(panel.font().kerning());
    // Size 12 gives 16 pixels, and with no colour key the panel gets the default 65535.
    EXPECT_EQ(panel.font().pixelSize(), 16);
    EXPECT_EQ(panel.FontColor(), 65535);
}

TEST(HowUtilsFonts, SizesAndColours)
{
    // The expected sizes equal points times 96/72, rounded: 14 gives 18.67, so 19. Size 0 still
    // yields 1 pixel.
    EXPECT_EQ(ToQFont(Font{"Arial", 14}).pixelSize(), 19);
    EXPECT_EQ(ToQFont(Font{"Arial", 0}).pixelSize(), 1);
    // The low byte of the stored colour is red: 0x0080FF gives red 255, green 128 and blue 0.
    EXPECT_EQ(ToQColor(Font{"Arial", 10, 0x0080FF}), QColor(255, 128, 0));
}
