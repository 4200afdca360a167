// The settings file: the key table, each program's reading, the fresh file's order, config folders.
#include "shared/SettingsFile.h"
#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace SettingsFile;
using testsupport::TestFolder;

namespace {

QStringList KeyLines(const QByteArray& file)
{
    QStringList keys;
    for (const QByteArray& line : file.split('\n'))
        if (line.contains('='))
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    return keys;
}

} // namespace

TEST(SettingsFile, TableHoldsEveryKeyOnce)
{
    // 101 pointers, all non-null and all distinct, mean the write order names each of the 101 keys
    // exactly once.
    EXPECT_EQ(Keys().size(), 101u);
    EXPECT_EQ(WriteOrder().size(), 101u);
    QSet<const OptionKey*> seen;
    for (const OptionKey* k : WriteOrder()) {
        ASSERT_NE(k, nullptr);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 101);
    int mainWindow = 0;
    for (const OptionKey& k : Keys())
        mainWindow += k.frontEndReader == FrontEndReader::MainWindow;
    // SelectedSkin and 62 more keys; the attract window reads five of its own.
    EXPECT_EQ(mainWindow, 63);
}

TEST(SettingsFile, FreshSaveWritesEveryKeyOnceInOrder)
{
    TestFolder dir;
    // FileName places Kalvo.ini in the given folder.
    const QString file = FileName(dir.path());
    Write(file, ConfigurationDefaults());
    const QByteArray bytes = dir.read("Kalvo.ini");
    ASSERT_TRUE(bytes.startsWith("[Options]\r\nHideMouse=0\r\nHideTaskbar=1\r\n"));
    QStringList expected;
    for (const OptionKey* k : WriteOrder())
        expected << k->name;
    // Every key line of the fresh file appears in the write order, with none skipped or repeated.
    EXPECT_EQ(KeyLines(bytes), expected);
    EXPECT_TRUE(bytes.contains("\r\nConfigForwardKey=33\r\nConfigBackwardKey=34\r\nNextSongKey=46\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nStartProgram=C:\\Windows\\System32\\osk.exe\r\n"));
    EXPECT_TRUE(bytes.endsWith("AttractImageFolder=\r\n"));
    // Reading the file back gives exactly the defaults that were written.
    EXPECT_EQ(ReadConfiguration(file), ConfigurationDefaults());
}

TEST(SettingsFile, ProgramsDifferWithoutAFileAndAgreeAfterASave)
{
    TestFolder dir;
    const QString file = FileName(dir.path());
    Options front;
    ReadFrontEnd(file, false, front);
    const Options conf = ReadConfiguration(file);
    EXPECT_TRUE(front.HideLabels);
    EXPECT_TRUE(front.HideConfigLabels);
    EXPECT_EQ(front.FrameThickness, 5);
    EXPECT_FALSE(front.AutoResize);
    EXPECT_FALSE(conf.HideLabels);
    EXPECT_FALSE(conf.HideConfigLabels);
    EXPECT_EQ(conf.FrameThickness, 3);
    EXPECT_TRUE(conf.AutoResize);
    // The two programs start from different defaults when there is no file, and neither read
    // creates the file.
    EXPECT_FALSE(QFile::exists(file));

    // Once the configuration program's values are saved, the front end reads those same values.
    Write(file, conf);
    Options after;
    ReadFrontEnd(file, false, after);
    EXPECT_FALSE(after.HideLabels);
    EXPECT_EQ(after.FrameThickness, 3);
    EXPECT_TRUE(after.AutoResize);
}

TEST(SettingsFile, FrontEndReading)
{
    TestFolder dir;
    const QString file = dir.write("Kalvo.ini", "[Options]\r\nSelectedSkin=Neon\r\nPoweroffDelay=0x0A\r\n"
                                                "QuitKey=ten\r\nPoweroffPincode=00123\r\nHideMouse=2\r\n"
                                                "EnableScreensaverCheck=0\r\nScreenSaverCheck=9\r\n"
                                                "AttractIdleTime=60\r\nAttractDisplayMode=2\r\n");
    Options o;
    ReadFrontEnd(file, false, o);
    EXPECT_EQ(o.SelectedSkin, "Neon");
    // A 0x prefix is read as hexadecimal, so 0x0A gives 10. An unreadable QuitKey keeps its
    // default, 27.
    EXPECT_EQ(o.PoweroffDelay, 10);
    EXPECT_EQ(o.QuitKey, 27);
    EXPECT_EQ(o.PoweroffPincode, "123"); // an integer: leading zeros carry no meaning
    // Any nonzero value, here 2, counts as true.
    EXPECT_TRUE(o.HideMouse);
    EXPECT_EQ(o.ScreenSaverCheck, 0); // not read while the check is off
    EXPECT_EQ(o.AttractIdleTime, 60);
    EXPECT_EQ(o.AttractDisplayMode, 0); // the attract window's key
    ReadFrontEndAttract(file, o);
    EXPECT_EQ(o.AttractDisplayMode, 2);
    // ReadFrontEndAttract fills the attract window's keys, and a key absent from the file, such as
    // AttractImageChangeInterval, gets its default, 10.
    EXPECT_EQ(o.AttractImageChangeInterval, 10);

    // The configuration program keeps the PIN as the stored digits.
    EXPECT_EQ(ReadConfiguration(file).PoweroffPincode, "00123");
}

TEST(SettingsFile, EmptyPinIsTheDefaultForTheFrontEnd)
{
    TestFolder dir;
    const QString file = dir.write("Kalvo.ini", "[Options]\r\nPoweroffPincode=\r\n");
    Options o;
    ReadFrontEnd(file, false, o);
    // An empty PIN is replaced by the front end's default rather than kept empty.
    EXPECT_EQ(o.PoweroffPincode, "5860");
}

TEST(SettingsFile, SelectedSkinThatNamesNoSkinReadsAsTheDefault)
{
    TestFolder dir;
    // Each value either climbs out of the skins folder or contains a separator, so each must fall
    // back on Default in both modes and in the configuration program.
    for (const char* value : {"../x", "/tmp/x", "a/b", "..", "..\\..\\x"}) {
        const QString file = dir.write("Kalvo.ini", QByteArray("[Options]\r\nSelectedSkin=") + value + "\r\n");
        for (const bool skinMode : {false, true}) {
            Options o;
            ReadFrontEnd(file, skinMode, o);
            EXPECT_EQ(o.SelectedSkin, "Default") << value;
        }
        EXPECT_EQ(ReadConfiguration(file).SelectedSkin, "Default") << value;
    }
}

TEST(SettingsFile, ListValuesOutsideTheirListsAreTheConfigurationDefault)
{
    TestFolder dir;
    const QString file = dir.write("Kalvo.ini", "[Options]\r\nHotkey=50\r\nScreenShotFileFormat=5\r\nPlayMode=7\r\n"
                                                "AttractDisplayMode=-3\r\nAttractGetImagesFrom=9\r\nStartHotkey=-1\r\n"
                                                "KillHotkey=0x0B\r\nPreHotkey=12\r\n");
    const Options conf = ReadConfiguration(file);
    // Each list value outside its list gives that list's default: Hotkey 50 becomes 7, StartHotkey
    // -1 becomes 9 and PreHotkey 12 becomes 7.
    EXPECT_EQ(conf.Hotkey, 7);
    EXPECT_EQ(conf.ScreenShotFileFormat, 0);
    EXPECT_EQ(conf.PlayMode, 0);
    EXPECT_EQ(conf.AttractDisplayMode, 0);
    EXPECT_EQ(conf.AttractGetImagesFrom, 0);
    EXPECT_EQ(conf.StartHotkey, 9);
    // 0x0B is 11, the last index of a list whose size is 12, so 12 is out of range while 11 is
    // kept.
    EXPECT_EQ(conf.KillHotkey, 11); // F12, the last entry
    EXPECT_EQ(conf.PreHotkey, 7);

    // The front end keeps its own meaning for them: any PlayMode but 0 plays at random.
    Options front;
    ReadFrontEnd(file, false, front);
    ReadFrontEndAttract(file, front);
    EXPECT_EQ(front.PlayMode, 7);
    EXPECT_EQ(front.ScreenShotFileFormat, 5);
    EXPECT_EQ(front.AttractDisplayMode, -3);

    // A list without a choice is saved as its default, never as -1.
    Options none = ConfigurationDefaults();
    none.PlayMode = -1;
    none.Hotkey = -1;
    Write(file, none);
    // The ini file is read directly, so the check sees the stored text and not a value corrected
    // on reading.
    EXPECT_EQ(platform::IniFile(file).ReadString("Options", "PlayMode", "?"), "0");
    EXPECT_EQ(platform::IniFile(file).ReadString("Options", "Hotkey", "?"), "7");
}

TEST(SettingsFile, QuotedMaskWithBlanksSurvivesASave)
{
    TestFolder dir;
    const QString file = dir.write("Kalvo.ini", "[Options]\r\nMp3InfoLabelMask=\" %-a %t\"\r\n");
    // The quotes keep the leading blank when the value is read.
    Options o = ReadConfiguration(file);
    ASSERT_EQ(o.Mp3InfoLabelMask, " %-a %t");
    Write(file, o);
    // Write must store the mask so that its leading blank survives, for both readers.
    EXPECT_EQ(ReadConfiguration(file).Mp3InfoLabelMask, " %-a %t");
    Options front;
    ReadFrontEnd(file, false, front);
    EXPECT_EQ(front.Mp3InfoLabelMask, " %-a %t");
}

TEST(SettingsFile, SkinModeReadsOnlyTheSkin)
{
    TestFolder dir;
    const QString file = dir.write("Kalvo.ini", "[Options]\r\nSelectedSkin=Neon\r\nHideMouse=1\r\n");
    Options o;
    ReadFrontEnd(file, true, o);
    Options expected;
    expected.SelectedSkin = "Neon";
    // HideMouse=1 in the file is ignored: in skin mode only SelectedSkin is read, and everything
    // else matches a default-constructed Options.
    EXPECT_EQ(o, expected); // every other option keeps its initial value, not the default
}

TEST(SettingsFile, ConfigFoldersAndDisplayNames)
{
    TestFolder dir;
    const std::pair<int, const char*> cases[] = {{1, "Config01"}, {7, "Config07"}, {12, "Config12"}, {100, "Config100"}};
    for (const auto& [n, name] : cases) {
        EXPECT_EQ(ConfigName(n), name);
        // Numbers are padded to two digits and kept whole from 100, under a folder named Config.
        EXPECT_EQ(ConfigFolder(dir.path(), n), dir.path("Config/") + name);
    }
    dir.makeFolder("config/config07");
    // An existing folder spelled in lower case is found and returned as it exists on disk.
    EXPECT_EQ(ConfigFolder(dir.path(), 7), dir.path("config/config07"));

    const QString file = FileName(dir.path());
    EXPECT_EQ(ReadConfigDisplayName(file, 7), "");
    WriteConfigDisplayName(file, 7, "Racing");
    EXPECT_EQ(ReadConfigDisplayName(file, 7), "Racing");
    // Display names are kept in the ConfigDisplayName section, under the key ConfigNN.
    EXPECT_EQ(platform::IniFile(file).ReadString("ConfigDisplayName", "Config07", ""), "Racing");
}

TEST(SettingsFile, RefusedSaveLeavesTheFileAsItWas)
{
    TestFolder dir;
    const QString file = dir.write("Kalvo.ini", "[Options]\r\nHideMouse=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    // A file that cannot be written makes Write throw, and the old contents stay byte for byte.
    EXPECT_THROW(Write(file, ConfigurationDefaults()), platform::EIniFileException);
    EXPECT_EQ(dir.read("Kalvo.ini"), "[Options]\r\nHideMouse=1\r\n");
}
