// The shortcut reader on shortcut files written by a small writer: properties, hot keys, show
// commands, and the designed error for files that are missing, not shortcuts, cut short or hostile.
#include "config/ShortcutLink.h"

#include "config/LnkWriter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using ShortcutLink::EShortcutError;
using ShortcutLink::TShortcutLink;
using testsupport::LnkWriter;

// One temporary folder and one reader serve each test. Tests that read several files reuse the
// reader, so anything left over from an earlier read would be visible to them.
class ShortcutLinkTest : public ::testing::Test {
protected:
    // Writes the shortcut and points the reader at it.
    void Use(const QByteArray& bytes) { link.ShortcutFile = folder.write("game.lnk", bytes); }

    // The message ReadShortcut raises, or "" when it reads the shortcut.
    QString ReadError()
    {
        // Only EShortcutError is caught. Any other exception escapes and fails the test.
        try {
            link.ReadShortcut();
        } catch (const EShortcutError& e) {
            return e.message();
        }
        return QString();
    }

    // A shortcut with every property set, so a single read covers all of the reader's fields.
    static LnkWriter Doom()
    {
        LnkWriter w;
        w.idList = QByteArray::fromHex("1400" "1f50e04fd020ea3a6910a2d808002b30309d");
        w.localBasePath = "C:\\Games\\Doom\\doom.exe";
        w.name = QString::fromUtf8("Doom – the game");
        w.relativePath = "..\\Games\\Doom\\doom.exe";
        w.workingDir = "C:\\Games\\Doom";
        w.arguments = "-warp 1 1 -skill 4";
        w.iconLocation = "C:\\Games\\Doom\\doom.ico";
        w.iconIndex = 2;
        w.showCmd = 3;
        w.hotKey = 0x0644; // Ctrl+Alt+D
        return w;
    }

    testsupport::TestFolder folder;
    TShortcutLink link;
};

TEST_F(ShortcutLinkTest, ReadsEveryPropertyFromAnsiAndUnicodeShortcuts)
{
    // The same shortcut is read once with ANSI texts and once with Unicode texts and location
    // block, and both must give identical properties.
    for (const bool unicode : {false, true}) {
        LnkWriter w = Doom();
        w.unicode = unicode;
        w.unicodeLinkInfo = unicode;
        Use(w.bytes());
        ASSERT_EQ(ReadError(), "") << "unicode " << unicode;
        EXPECT_EQ(link.Target, "C:\\Games\\Doom\\doom.exe");
        EXPECT_EQ(link.WorkingDir, "C:\\Games\\Doom");
        EXPECT_EQ(link.Description, QString::fromUtf8("Doom – the game"));
        EXPECT_EQ(link.Arguments, "-warp 1 1 -skill 4");
        EXPECT_EQ(link.IconLocation, "C:\\Games\\Doom\\doom.ico");
        EXPECT_EQ(link.IconNumber, 2);
        EXPECT_EQ(link.ShowCmd(), ShortcutLink::scShowMaximized);
        // Only the key's character is returned; the modifier keys are not part of the text.
        EXPECT_EQ(link.HotKey(), "D");
    }
}

TEST_F(ShortcutLinkTest, TargetsFromLocationBlocks)
{
    // local and net are optional, and an absent one is not written at all. The target joins the
    // base path or the share with the suffix.
    struct Case {
        const char* what;
        std::optional<QString> local, net;
        QString suffix;
        bool unicodeInfo;
        QString target;
    };
    // A local base that already ends in a backslash is joined to the suffix directly, while a
    // share gets a backslash between them. With an empty suffix the share stands alone, with no
    // trailing backslash.
    const Case cases[] = {
        {"local base + suffix", "C:\\Games\\", {}, "Doom\\doom.exe", false, "C:\\Games\\Doom\\doom.exe"},
        {"network share", {}, "\\\\ARCADE\\Games", "Doom\\doom.exe", false, "\\\\ARCADE\\Games\\Doom\\doom.exe"},
        {"network share, Unicode", {}, QString::fromUtf8("\\\\ARCADE\\Spiele Ä"), "x.exe", true,
         QString::fromUtf8("\\\\ARCADE\\Spiele Ä\\x.exe")},
        {"share itself", {}, "\\\\ARCADE\\Games", "", false, "\\\\ARCADE\\Games"},
        {"both: the UNC path wins", "Z:\\Doom\\doom.exe", "\\\\ARCADE\\Games", "Doom\\doom.exe", false,
         "\\\\ARCADE\\Games\\Doom\\doom.exe"},
        {"Unicode local path", QString::fromUtf8("C:\\Jeux\\Été\\"), {}, "jeu.exe", true,
         QString::fromUtf8("C:\\Jeux\\Été\\jeu.exe")},
    };
    for (const Case& c : cases) {
        LnkWriter w;
        w.localBasePath = c.local;
        w.netName = c.net;
        w.pathSuffix = c.suffix;
        w.unicodeLinkInfo = c.unicodeInfo;
        Use(w.bytes());
        ASSERT_EQ(ReadError(), "") << c.what;
        EXPECT_EQ(link.Target, c.target) << c.what;
    }
}

TEST_F(ShortcutLinkTest, HotKeysAndShowCommandsAsStored)
{
    // Only the low byte counts and the modifier byte is ignored: 0x0641 and 0x0161 both read "A".
    // Low bytes 0x00 and 0x20 give a space.
    const std::pair<quint16, const char*> hotKeys[] = {
        {0x0000, " "}, // none
        {0x0641, "A"}, // Ctrl+Alt+A
        {0x0070, "P"}, // F1: key code 112
        {0x0161, "A"}, // Shift+numpad 1: key code 97 upper-cased
        {0x0020, " "},
    };
    for (const auto& [raw, text] : hotKeys) {
        LnkWriter w;
        w.hotKey = raw;
        Use(w.bytes());
        ASSERT_EQ(ReadError(), "");
        EXPECT_EQ(link.HotKey(), text) << "hot key " << raw;
    }
    // Only 3 and 7 map to maximized and minimized. Every other stored value, 0 and all ones
    // included, reads as normal, while RawShowCmd still returns the stored number.
    const std::pair<quint32, ShortcutLink::TShowCmd> shows[] = {
        {1, ShortcutLink::scShowNormal},    {3, ShortcutLink::scShowMaximized}, {7, ShortcutLink::scShowMinimized},
        {2, ShortcutLink::scShowNormal},    {9, ShortcutLink::scShowNormal},    {0, ShortcutLink::scShowNormal},
        {0xFFFFFFFF, ShortcutLink::scShowNormal},
    };
    for (const auto& [raw, show] : shows) {
        LnkWriter w;
        w.showCmd = raw;
        Use(w.bytes());
        ASSERT_EQ(ReadError(), "");
        EXPECT_EQ(link.ShowCmd(), show) << "show command " << raw;
        EXPECT_EQ(link.RawShowCmd(), raw);
    }
}

TEST(ShortcutLinkProperties, HotKeyAndShowCmdConversions)
{
    TShortcutLink link;
    // A reader that has read nothing reports a space as its hot key and a normal show command.
    EXPECT_EQ(link.HotKey(), " ");
    EXPECT_EQ(link.ShowCmd(), ShortcutLink::scShowNormal);

    // SetHotKey keeps only the first character, upper-cased, so "abc" becomes "A". An empty text,
    // control characters and the tab all become a space, and é is kept as it is.
    const std::pair<QString, QString> hotKeys[] = {
        {"", " "}, {"\x01", " "}, {"\t", " "}, {"abc", "A"}, {"z", "Z"}, {"7", "7"}, {"~", "~"},
        {QString::fromUtf8("é"), QString::fromUtf8("é")},
    };
    for (const auto& [in, out] : hotKeys) {
        link.SetHotKey(in);
        EXPECT_EQ(link.HotKey(), out) << in.toStdString();
    }

    const std::pair<ShortcutLink::TShowCmd, quint32> shows[] = {
        {ShortcutLink::scShowMaximized, 3}, {ShortcutLink::scShowMinimized, 7}, {ShortcutLink::scShowNormal, 9}};
    for (const auto& [show, raw] : shows) {
        link.SetShowCmd(show);
        EXPECT_EQ(link.RawShowCmd(), raw);
        EXPECT_EQ(link.ShowCmd(), show);
    }
    // A TShowCmd value outside the three named ones is also stored as 9.
    link.SetShowCmd(static_cast<ShortcutLink::TShowCmd>(5));
    EXPECT_EQ(link.RawShowCmd(), 9u);
}

TEST_F(ShortcutLinkTest, TextsLongerThanTheShellBuffersAreReadInFullAndStopAtNul)
{
    LnkWriter w;
    w.unicode = true;
    w.arguments = QString(600, u'x');
    // Text after the NUL is dropped, so the working directory reads "C:\\Games".
    w.workingDir = QString("C:\\Games") + QChar(0) + "junk";
    w.localBasePath = "C:\\" + QString(300, u'd') + "\\game.exe";
    Use(w.bytes());
    ASSERT_EQ(ReadError(), "");
    EXPECT_EQ(link.Arguments, QString(600, u'x'));
    EXPECT_EQ(link.WorkingDir, "C:\\Games");
    // "C:\\" is 3 characters, the folder name 300 and "\\game.exe" 9, giving 312.
    EXPECT_EQ(link.Target.size(), 3 + 300 + 9);
}

TEST_F(ShortcutLinkTest, WindowsAnsiTextIsDecoded)
{
    LnkWriter w;
    w.name = QString::fromUtf8("Café");
    Use(w.bytes()); // written as Latin-1 bytes: 0xE9 is "é" in Windows-1252
    ASSERT_EQ(ReadError(), "");
    EXPECT_EQ(link.Description, QString::fromUtf8("Café"));
}

TEST_F(ShortcutLinkTest, FilesThatAreNoShortcutCannotBeOpened)
{
    const QByteArray good = Doom().bytes();
    QByteArray wrongClsid = good;
    // Byte 5 lies inside the class id.
    wrongClsid[5] = 0x15;
    QByteArray wrongSize = good;
    wrongSize[0] = 0x4D;
    const std::pair<const char*, QByteArray> files[] = {
        {"empty", QByteArray()},
        {"text", "[Game]\r\nProgram=doom.exe\r\n"},
        {"header cut short", good.left(75)},
        {"wrong class id", wrongClsid},
        {"wrong header size", wrongSize},
    };
    for (const auto& [what, bytes] : files) {
        Use(bytes);
        EXPECT_EQ(ReadError(), "Unable to open link file") << what;
    }
    // A missing path and a folder give the same message as a damaged file.
    link.ShortcutFile = folder.path("missing.lnk");
    EXPECT_EQ(ReadError(), "Unable to open link file");
    link.ShortcutFile = folder.makeFolder("folder.lnk");
    EXPECT_EQ(ReadError(), "Unable to open link file");
    // A whole shortcut with a megabyte of padding behind it is no shortcut: refused unread.
    link.ShortcutFile = folder.write("padded.lnk", good);
    // One byte over 1 << 20, so the size limit is tested at its edge.
    ASSERT_TRUE(QFile::resize(link.ShortcutFile, (1 << 20) + 1));
    EXPECT_EQ(ReadError(), "Unable to open link file");
}

// A file cut short fails at the first property whose data lies beyond the cut, in reading order.
TEST_F(ShortcutLinkTest, CutShortFileNamesTheFirstUnreadableProperty)
{
    struct Case {
        const char* what;
        LnkWriter writer;
        // Cutting 6 removes the terminal block and 2 bytes of the last text, so the error names
        // that text. Example: in Doom() the icon location comes last.
        int cut; // bytes taken off the end, the terminal block's 4 included
        const char* message;
    };
    LnkWriter descriptionOnly;
    descriptionOnly.name = "A game";
    LnkWriter argumentsOnly;
    argumentsOnly.arguments = "-fullscreen";
    LnkWriter noStrings;
    noStrings.localBasePath = "C:\\doom.exe";
    LnkWriter idListOnly;
    idListOnly.idList = QByteArray(40, 'i');
    idListOnly.localBasePath = "C:\\doom.exe";
    const Case cases[] = {
        {"icon location last", Doom(), 6, "Error in getting icon data"},
        {"description only", descriptionOnly, 6, "Error in get Description"},
        {"arguments only", argumentsOnly, 6, "Error in getting Arguments"},
        {"inside the location block, no working dir", noStrings, 8, "Error in getting Target"},
        {"inside the item list", idListOnly, int(idListOnly.bytes().size()) - (0x4C + 20), "Error in getting Target"},
        {"inside the location block before the working dir", Doom(), 150, "Error in getting WorkingDir"},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = c.writer.bytes();
        Use(bytes.left(bytes.size() - c.cut));
        EXPECT_EQ(ReadError(), c.message) << c.what;
    }
}

TEST_F(ShortcutLinkTest, LocationBlockPointingOutsideItselfFailsOnTheTarget)
{
    LnkWriter w;
    w.localBasePath = "C:\\doom.exe";
    w.workingDir = "C:\\";
    const QByteArray good = w.bytes();
    const qsizetype info = 0x4C; // no item list: the location block follows the header
    // Each pair is a byte offset inside the location block and a value written there. Every one
    // makes the target unreadable, while the working directory, which is read before it, still
    // reads.
    const std::pair<int, quint32> pokes[] = {
        {16, 0xFFFFFFF0}, // local base path offset far outside
        {16, 4}, // local base path inside the block's header
        {24, 0x7FFFFFFF}, // suffix offset
        {4, 0x1000}, // header size larger than the block
        {4, 8}, // header size too small
    };
    for (const auto& [field, value] : pokes) {
        QByteArray bytes = good;
        LnkWriter::SetU32(bytes, info + field, value);
        Use(bytes);
        EXPECT_EQ(ReadError(), "Error in getting Target") << "field " << field << " = " << value;
        EXPECT_EQ(link.WorkingDir, "C:\\"); // read before the target
    }
    // A block size beyond the file leaves every later section unreachable.
    QByteArray bytes = good;
    // The block size 0x10000 moves the next section past the end of the file, so the working
    // directory, the next property read, fails.
    LnkWriter::SetU32(bytes, info, 0x10000);
    Use(bytes);
    EXPECT_EQ(ReadError(), "Error in getting WorkingDir");
}

TEST_F(ShortcutLinkTest, FailedReadLeavesNothingOfThePreviousShortcut)
{
    Use(Doom().bytes());
    ASSERT_EQ(ReadError(), "");
    ASSERT_FALSE(link.Target.isEmpty());

    // A failed open resets every property, so nothing of the Doom shortcut survives.
    link.ShortcutFile = folder.path("missing.lnk");
    EXPECT_EQ(ReadError(), "Unable to open link file");
    EXPECT_EQ(link.Target, "");
    EXPECT_EQ(link.Arguments, "");
    EXPECT_EQ(link.WorkingDir, "");
    EXPECT_EQ(link.IconNumber, 0);
    EXPECT_EQ(link.HotKey(), " ");
    EXPECT_EQ(link.ShowCmd(), ShortcutLink::scShowNormal);

    // A shortcut without some of the texts does not keep them from the one before.
    Use(Doom().bytes());
    ASSERT_EQ(ReadError(), "");
    // An empty shortcut read after a full one gives empty texts instead of keeping the earlier
    // ones.
    Use(LnkWriter().bytes());
    ASSERT_EQ(ReadError(), "");
    EXPECT_EQ(link.Target, "");
    EXPECT_EQ(link.Description, "");
}

// Every prefix and every single-byte change of a real shortcut either reads or raises the
// designed error; under the sanitizers the fuzz target goes further.
TEST_F(ShortcutLinkTest, EveryPrefixAndByteFlipReadsOrFailsCleanly)
{
    LnkWriter w = Doom();
    // Adds a share name and a Unicode location block, so the prefixes and flips also pass through
    // those parts of the reader.
    w.netName = "\\\\ARCADE\\Games";
    w.unicodeLinkInfo = true;
    const QByteArray good = w.bytes();
    for (qsizetype n = 0; n < good.size(); ++n) {
        Use(good.left(n));
        // The result is ignored. Only an exception other than EShortcutError, or a crash, fails
        // the test.
        ReadError();
    }
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray bytes = good;
        // Inverts all eight bits of one byte at a time, restoring the good bytes for each
        // position.
        bytes[i] = static_cast<char>(bytes[i] ^ 0xFF);
        Use(bytes);
        ReadError();
    }
    // Reaching this line means every damaged file was read or refused with the reader's own error.
    SUCCEED();
}

} // namespace
