// The skin layout file: locations, every reader's defaults, the writers' orders, the limits writer.
#include "shared/SkinFile.h"
#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace SkinFile;
using testsupport::TestFolder;

namespace {

// The file's non-blank lines, without line ends.
QStringList Lines(const QByteArray& bytes)
{
    QStringList out;
    // Splitting on '\n' and trimming drops the '\r' of each CRLF line end, so expected lists
    // compare without line ends or blank lines.
    for (const QByteArray& line : bytes.split('\n')) {
        const QString l = QString::fromUtf8(line).trimmed();
        if (!l.isEmpty())
            out << l;
    }
    return out;
}

// Expected lines of one bounds section, in the writer's key order Top, Left, Width, Height, each
// value formatted in decimal.
QStringList BoundsLines(const char* section, const Bounds& b)
{
    return {QStringLiteral("[%1]").arg(section), QStringLiteral("Top=%1").arg(b.Top),
            QStringLiteral("Left=%1").arg(b.Left), QStringLiteral("Width=%1").arg(b.Width),
            QStringLiteral("Height=%1").arg(b.Height)};
}

// Expected lines of one font section: the flags are written as 0 or 1 and the colour as a decimal
// number, so 0x123456 appears as Font Color=1193046.
QStringList FontLines(const char* section, const HowUtils::Font& f)
{
    return {QStringLiteral("[%1]").arg(section),
            "Font Name=" + f.Name,
            QStringLiteral("Font Size=%1").arg(f.Size),
            QStringLiteral("Font Color=%1").arg(f.Color),
            QStringLiteral("Font Bold=%1").arg(int(f.Bold)),
            QStringLiteral("Font Italic=%1").arg(int(f.Italic)),
            QStringLiteral("Font Underline=%1").arg(int(f.Underline)),
            QStringLiteral("Font StrikeOut=%1").arg(int(f.StrikeOut))};
}

// Four consecutive values in aggregate order, so B(1010) gives Top 1010, Left 1011, Width 1012 and
// Height 1013.
Bounds B(int seed) { return {seed, seed + 1, seed + 2, seed + 3}; }

// A layout whose every value differs from the defaults and from each other.
Layout Sample(int images, int configs)
{
    Layout l;
    l.Width = 800;
    l.Height = 600;
    l.NumberOfImages = images;
    l.NumberOfConfigs = configs;
    // Each font sets a different one of the four style flags and has its own name, size and
    // colour, so a reader that swaps sections or flags breaks the round trip.
    l.DisplayFont = {"Arial", 11, 0x123456, true, false, false, false};
    l.ConfigDisplayFont = {"Verdana", 9, 0xFF, false, true, false, false};
    l.PageNoDisplayFont = {"Courier New", 20, 0, false, false, true, false};
    l.Mp3DisplayFont = {"Tahoma", 7, 0xFFFFFF, false, false, false, true};
    l.GameLabelsAlignment = 2;
    l.ConfigLabelsAlignment = 0;
    l.PageLabelAlignment = 1;
    l.Mp3InfoLabelAlignment = 2;
    // Image n gets seed 1000 + 10n and Label n gets 2000 + 10n. Steps of 10 keep the four-value
    // runs apart: Image01 is 1010..1013 and Image02 is 1020..1023.
    for (int n = 1; n <= images; ++n) {
        l.Images.push_back(B(1000 + 10 * n));
        l.Labels.push_back(B(2000 + 10 * n));
    }
    // Config slots use the 3000 and 4000 ranges the same way, so no config value equals any game
    // slot value.
    for (int n = 1; n <= configs; ++n) {
        l.ConfigImages.push_back(B(3000 + 10 * n));
        l.ConfigLabels.push_back(B(4000 + 10 * n));
    }
    // The eight single controls take seeds 5010 through 5080 in list order. Of(c) is assigned to,
    // so it yields a reference to that control's field.
    int seed = 5000;
    for (Control c : {Control::PageLabel, Control::Mp3InfoLabel, Control::BackwardImage, Control::ForwardImage,
                      Control::PowerOffImage, Control::NextMp3Image, Control::ConfigBackwardImage,
                      Control::PageImage})
        l.Of(c) = B(seed += 10);
    return l;
}

} // namespace

TEST(SkinFile, Locations)
{
    TestFolder dir;
    // When nothing exists yet, paths are built under Skins/<skin>/ with the file name skin.ini.
    EXPECT_EQ(CommonFile(dir.path(), "Default"), dir.path("Skins/Default/skin.ini"));
    // Config numbers are zero-padded to two digits, so 3 becomes Config03.
    EXPECT_EQ(ConfigPage("Default", 3), "Default/PageImages/Config03");
    EXPECT_EQ(ConfigFile(dir.path(), "Default", 3), dir.path("Skins/Default/PageImages/Config03/skin.ini"));
    EXPECT_EQ(NumberedSection("Image", 7), "Image07");
    EXPECT_EQ(NumberedSection("Label", 12), "Label12");
    EXPECT_EQ(NumberedSection("ConfigImage", 3), "ConfigImage03");
    // Bounds aggregate order is Top, Left, Width, Height, while QRect takes x then y. So Top 1 and
    // Left 2 become QRect(2, 1, 3, 4), and Of converts back.
    EXPECT_EQ((Bounds{1, 2, 3, 4}).Rect(), QRect(2, 1, 3, 4));
    EXPECT_EQ(Bounds::Of(QRect(2, 1, 3, 4)), (Bounds{1, 2, 3, 4}));
    // Existing files are found without regard to case.
    dir.write("skins/default/pageimages/config03/SKIN.INI", "");
    EXPECT_EQ(ConfigFile(dir.path(), "Default", 3), dir.path("skins/default/pageimages/config03/SKIN.INI"));
    // SkinFolder also matches case-insensitively: "DEFAULT" resolves to the lower-case folder on
    // disk.
    EXPECT_EQ(SkinFolder(dir.path(), "DEFAULT"), dir.path("skins/default"));
}

TEST(SkinFile, OnlyANameOfOneFolderBelowSkinsNamesASkin)
{
    // A name may contain dots unless it is a whole "." or ".." component. An empty name is
    // rejected, and so is any absolute name or any name with either slash, a line break or a NUL.
    const std::pair<QString, bool> cases[] = {
        {"Default", true}, {"Neon 2", true}, {"..x", true}, {"x..", true}, {"C:", true},
        {"", false}, {".", false}, {"..", false}, {"../x", false}, {"x/..", false}, {"/tmp/x", false},
        {"a/b", false}, {"..\\x", false}, {"a\\b", false}, {QString("a\nb"), false},
        {QString(QChar(0)) + "x", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsSkinName(name), valid) << name.toStdString();
}

TEST(SkinFile, MissingFileReadsEveryDefault)
{
    TestFolder dir;
    // Both limits of 99 are above the defaults, so the slot counts here come from the default
    // counts 12 and 10, not from a limit.
    const Layout l = ReadLayout(dir.path("none.ini"), 99, 99);
    EXPECT_EQ(l.Width, 1024);
    EXPECT_EQ(l.Height, 768);
    EXPECT_EQ(l.NumberOfImages, 12);
    EXPECT_EQ(l.NumberOfConfigs, 10);
    EXPECT_EQ(l.Images, std::vector<Bounds>(12, Bounds{100, 100, 100, 100}));
    ASSERT_EQ(l.ConfigImages.size(), 10u);
    // Default config images step by 10 per slot: slot 1 is at 20,20 and slot 10 is at 20 + 9×10 =
    // 110.
    EXPECT_EQ(l.ConfigImages[0], (Bounds{20, 20, 50, 50}));
    EXPECT_EQ(l.ConfigImages[9], (Bounds{110, 110, 50, 50}));
    EXPECT_EQ(l.ConfigLabels[4], (Bounds{0, 0, 100, 16}));
    EXPECT_EQ(l.ConfigBackwardImage, (Bounds{0, 0, 0, 0}));
    EXPECT_EQ(l.PageImage, (Bounds{100, 100, 100, 100}));
    EXPECT_EQ(l.PageLabelAlignment, 0);
    EXPECT_EQ(l.GameLabelsAlignment, 1);
    EXPECT_EQ(l.Mp3DisplayFont, (HowUtils::Font{"Times New Roman", 14, 65535, false, false, false, false}));
    // ReadLimits and ReadConfigAnimation also fall back on a missing file: limits 12 and 10, and
    // animation off with delay 250 and kind 1.
    EXPECT_EQ(ReadLimits(dir.path("none.ini")), (Limits{12, 10}));
    EXPECT_EQ(ReadConfigAnimation(dir.path("none.ini")), (ConfigAnimation{false, 250, 1}));
}

TEST(SkinFile, PerConfigFileWithOnlyMainWindowGivesDefaultsNotTheCommonValues)
{
    TestFolder dir;
    dir.makeFolder("Skins/Default");
    // The common file holds Sample values, so any leak of them into the per-config read would
    // show.
    WriteLayout(CommonFile(dir.path(), "Default"), Sample(12, 10));
    // The per-config file names only the two counts, so every other value must come from the
    // reader's defaults.
    dir.write("Skins/Default/PageImages/Config02/skin.ini", "[MainWindow]\r\nNumberOfImages=6\r\nNumberOfConfigs=3\r\n");

    const Layout l = ReadLayout(ConfigFile(dir.path(), "Default", 2), 12, 10);
    EXPECT_EQ(l.NumberOfImages, 6);
    // A missing file gives game slots of 100,100,100,100. An existing file that lacks those
    // sections gives default-constructed Bounds and Fonts instead.
    EXPECT_EQ(l.Images, std::vector<Bounds>(6, Bounds{}));
    EXPECT_EQ(l.Labels, std::vector<Bounds>(6, Bounds{}));
    // Config slot defaults still follow the missing-file pattern: index 2 is 20 + 2×10 = 40.
    EXPECT_EQ(l.ConfigImages[2], (Bounds{40, 40, 50, 50}));
    for (const HowUtils::Font& f : {l.DisplayFont, l.ConfigDisplayFont, l.PageNoDisplayFont, l.Mp3DisplayFont})
        EXPECT_EQ(f, HowUtils::Font{});
    EXPECT_EQ(l.Width, 1024);
    EXPECT_EQ(l.GameLabelsAlignment, 1);
    EXPECT_EQ(l.PowerOffImage, Bounds{});
}

TEST(SkinFile, CountsAndLimitsOfTheReader)
{
    TestFolder dir;
    struct Case {
        const char* counts;
        int imageLimit, configLimit;
        // slotsRead and configsRead are the expected vector sizes, which are the counts capped by
        // the limits passed to ReadLayout.
        int numberOfImages, slotsRead, numberOfConfigs, configsRead;
    };
    // 268 kept in 8 bits is 268 − 256 = 12. −1 becomes 255, and the image limit 9 caps it to nine
    // slots. 150 configs stay 150, but only 10 are read. A non-numeric or empty value falls back
    // to the defaults 12 and 10, and the config limit 4 then caps the read.
    const Case cases[] = {
        {"NumberOfImages=7\r\nNumberOfConfigs=3", 12, 10, 7, 7, 3, 3},
        {"NumberOfImages=268\r\nNumberOfConfigs=1", 99, 10, 12, 12, 1, 0}, // kept in 8 bits
        {"NumberOfImages=-1\r\nNumberOfConfigs=0", 9, 10, 255, 9, 0, 0},
        {"NumberOfImages=0\r\nNumberOfConfigs=150", 12, 10, 0, 0, 150, 10},
        {"NumberOfImages=abc\r\nNumberOfConfigs=", 12, 4, 12, 12, 10, 4},
    };
    for (const Case& c : cases) {
        const QString file = dir.write("skin.ini", QByteArray("[MainWindow]\r\n") + c.counts + "\r\n");
        const Layout l = ReadLayout(file, c.imageLimit, c.configLimit);
        EXPECT_EQ(l.NumberOfImages, c.numberOfImages) << c.counts;
        // Labels are read for the same slots as Images, and ConfigLabels for the same slots as
        // ConfigImages.
        EXPECT_EQ(l.Images.size(), size_t(c.slotsRead)) << c.counts;
        EXPECT_EQ(l.Labels.size(), size_t(c.slotsRead)) << c.counts;
        EXPECT_EQ(l.NumberOfConfigs, c.numberOfConfigs) << c.counts;
        EXPECT_EQ(l.ConfigImages.size(), size_t(c.configsRead)) << c.counts;
        EXPECT_EQ(l.ConfigLabels.size(), size_t(c.configsRead)) << c.counts;
    }
}

TEST(SkinFile, LayoutRoundTrip)
{
    TestFolder dir;
    const Layout written = Sample(3, 4);
    WriteLayout(dir.path("skin.ini"), written);
    // Limits of 99 let all 3 image and 4 config slots be read back, so the comparison covers
    // everything written.
    EXPECT_EQ(ReadLayout(dir.path("skin.ini"), 99, 99), written);
}

TEST(SkinFile, EditorSaveOrder)
{
    TestFolder dir;
    const Layout l = Sample(2, 2);
    WriteLayout(dir.path("skin.ini"), l);

    // WriteLayout writes the main window first, then all four fonts. Then come image and label
    // sections interleaved per slot, the game label alignment, the config slots in the same way,
    // the config label alignment, and the single controls. PageLabel and Mp3InfoLabel carry their
    // Alignment key inside their own sections.
    QStringList expected = {"[MainWindow]", "Width=800", "Height=600", "NumberOfImages=2", "NumberOfConfigs=2"};
    expected << FontLines("DisplayFont", l.DisplayFont) << FontLines("ConfigDisplayFont", l.ConfigDisplayFont)
             << FontLines("PageNoDisplayFont", l.PageNoDisplayFont) << FontLines("Mp3DisplayFont", l.Mp3DisplayFont)
             << BoundsLines("Image01", l.Images[0]) << BoundsLines("Label01", l.Labels[0])
             << BoundsLines("Image02", l.Images[1]) << BoundsLines("Label02", l.Labels[1])
             << "[GameLabels]" << "Alignment=2"
             << BoundsLines("ConfigImage01", l.ConfigImages[0]) << BoundsLines("ConfigLabel01", l.ConfigLabels[0])
             << BoundsLines("ConfigImage02", l.ConfigImages[1]) << BoundsLines("ConfigLabel02", l.ConfigLabels[1])
             << "[ConfigLabels]" << "Alignment=0"
             << BoundsLines("PageLabel", l.PageLabel) << "Alignment=1"
             << BoundsLines("Mp3InfoLabel", l.Mp3InfoLabel) << "Alignment=2"
             << BoundsLines("BackwardImage", l.BackwardImage) << BoundsLines("ForwardImage", l.ForwardImage)
             << BoundsLines("PowerOffImage", l.PowerOffImage) << BoundsLines("NextMp3Image", l.NextMp3Image)
             << BoundsLines("ConfigBackwardImage", l.ConfigBackwardImage)
             << BoundsLines("PageImage", l.PageImage);
    EXPECT_EQ(Lines(dir.read("skin.ini")), expected);
    // The file ends with a CRLF, which Lines would hide because it trims.
    EXPECT_TRUE(dir.read("skin.ini").endsWith("\r\n"));
}

TEST(SkinFile, DefaultFileOrder)
{
    TestFolder dir;
    Layout l = Sample(2, 3);
    WriteDefaultLayout(dir.path("skin.ini"), l);

    // WriteDefaultLayout writes 1024 by 768 whatever the layout's size (800 by 600 here). It
    // writes only DisplayFont and no alignment keys, while image and config slots follow the
    // counts 2 and 3.
    QStringList expected = {"[MainWindow]", "Width=1024", "Height=768", "NumberOfImages=2", "NumberOfConfigs=3"};
    expected << FontLines("DisplayFont", l.DisplayFont)
             << BoundsLines("Image01", l.Images[0]) << BoundsLines("Label01", l.Labels[0])
             << BoundsLines("Image02", l.Images[1]) << BoundsLines("Label02", l.Labels[1])
             << BoundsLines("ConfigImage01", l.ConfigImages[0]) << BoundsLines("ConfigLabel01", l.ConfigLabels[0])
             << BoundsLines("ConfigImage02", l.ConfigImages[1]) << BoundsLines("ConfigLabel02", l.ConfigLabels[1])
             << BoundsLines("ConfigImage03", l.ConfigImages[2]) << BoundsLines("ConfigLabel03", l.ConfigLabels[2])
             << BoundsLines("PageLabel", l.PageLabel) << BoundsLines("Mp3InfoLabel", l.Mp3InfoLabel)
             << BoundsLines("BackwardImage", l.BackwardImage) << BoundsLines("ForwardImage", l.ForwardImage)
             << BoundsLines("PowerOffImage", l.PowerOffImage) << BoundsLines("NextMp3Image", l.NextMp3Image)
             << BoundsLines("ConfigBackwardImage", l.ConfigBackwardImage)
             << BoundsLines("PageImage", l.PageImage);
    EXPECT_EQ(Lines(dir.read("skin.ini")), expected);
}

TEST(SkinFile, LoweringTheImageCountKeepsTheSectionsAboveIt)
{
    TestFolder dir;
    const QString file = dir.path("skin.ini");
    const Layout twelve = Sample(12, 2);
    WriteLayout(file, twelve);
    Layout eight = Sample(8, 2);
    // Shifting Top by 7 makes the eight rewritten images differ from the twelve first written, so
    // a stale value would be caught.
    for (Bounds& b : eight.Images)
        b.Top += 7;
    WriteLayout(file, eight);

    const platform::IniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("MainWindow", "NumberOfImages", 0), 8);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(ReadImageBounds(ini, n), eight.Images[n - 1]) << n;
    // Image09..Image12 and Label09..Label12 from the first write keep their old values: writing a
    // smaller count leaves the higher-numbered sections in place.
    for (int n = 9; n <= 12; ++n) {
        EXPECT_EQ(ReadImageBounds(ini, n), twelve.Images[n - 1]) << n;
        EXPECT_EQ(ReadLabelBounds(ini, n), twelve.Labels[n - 1]) << n;
    }
}

TEST(SkinFile, WriterFailures)
{
    TestFolder dir;
    Layout l = Sample(3, 2);
    // With two labels for three images, the writer throws invalid_argument before the file is
    // created.
    l.Labels.pop_back();
    EXPECT_THROW(WriteLayout(dir.path("skin.ini"), l), std::invalid_argument);
    EXPECT_FALSE(QFileInfo::exists(dir.path("skin.ini")));

    // The NoSuchSkin folder does not exist, so the writer throws EIniFileException with a message
    // naming the file path.
    const QString missing = dir.path("NoSuchSkin/skin.ini");
    try {
        WriteLayout(missing, Sample(1, 1));
        FAIL() << "no error";
    } catch (const platform::EIniFileException& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + missing);
    }

    // A refused save leaves the file as it was.
    const QByteArray before = "[MainWindow]\r\nWidth=640\r\n";
    const QString readOnly = dir.write("ro.ini", before);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_THROW(WriteDefaultLayout(readOnly, Sample(2, 2)), platform::EIniFileException);
    EXPECT_EQ(dir.read("ro.ini"), before);
}

TEST(SkinFile, ConfigAnimationKeys)
{
    TestFolder dir;
    // Delay "x" is not a number, so the default 250 stands. Kind 7 is taken as written, with no
    // range check.
    const QString file = dir.write("skin.ini", "[ConfigAnimation]\r\nEnable=1\r\nDelay=x\r\nKind=7\r\n");
    EXPECT_EQ(ReadConfigAnimation(file), (ConfigAnimation{true, 250, 7}));
    WriteConfigAnimation(dir.path("new.ini"), {true, 400, 3});
    // WriteConfigAnimation creates the file, writes the flag as 1 and orders the keys Enable,
    // Delay, Kind.
    EXPECT_EQ(Lines(dir.read("new.ini")), (QStringList{"[ConfigAnimation]", "Enable=1", "Delay=400", "Kind=3"}));
}

TEST(SkinFile, LabelAlignmentValues)
{
    EXPECT_EQ(LabelAlignment(0), platform::taLeftJustify);
    EXPECT_EQ(LabelAlignment(1), platform::taCenter);
    EXPECT_EQ(LabelAlignment(2), platform::taRightJustify);
    // Only 0, 1 and 2 map to an alignment; any other value, negative included, gives nullopt.
    EXPECT_EQ(LabelAlignment(3), std::nullopt);
    EXPECT_EQ(LabelAlignment(-1), std::nullopt);
}

// The configuration program's "Save settings" on a skin with per-config files.
class SaveLimitsTest : public ::testing::Test {
protected:
    QString Write(const QString& relative, const QByteArray& mainWindowKeys)
    {
        // Every file starts with a [MainWindow] header followed by the given keys.
        return dir.write(relative, "[MainWindow]\r\n" + mainWindowKeys);
    }
    // ConfigFile returns Skins/Default/PageImages/ConfigNN/skin.ini even when that file does not
    // exist, which lets Config(4) be checked for absence.
    QString Config(int n) { return ConfigFile(dir.path(), "Default", n); }
    int Count(const QString& file, const char* key)
    {
        // -1 marks a missing key, since the counts written in these tests are never negative.
        return platform::IniFile(file).ReadInteger("MainWindow", key, -1);
    }

    TestFolder dir;
};

TEST_F(SaveLimitsTest, LoweredImageLimitReachesPerConfigFilesOnlyThroughTheCommonCount)
{
    const QString common = Write("Skins/Default/skin.ini", "NumberOfImages=12\r\n");
    Write("Skins/Default/PageImages/Config01/skin.ini", "NumberOfImages=12\r\n");
    Write("Skins/Default/PageImages/Config02/skin.ini", "Width=800\r\n"); // reads 10
    const QByteArray four = "NumberOfImages=4\r\n";
    Write("Skins/Default/PageImages/Config03/skin.ini", four);
    Write("Skins/Default/PageImages/Config11/skin.ini", "NumberOfImages=12\r\n"); // above the config limit

    // Limits of 6 images and 10 configs. The common count 12 exceeds 6, so it is lowered to 6, and
    // the per-config files within the config limit then get the lowered count.
    SaveLimits(dir.path(), "Default", 6, 10);
    EXPECT_EQ(Count(common, "MaxNumberOfImages"), 6);
    EXPECT_EQ(Count(common, "MaxNumberOfConfigs"), 10);
    EXPECT_EQ(Count(common, "NumberOfImages"), 6);
    // Config01's 12 is lowered to 6. Config02 had no count, so the key is added with 6.
    EXPECT_EQ(Count(Config(1), "NumberOfImages"), 6);
    EXPECT_EQ(Count(Config(2), "NumberOfImages"), 6);
    // Config03's 4 is already within the limit, so its file stays byte for byte as written.
    EXPECT_EQ(dir.read("Skins/Default/PageImages/Config03/skin.ini"), "[MainWindow]\r\n" + four);
    // Config11 is past the config limit of 10, so it is not touched, and Config04 never existed
    // and is not created.
    EXPECT_EQ(Count(Config(11), "NumberOfImages"), 12);
    EXPECT_FALSE(QFileInfo::exists(Config(4)));
    // The config count (read default 10) was within its limit: no key is added.
    EXPECT_EQ(Count(common, "NumberOfConfigs"), -1);
}

TEST_F(SaveLimitsTest, CommonCountWithinTheLimitLeavesPerConfigFilesAlone)
{
    const QString common = Write("Skins/Default/skin.ini", "NumberOfImages=6\r\nNumberOfConfigs=8\r\n");
    Write("Skins/Default/PageImages/Config01/skin.ini", "NumberOfImages=12\r\nNumberOfConfigs=12\r\n");
    // The common counts 6 and 8 equal the limits, so the per-config counts of 12 stay even though
    // they exceed the limits.
    SaveLimits(dir.path(), "Default", 6, 8);
    EXPECT_EQ(Count(Config(1), "NumberOfImages"), 12);
    EXPECT_EQ(Count(Config(1), "NumberOfConfigs"), 12);
    // Raising a limit never raises a count.
    SaveLimits(dir.path(), "Default", 20, 30);
    EXPECT_EQ(Count(common, "NumberOfImages"), 6);
    EXPECT_EQ(Count(common, "NumberOfConfigs"), 8);
}

TEST_F(SaveLimitsTest, LoweredConfigLimit)
{
    const QString common = Write("Skins/Default/skin.ini", "NumberOfConfigs=12\r\n");
    Write("Skins/Default/PageImages/Config01/skin.ini", "NumberOfConfigs=12\r\n");
    Write("Skins/Default/PageImages/Config08/skin.ini", "NumberOfImages=3\r\n"); // reads 10 configs
    Write("Skins/Default/PageImages/Config09/skin.ini", "NumberOfConfigs=12\r\n");
    // Config limit 8: the common count drops from 12 to 8. Config01 (12) and Config08 (no key)
    // both get 8, and Config09 is past the limit and keeps 12.
    SaveLimits(dir.path(), "Default", 12, 8);
    EXPECT_EQ(Count(common, "NumberOfConfigs"), 8);
    EXPECT_EQ(Count(Config(1), "NumberOfConfigs"), 8);
    EXPECT_EQ(Count(Config(8), "NumberOfConfigs"), 8);
    EXPECT_EQ(Count(Config(9), "NumberOfConfigs"), 12);
    // The common image count (read default 12) was within the limit of 12.
    EXPECT_EQ(Count(common, "NumberOfImages"), -1);
}

TEST_F(SaveLimitsTest, MissingSkinFolderStopsAtTheFirstKey)
{
    try {
        // The first write goes to Skins/Nope/skin.ini, whose folder is missing, so the exception
        // names that path.
        SaveLimits(dir.path(), "Nope", 6, 8);
        FAIL() << "no error";
    } catch (const platform::EIniFileException& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + dir.path("Skins/Nope/skin.ini"));
    }
}
