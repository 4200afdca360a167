// The default skin and the program folder's data files as the build lays them out: every file the
// programs look up is there and loads, the layouts fit their windows, and the install rule makes a
// complete program folder.
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QProcess>
#include <QRect>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The build tree: named by the test environment, else the folder above this test program's.
QString BuildFolder()
{
    // An empty variable counts as unset, so the fallback is the parent of the folder holding this
    // test program.
    const QString named = qEnvironmentVariable("KALVO_BINARY_DIR");
    return named.isEmpty() ? QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath() : named;
}

QString DataFolder()
{
    // The build tree's data folder is laid out like a program folder. The trailing slash lets
    // Lookup folders be appended directly.
    return BuildFolder() + "/data/";
}

QString SkinFolder()
{
    // The default skin's folder inside the data folder; every layout test reads its skin.ini files
    // from here.
    return DataFolder() + "Skins/Default/";
}

// The first match of a mask in a folder, as the picture loader takes it; empty when none.
QString FirstMatch(const QString& folder, const QString& mask)
{
    // Lists only files, so a folder named like a picture never matches. The folder is prefixed to
    // the first name to make a full path.
    const QStringList names = platform::Files::List(folder, mask, platform::Files::ListFiles);
    return names.isEmpty() ? QString() : folder + names.first();
}

// One file the programs look up: a folder relative to the program folder (empty for the folder
// itself), a wildcard mask, and its user, which only appears in failure messages.
struct Lookup {
    const char* folder; // below the program folder
    const char* mask;
    const char* who;
};

// What the two programs look up by name: the skin folder's table of the front end, the PIN pad's
// and the shutdown menu's pictures, the configuration program's preview, and the program
// folder's own files.
const Lookup kPictures[] = {
    {"Skins/Default/", "Background.*", "main window and cover form"},
    {"Skins/Default/", "Overlay.*", "main window"},
    {"Skins/Default/", "Backward.*", "page-back button"},
    {"Skins/Default/", "BackwardDown.*", "page-back press"},
    {"Skins/Default/", "Forward.*", "page-forward button"},
    {"Skins/Default/", "ForwardDown.*", "page-forward press"},
    {"Skins/Default/", "PowerOff.*", "power-off button"},
    {"Skins/Default/", "PowerOffDown.*", "power-off press"},
    {"Skins/Default/", "NextMp3.*", "next-song button"},
    {"Skins/Default/", "NextMP3Down.*", "next-song press"},
    {"Skins/Default/", "ConfigBackward.*", "config-back button"},
    {"Skins/Default/", "ConfigBackwardDown.*", "config-back press"},
    {"Skins/Default/", "1.*", "page-number picture"},
    {"Skins/Default/", "2.*", "page-number picture"},
    {"Skins/Default/", "3.*", "page-number picture"},
    {"Skins/Default/", "4.*", "page-number picture"},
    {"Skins/Default/", "5.*", "page-number picture"},
    {"Skins/Default/", "6.*", "page-number picture"},
    {"Skins/Default/", "7.*", "page-number picture"},
    {"Skins/Default/", "8.*", "page-number picture"},
    {"Skins/Default/", "9.*", "page-number picture"},
    {"Skins/Default/", "Dummy.png", "slot without a picture"},
    {"Skins/Default/", "Preview.*", "configuration program's skin preview"},
    {"Skins/Default/PincodeImages/", "Background.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "Display.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "0.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "1.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "2.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "3.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "4.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "5.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "6.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "7.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "8.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "9.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "Enter.*", "PIN pad"},
    {"Skins/Default/PincodeImages/", "0Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "1Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "2Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "3Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "4Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "5Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "6Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "7Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "8Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "9Down.*", "PIN pad press"},
    {"Skins/Default/PincodeImages/", "EnterDown.*", "PIN pad press"},
    {"Skins/Default/ShutdownImages/", "Background.*", "shutdown menu"},
    {"Skins/Default/ShutdownImages/", "Quit.*", "shutdown menu"},
    {"Skins/Default/ShutdownImages/", "Shutdown.*", "shutdown menu"},
    {"Skins/Default/ShutdownImages/", "Reboot.*", "shutdown menu"},
    {"Skins/Default/ShutdownImages/", "Standby.*", "shutdown menu"},
    {"Skins/Default/ShutdownImages/", "Hibernate.*", "shutdown menu"},
    {"", "NothingFound.png", "attract show"},
    {"", "TestImage1.png", "transition test"},
    {"", "TestImage2.png", "transition test"},
};

// Files that are only checked for being present, not loaded as pictures.
const Lookup kOtherFiles[] = {
    {"Skins/Default/", "skin.ini", "skin layout"},
    {"Skins/Default/PincodeImages/", "skin.ini", "PIN pad layout"},
    {"Skins/Default/ShutdownImages/", "skin.ini", "shutdown menu layout"},
    {"", "ExecuteableExt.txt", "folder scan"},
    {"", "ImageExt.txt", "folder scan"},
    {"", "ImageLocation.txt", "image folder box"},
};

// Sound names under the skin's Sounds folder. Each one is checked as a PCM WAVE file and again as
// installed.
const char* const kSounds[] = {"GameStart.wav", "NextPage.wav", "PrevPage.wav", "ConfigChange.wav",
                               "Pincode.wav"};

// The section is checked first so a failure names the file and section. Missing keys give Left and
// Top -1 and a zero size: an empty rectangle that ExpectApartAndInside then reports.
QRect Bounds(const platform::IniFile& ini, const QString& section)
{
    EXPECT_TRUE(ini.SectionExists(section)) << qPrintable(ini.FileName()) << " [" << qPrintable(section) << "]";
    return QRect(ini.ReadInteger(section, "Left", -1), ini.ReadInteger(section, "Top", -1),
                 ini.ReadInteger(section, "Width", 0), ini.ReadInteger(section, "Height", 0));
}

// Gives the two-digit section number the skin uses: 3 gives "03", and 12 stays "12".
QString Two(int n)
{
    return QString::number(n).rightJustified(2, '0');
}

// A control's section name, kept for failure messages, with its rectangle from the layout.
struct Placed {
    QString name;
    QRect rect;
};

// Every pair overlaps nowhere, and each lies inside the area.
void ExpectApartAndInside(const std::vector<Placed>& controls, const QRect& area)
{
    // Each pair is compared once because j starts after i, so n controls give n(n-1)/2 overlap
    // checks.
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_FALSE(controls[i].rect.isEmpty()) << qPrintable(controls[i].name);
        EXPECT_TRUE(area.contains(controls[i].rect)) << qPrintable(controls[i].name);
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].rect.intersects(controls[j].rect))
                << qPrintable(controls[i].name) << " overlaps " << qPrintable(controls[j].name);
    }
}

TEST(DefaultSkin, EveryPictureLookedUpExistsAndLoads)
{
    // Each picture must be found under the data folder and must decode. A missing one stops the
    // test at once, naming its mask and user.
    for (const Lookup& l : kPictures) {
        const QString file = FirstMatch(DataFolder() + l.folder, l.mask);
        ASSERT_FALSE(file.isEmpty()) << l.folder << l.mask << " (" << l.who << ")";
        QImageReader reader(file);
        const QImage img = reader.read();
        // The reader's error string tells why a picture failed to decode.
        EXPECT_FALSE(img.isNull()) << qPrintable(file) << ": " << qPrintable(reader.errorString());
    }
    for (const Lookup& l : kOtherFiles)
        EXPECT_FALSE(FirstMatch(DataFolder() + l.folder, l.mask).isEmpty()) << l.folder << l.mask;

    // A config button's pictures, active and inactive, for every config the skin offers.
    const platform::IniFile skin(SkinFolder() + "skin.ini");
    // Falls back to 10 config buttons when the key is missing; the layout test below expects 4.
    const int configs = skin.ReadInteger("MainWindow", "MaxNumberOfConfigs", 10);
    for (int c = 1; c <= configs; ++c)
        for (const char* state : {"active", "inactive"}) {
            const QString folder = SkinFolder() + "ConfigImages/" + state + "/";
            const QString file = FirstMatch(folder, QString::number(c) + ".*");
            ASSERT_FALSE(file.isEmpty()) << qPrintable(folder) << c;
            EXPECT_FALSE(QImage(file).isNull()) << qPrintable(file);
        }
}

TEST(DefaultSkin, SoundsArePcmWaves)
{
    // Each sound must parse as the plain 44-byte WAVE header followed directly by its samples.
    for (const char* name : kSounds) {
        QFile f(SkinFolder() + "Sounds/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray wav = f.readAll();
        // Requires at least 2000 bytes of samples after the 44-byte header, so a near-empty file
        // fails.
        ASSERT_GE(wav.size(), 44 + 2000) << name;
        EXPECT_EQ(wav.left(4), "RIFF") << name;
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ") << name;
        // The format tag at offset 20 is 1 for uncompressed PCM.
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1) << name << ": not PCM";
        // Offset 34 holds the bits per sample, which must be 16.
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16) << name;
        // The data chunk must start right at offset 36, so no other chunk sits between fmt and
        // data.
        EXPECT_EQ(wav.mid(36, 4), "data") << name;
        // The data size must cover everything after the header: a 2044-byte file declares 2000.
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44)) << name;
        // The RIFF size counts everything after its first 8 bytes: a 2044-byte file declares 2036.
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8)) << name;
    }
}

TEST(DefaultSkin, LayoutHoldsTwelveSlotsAndFourConfigsApartOnTheScreen)
{
    const platform::IniFile ini(SkinFolder() + "skin.ini");
    // The window must match the 1024x768 screen, and the slot and config counts must equal their
    // maximums.
    EXPECT_EQ(ini.ReadInteger("MainWindow", "Width", 0), 1024);
    EXPECT_EQ(ini.ReadInteger("MainWindow", "Height", 0), 768);
    EXPECT_EQ(ini.ReadInteger("MainWindow", "NumberOfImages", 0), 12);
    EXPECT_EQ(ini.ReadInteger("MainWindow", "MaxNumberOfImages", 0), 12);
    EXPECT_EQ(ini.ReadInteger("MainWindow", "NumberOfConfigs", 0), 4);
    EXPECT_EQ(ini.ReadInteger("MainWindow", "MaxNumberOfConfigs", 0), 4);

    std::vector<Placed> controls;
    // Each of the 12 slots has a picture and a label, and both must keep clear of every other
    // control.
    for (int n = 1; n <= 12; ++n) {
        controls.push_back({"Image" + Two(n), Bounds(ini, "Image" + Two(n))});
        controls.push_back({"Label" + Two(n), Bounds(ini, "Label" + Two(n))});
    }
    for (int n = 1; n <= 4; ++n) {
        // A config's label is written on its own button; it must not reach past it.
        const QRect image = Bounds(ini, "ConfigImage" + Two(n));
        EXPECT_TRUE(image.contains(Bounds(ini, "ConfigLabel" + Two(n)))) << "ConfigLabel" << n;
        // Only the button joins the overlap check, because its label lies inside it and would
        // always overlap.
        controls.push_back({"ConfigImage" + Two(n), image});
    }
    // The page, music, navigation and power controls share the screen with the slots and config
    // buttons.
    for (const char* section : {"PageLabel", "Mp3InfoLabel", "BackwardImage", "ForwardImage",
                                "PowerOffImage", "NextMp3Image", "ConfigBackwardImage", "PageImage"})
        controls.push_back({section, Bounds(ini, section)});
    // Every collected control must lie within the 1024x768 window and overlap none of the others.
    ExpectApartAndInside(controls, QRect(0, 0, 1024, 768));

    // The fonts are the ones the skin's pictures were drawn with, and they are installed.
    for (const char* section : {"DisplayFont", "ConfigDisplayFont", "PageNoDisplayFont", "Mp3DisplayFont"}) {
        const QString family = ini.ReadString(section, "Font Name", "");
        // Checked against the font families installed where the test runs; an empty name from a
        // missing key fails as well.
        EXPECT_TRUE(QFontDatabase::families().contains(family)) << section << ": " << qPrintable(family);
        // The size must be at least 9; a missing key reads 0 and fails.
        EXPECT_GE(ini.ReadInteger(section, "Font Size", 0), 9) << section;
    }
    for (const char* section : {"GameLabels", "ConfigLabels", "PageLabel", "Mp3InfoLabel"}) {
        // A missing key reads -1, so only a present value of 0, 1 or 2 passes.
        const int align = ini.ReadInteger(section, "Alignment", -1);
        EXPECT_TRUE(align >= 0 && align <= 2) << section;
    }
}

// The PIN pad and the shutdown menu: the controls lie apart inside the window, the background is
// the window's size, and its outside is exactly the colour key, so the window's outline is clean.
TEST(DefaultSkin, PadAndMenuFitTheirBackgrounds)
{
    // A window's folder under the default skin and the sections of its controls.
    struct Window {
        const char* folder;
        std::vector<const char*> controls;
    };
    const Window windows[] = {
        {"PincodeImages/", {"Pin1Image", "Pin2Image", "Pin3Image", "Pin4Image", "Pin5Image", "Pin6Image",
                            "Pin7Image", "Pin8Image", "Pin9Image", "Pin0Image", "EnterImage", "DisplayImage"}},
        {"ShutdownImages/", {"QuitImage", "ShutdownImage", "RebootImage", "StandbyImage", "HibernateImage"}},
    };
    for (const Window& w : windows) {
        const platform::IniFile ini(SkinFolder() + w.folder + "skin.ini");
        // The background's section gives the window's area; the controls are checked against it.
        const QRect area = Bounds(ini, "BackgroundImage");
        // The background must start at the window's origin.
        EXPECT_EQ(area.topLeft(), QPoint(0, 0)) << w.folder;
        std::vector<Placed> controls;
        for (const char* c : w.controls)
            controls.push_back({c, Bounds(ini, c)});
        ExpectApartAndInside(controls, area);
        if (QString(w.folder).startsWith("Pincode")) {
            // The PIN text sits exactly over the display picture.
            EXPECT_EQ(Bounds(ini, "PinLabel"), Bounds(ini, "DisplayImage"));
        }

        // Takes the first Background.* picture, as FirstMatch picks it.
        const QImage back(FirstMatch(SkinFolder() + w.folder, "Background.*"));
        ASSERT_FALSE(back.isNull()) << w.folder;
        // The picture must be exactly the window area's size.
        EXPECT_EQ(back.size(), area.size()) << w.folder;
        const QColor key(255, 0, 255);
        // All four corners must be exactly the magenta colour key.
        for (const QPoint corner : {QPoint(0, 0), QPoint(back.width() - 1, 0), QPoint(0, back.height() - 1),
                                    QPoint(back.width() - 1, back.height() - 1)})
            EXPECT_EQ(back.pixelColor(corner), key) << w.folder << " corner";
        // No smoothed pixel mixes the key into the edge: every pixel is the key or far from it.
        int mixed = 0;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QColor c = back.pixelColor(x, y);
                // A pixel counts as mixed when it is strongly red and blue with little green but
                // is not exactly the key. For example, (200, 20, 210) counts and (255, 0, 255)
                // does not.
                if (c != key && c.red() > 150 && c.blue() > 150 && c.green() < 100)
                    ++mixed;
            }
        EXPECT_EQ(mixed, 0) << w.folder;
    }
}

TEST(DefaultSkin, ListFilesHoldPatternsWithWindowsLineEnds)
{
    // Each list file must end in CRLF and hold no empty line.
    for (const char* name : {"ExecuteableExt.txt", "ImageExt.txt", "ImageLocation.txt"}) {
        QFile f(DataFolder() + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        QByteArray text = f.readAll();
        EXPECT_TRUE(text.endsWith("\r\n")) << name;
        EXPECT_FALSE(text.contains("\r\n\r\n")) << name << ": empty line";
        // replace changes text in place, so this check comes last; a line feed left after removing
        // every CRLF is a bare one.
        EXPECT_FALSE(text.replace("\r\n", "").contains('\n')) << name << ": bare line feed";
    }
    QFile exe(DataFolder() + "ExecuteableExt.txt");
    ASSERT_TRUE(exe.open(QIODevice::ReadOnly));
    // Trims the final CRLF before splitting. Each pattern may still end in a carriage return,
    // which the second trimmed() removes.
    const QList<QByteArray> patterns = exe.readAll().trimmed().split('\n');
    // The shortcut pattern is searched first, as the scan's help text describes.
    ASSERT_FALSE(patterns.isEmpty());
    EXPECT_EQ(patterns.first().trimmed(), "*.lnk");
    // The data folder must also hold a snapshots folder.
    EXPECT_TRUE(QFileInfo(DataFolder() + "snapshots").isDir());
}

TEST(DefaultSkin, InstallLaysOutAProgramFolder)
{
    // The install prefix, a folder apart from the build tree.
    testsupport::TestFolder prefix;
    QProcess cmake;
    // Installs the build into the prefix with cmake and allows up to two minutes. A failing exit
    // code prints cmake's error output.
    cmake.start("cmake", {"--install", BuildFolder(), "--prefix", prefix.path()});
    ASSERT_TRUE(cmake.waitForFinished(120000));
    ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
    const QString folder = prefix.path();
    // Both programs must land at the prefix's top level and be executable.
    for (const char* program : {"Kalvo", "Brimset"})
        EXPECT_TRUE(QFileInfo(folder + program).isExecutable()) << program;
    // The installed folder must hold every picture and other file that the data folder was checked
    // for above.
    for (const Lookup& l : kPictures)
        EXPECT_FALSE(FirstMatch(folder + l.folder, l.mask).isEmpty()) << l.folder << l.mask;
    for (const Lookup& l : kOtherFiles)
        EXPECT_FALSE(FirstMatch(folder + l.folder, l.mask).isEmpty()) << l.folder << l.mask;
    for (const char* name : kSounds)
        EXPECT_TRUE(QFile::exists(folder + "Skins/Default/Sounds/" + name)) << name;
    EXPECT_TRUE(QFileInfo(folder + "snapshots").isDir());
    // A config folder and a config page folder for each of the default skin's four configs.
    for (const char* config : {"Config01", "Config02", "Config03", "Config04"}) {
        // Each config needs a Config folder and its own page picture folder in the skin.
        EXPECT_TRUE(QFileInfo(folder + "Config/" + config).isDir()) << config;
        EXPECT_TRUE(QFileInfo(folder + "Skins/Default/PageImages/" + config).isDir()) << config;
    }
    // There are only four configs: no fifth config folder is installed.
    EXPECT_FALSE(QFileInfo::exists(folder + "Config/Config05"));
    // The generator's own marker stays in the build tree.
    EXPECT_FALSE(QFile::exists(folder + ".skingen"));
}

} // namespace
