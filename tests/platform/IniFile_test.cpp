// The INI rules every file of both programs relies on.
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::IniFile;
using testsupport::TestFolder;

// Checks the INI reader and writer. On the reading side it covers integers in decimal, 0x and $
// hex, case-blind sections and keys where the first one wins, and trimmed, unquoted values cut to
// a fixed length. On the writing side it checks that only the touched lines change and every other
// byte, line end and spelling is kept. A write starts from the file on disk and replaces it whole
// through a temporary file in the same folder. That write keeps the file mode, clears stale
// temporaries and throws instead of replacing a file that exists but could not be read.
// BeginUpdate and EndUpdate keep a run of writes in memory, where reads already see them, and put
// the file on disk in one step at the end.
TEST(IniFile, IntegerTable)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Decimal overflow fails ("2147483648" is one past the int maximum), but hex wraps as a 32-bit
    // pattern, so "$FFFFFFFF" gives -1. A sign may stand before "$" ("-$10" is -16), leading zeros
    // stay decimal ("007" is 7), and an empty number, a bare prefix or any trailing character
    // fails.
    const Case cases[] = {
        {"10", 10}, {"-5", -5}, {"+7", 7}, {"0x0A", 10}, {"0X0a", 10}, {"$FF", 255}, {"-$10", -16},
        {"$FFFFFFFF", -1}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"ten", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt},
        {"$", std::nullopt}, {"1.5", std::nullopt}, {"12abc", std::nullopt}, {"0x1G", std::nullopt},
        {"007", 7},
    };
    // Streaming the text names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(IniFile::ParseInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(IniFile, IntegersAndFlagsFromFile)
{
    TestFolder dir;
    // The lines end in CRLF, so the value parsing below must not see the CR.
    IniFile ini(dir.write("a.ini", "[Options]\r\nDelay=0x0A\r\nWord=ten\r\nQuoted='12'\r\n"
                                   "Two=2\r\nMinus=-1\r\nYes=yes\r\nZero=0\r\nEmpty=\r\n"));
    EXPECT_EQ(ini.ReadInteger("Options", "Delay", 5), 10);
    EXPECT_EQ(ini.ReadInteger("Options", "Word", 5), 5);
    // The single quotes are stripped before parsing, so '12' reads as 12.
    EXPECT_EQ(ini.ReadInteger("Options", "Quoted", 5), 12);
    // An empty value is no number and gives the default, not zero.
    EXPECT_EQ(ini.ReadInteger("Options", "Empty", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Options", "Missing", 5), 5);
    // Any nonzero integer counts as true, so 2 and, on the next line, -1 both read true.
    EXPECT_TRUE(ini.ReadBool("Options", "Two", false));
    EXPECT_TRUE(ini.ReadBool("Options", "Minus", false));
    // "yes" is not an integer, so ReadBool returns whichever default it is given, as the next line
    // shows.
    EXPECT_TRUE(ini.ReadBool("Options", "Yes", true));
    EXPECT_FALSE(ini.ReadBool("Options", "Yes", false));
    EXPECT_FALSE(ini.ReadBool("Options", "Zero", true));
}

TEST(IniFile, ReadingRules)
{
    TestFolder dir;
    // A UTF-8 byte order mark opens the text. There is also an indented comment, a section name
    // padded inside its brackets, and a second key spelt "name" that repeats "Name" in another
    // case.
    const QByteArray text = "\xEF\xBB\xBF"
                            "  ; a comment line\n"
                            "[ main ]\n"
                            "  Name =  Some Value  \n"
                            "name=second wins never\n"
                            "Empty=\n"
                            "Quoted=\"with \"quotes\" inside\"\n"
                            "Single='x'\n"
                            "Mixed='x\"\n"
                            "no equals sign here\n"
                            "Eq=a=b\n"
                            "Latin=caf\xE9\n"
                            "Utf8=caf\xC3\xA9\n"
                            "[Br]acket]\n"
                            "K=v\n"
                            "[MAIN]\n"
                            "Other=from the second section\n";
    IniFile ini(dir.write("a.ini", text));
    // Section and key match regardless of case and padding, and the value is trimmed on both
    // sides. The later "name" line does not replace the first.
    EXPECT_EQ(ini.ReadString("Main", "NAME", "def"), "Some Value");
    EXPECT_EQ(ini.ReadString("main", "Empty", "def"), "");
    // Only one pair of outer double quotes is removed; the quotes inside stay.
    EXPECT_EQ(ini.ReadString("main", "Quoted", "def"), "with \"quotes\" inside");
    EXPECT_EQ(ini.ReadString("main", "Single", "def"), "x");
    // A single quote opening and a double quote closing are no pair, so both stay.
    EXPECT_EQ(ini.ReadString("main", "Mixed", "def"), "'x\"");
    // A line without '=' defines no key, even though its whole text is given as the key.
    EXPECT_EQ(ini.ReadString("main", "no equals sign here", "def"), "def");
    // The key ends at the first '=', so the rest of the line, "a=b", is the value.
    EXPECT_EQ(ini.ReadString("main", "Eq", "def"), "a=b");
    // The lone 0xE9 byte is not valid UTF-8 and reads as Latin-1, giving the same text as the
    // UTF-8 line below.
    EXPECT_EQ(ini.ReadString("main", "Latin", "def"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(ini.ReadString("main", "Utf8", "def"), QString::fromUtf8("caf\xC3\xA9"));
    // The inner ']' belongs to the name, which runs to the bracket that closes the line.
    EXPECT_EQ(ini.ReadString("Br]acket", "K", "def"), "v");
    // Only the first of two sections with one name counts.
    EXPECT_EQ(ini.ReadString("main", "Other", "def"), "def");
    // The keys come from the first matching section in file order, spelled as in the file. The
    // repeated "name" and the line without '=' are not listed, and neither is "Other" from the
    // later [MAIN].
    EXPECT_EQ(ini.ReadSection("MAIN"),
              QStringList({"Name", "Empty", "Quoted", "Single", "Mixed", "Eq", "Latin", "Utf8"}));
}

TEST(IniFile, LongValuesAreCut)
{
    TestFolder dir;
    IniFile ini(dir.write("a.ini", "[S]\nK=" + QByteArray(3000, 'x') + "\n"));
    // 3000 characters are written and 2047 are read back.
    EXPECT_EQ(ini.ReadString("S", "K", "").size(), 2047);
}

TEST(IniFile, MissingFileReadsDefaultsAndIsNotCreated)
{
    TestFolder dir;
    IniFile ini(dir.path("missing.ini"));
    EXPECT_EQ(ini.ReadString("S", "K", "def"), "def");
    EXPECT_EQ(ini.ReadInteger("S", "K", 3), 3);
    EXPECT_FALSE(ini.SectionExists("S"));
    // Reading a missing file never creates it.
    EXPECT_FALSE(QFile::exists(dir.path("missing.ini")));
}

TEST(IniFile, WriteKeepsEveryUntouchedByte)
{
    TestFolder dir;
    // The text mixes LF and CRLF, pads one key and value, holds a foreign line and a tab-indented
    // key, and ends without a newline.
    const QByteArray before = "; written by hand\n"
                              "[Options]\r\n"
                              "  HideMouse = 0   \r\n"
                              "foreign line without equals\n"
                              "\tPlayMode=1\r\n"
                              "\r\n"
                              "[Other]\n"
                              "x = 'quoted'\n"
                              "last=no newline";
    const QString file = dir.write("Kalvo.ini", before);
    IniFile ini(file);
    // The key is given in another case, yet the file's spelling "HideMouse" is kept. Only that
    // line is rewritten, losing its padding but keeping its CRLF.
    ini.WriteString("options", "hidemouse", "1");
    // A new key goes after the section's last key line, ahead of the blank line, and ends in CRLF.
    ini.WriteInteger("Options", "NewKey", 42);
    // A section not in the file is appended at the end.
    ini.WriteString("Fresh", "A", "b");
    // The unterminated last line is rewritten with the file's spelling "last" and gains a CRLF, so
    // the [Fresh] section that follows starts on its own line.
    ini.WriteString("other", "Last", "yes");
    const QByteArray expected = "; written by hand\n"
                                "[Options]\r\n"
                                "HideMouse=1\r\n"
                                "foreign line without equals\n"
                                "\tPlayMode=1\r\n"
                                "NewKey=42\r\n"
                                "\r\n"
                                "[Other]\n"
                                "x = 'quoted'\n"
                                "last=yes\r\n"
                                "[Fresh]\r\n"
                                "A=b\r\n";
    EXPECT_EQ(dir.read("Kalvo.ini"), expected);
    // A new instance reads the key back from disk, again without regard to case.
    EXPECT_EQ(IniFile(file).ReadInteger("OPTIONS", "newkey", 0), 42);
}

TEST(IniFile, WriteCreatesMissingFileWithCrlf)
{
    TestFolder dir;
    IniFile ini(dir.path("new.ini"));
    ini.WriteString("Game", "DisplayName", "Pac");
    ini.WriteBool("Game", "Wait", true);
    // A new file gets CRLF line ends, and true is stored as 1.
    EXPECT_EQ(dir.read("new.ini"), "[Game]\r\nDisplayName=Pac\r\nWait=1\r\n");
}

TEST(IniFile, LineBreaksInAValueCannotMakeKeys)
{
    TestFolder dir;
    IniFile ini(dir.path("a.ini"));
    ini.WriteString("Game", "DisplayName", "x\n[Options]\r\nHideMouse=1");
    EXPECT_FALSE(IniFile(dir.path("a.ini")).SectionExists("Options"));
    // Each CR and each LF becomes one space, so "\r\n" turns into two spaces and the text stays
    // one value in [Game].
    EXPECT_EQ(IniFile(dir.path("a.ini")).ReadString("Game", "DisplayName", ""), "x [Options]  HideMouse=1");
}

TEST(IniFile, ValuesAReaderWouldChangeAreQuotedAndReadBackUnchanged)
{
    TestFolder dir;
    // Leading or trailing whitespace, or quotes at both ends, would be trimmed or stripped by the
    // reader, so such values are stored inside double quotes. For example, "q" in quotes is stored
    // as ""q"" and loses one pair on reading. Values like "a b", a lone '"' or 'a"' are stored
    // bare.
    const std::pair<QString, QByteArray> cases[] = {
        {" %-a %t", "\" %-a %t\""}, {"x ", "\"x \""}, {"\tx", "\"\tx\""}, {"   ", "\"   \""},
        {"\"q\"", "\"\"q\"\""}, {"'q'", "\"'q'\""}, {"a b", "a b"}, {"\"", "\""}, {"a\"", "a\""},
        {"", ""},
    };
    for (const auto& [value, stored] : cases) {
        IniFile ini(dir.path("q.ini"));
        ini.WriteString("S", "K", value);
        EXPECT_EQ(dir.read("q.ini"), "[S]\r\nK=" + stored + "\r\n") << value.toStdString();
        EXPECT_EQ(IniFile(dir.path("q.ini")).ReadString("S", "K", "default"), value) << value.toStdString();
        // Removing the file lets each case start from a new one.
        QFile::remove(dir.path("q.ini"));
    }
}

TEST(IniFile, OnlyARegularFileIsRead)
{
    TestFolder dir;
    // The symbolic link points to a device, not to a regular file.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.path("Kalvo.ini")));
    const IniFile ini(dir.path("Kalvo.ini"));
    // The device is not read, so the defaults come back.
    EXPECT_EQ(ini.ReadString("Options", "SelectedSkin", "Default"), "Default");
    EXPECT_FALSE(ini.SectionExists("Options"));
}

// A file that exists but cannot be read reads as empty; writing the keys of one section into that
// empty text and replacing the file with it would lose everything else the file held.
TEST(IniFile, AFileThatCannotBeReadIsNeverReplaced)
{
    TestFolder dir;
    const QString file = dir.write("Kalvo.ini", "[Options]\r\nSelectedSkin=Neon\r\n");
    // Growing the file past kMaxIniFileSize makes it unreadable while its text stays on disk.
    ASSERT_TRUE(QFile::resize(file, platform::Files::kMaxIniFileSize + 1));
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("Options", "SelectedSkin", "Default"), "Default");
    // The write throws instead of putting one section's keys in place of the whole file.
    EXPECT_THROW(ini.WriteString("Options", "HideMouse", "1"), platform::EIniFileException);
    ini.BeginUpdate();
    ini.WriteString("Options", "HideMouse", "1");
    // In a run, the refusal comes at EndUpdate, where the file would be replaced.
    EXPECT_THROW(ini.EndUpdate(), platform::EIniFileException);
    // The size and the start of the text show the file was left alone.
    EXPECT_EQ(QFileInfo(file).size(), platform::Files::kMaxIniFileSize + 1);
    EXPECT_TRUE(dir.read("Kalvo.ini").startsWith("[Options]\r\nSelectedSkin=Neon\r\n"));

    // Without read permission (root reads every file, so only other users see this).
    if (::geteuid() != 0) {
        const QString locked = dir.write("Game.ini", "[Game]\r\nProgram=/games/pac\r\n");
        // Mode 0200 leaves the file writable but not readable.
        ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0200), 0);
        EXPECT_THROW(IniFile(locked).WriteString("Game", "Image", "x.png"), platform::EIniFileException);
        // Read permission is restored so the test can check the bytes.
        ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0600), 0);
        EXPECT_EQ(dir.read("Game.ini"), "[Game]\r\nProgram=/games/pac\r\n");
    }
}

TEST(IniFile, StaleTemporaryFilesOfTheFolderGoAtItsFirstWrite)
{
    TestFolder dir;
    // Left by writers killed mid-write (of any file of the folder, named as earlier writers named
    // them or as writers do now), one still held by a live writer, and files that only look alike.
    for (const char* name : { "a.ini.tmp-AbC123", "a.ini.tmp-Held00", "a.ini.tmp-toolong1", "a.ini.backup",
             "a.ini.AbC123", "b.ini.tmp-XyZ789", ".kalvo-tmp-Qw3rty", ".kalvo-tmp-short", ".tmp-AbC123" })
        dir.write(name, "partial");
    // An exclusive flock stands for a writer that is still alive; the temporary file it holds is
    // kept.
    const int held = ::open(QFile::encodeName(dir.path("a.ini.tmp-Held00")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A write of a.ini cleans the whole folder, so b.ini's leftover goes too.
    IniFile(dir.path("a.ini")).WriteString("S", "K", "1");
    ::close(held);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // Only unlocked names that end in ".tmp-" or ".kalvo-tmp-" plus six characters, with some name
    // before ".tmp-", were removed. The seven- and five-character suffixes, the bare ".tmp-" name
    // and the look-alikes stay.
    EXPECT_EQ(left,
        QStringList({ ".kalvo-tmp-short", ".tmp-AbC123", "a.ini", "a.ini.AbC123", "a.ini.backup",
            "a.ini.tmp-Held00", "a.ini.tmp-toolong1" }));
}

TEST(IniFile, RefusedWritesRaiseTheMessageAndKeepEarlierKeys)
{
    TestFolder dir;
    const QString file = dir.path("Kalvo.ini");
    IniFile ini(file);
    ini.WriteString("Options", "First", "1");
    // Mode 0444 makes the next replace fail after a first write has succeeded.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    try {
        ini.WriteString("Options", "Second", "2");
        FAIL() << "a read-only file was written";
    } catch (const platform::EIniFileException& e) {
        // The message names the path the write was refused for.
        EXPECT_EQ(e.message(), "Unable to write to " + file);
    }
    // The refused write leaves the key of the earlier write untouched.
    EXPECT_EQ(dir.read("Kalvo.ini"), "[Options]\r\nFirst=1\r\n");
    EXPECT_EQ(IniFile(file).ReadString("Options", "First", ""), "1");

    const QString inMissingFolder = dir.path("no/such/folder/x.ini");
    EXPECT_THROW(IniFile(inMissingFolder).WriteString("S", "K", "v"), platform::EIniFileException);
    // The write does not create the missing folders.
    EXPECT_FALSE(QFile::exists(dir.path("no")));
}

TEST(IniFile, WriteKeepsTheFileModeAndLeavesNoTemporaryFile)
{
    TestFolder dir;
    const QString file = dir.write("a.ini", "[S]\r\nK=1\r\n");
    // Mode 0640 differs from what a new file would get, so keeping it is visible.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    IniFile(file).WriteString("S", "K", "2");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The only file left is the target itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.ini"}));
}

TEST(IniFile, WriteStartsFromTheFileOnDisk)
{
    TestFolder dir;
    const QString file = dir.path("a.ini");
    IniFile first(file);
    // This read comes before the other writer writes, so "none" is returned.
    EXPECT_EQ(first.ReadString("S", "A", "none"), "none");
    IniFile(file).WriteString("S", "A", "from another writer");
    // The write starts from the file on disk, so the other writer's key A survives.
    first.WriteString("S", "B", "mine");
    EXPECT_EQ(IniFile(file).ReadString("S", "A", ""), "from another writer");
    EXPECT_EQ(first.ReadString("S", "B", ""), "mine");
}

TEST(IniFile, UpdateRunLandsInOneStepWithTheSameBytesAsSingleWrites)
{
    TestFolder dir;
    // The text has a byte order mark, two [A] sections, a comment, blank lines and a last line
    // without a newline.
    const QByteArray start = "\xEF\xBB\xBF[A]\r\nk1=1\r\n\r\n; note\r\n[b]\r\nx=1\r\n[A]\r\nk1=dup\r\n\r\n[Last]\r\nz=0";
    const QString single = dir.write("single.ini", start);
    const QString batched = dir.write("batched.ini", start);
    struct W {
        const char *section, *key, *value;
    };
    // The writes change a key's case, add keys mid-file and after the unterminated last line, and
    // create a section twice in different cases. They also use odd keys containing '=' and '['.
    const W writes[] = {
        {"A", "K1", "2"},        {"A", "k2", "new in the middle"}, {"Last", "z", "1"},  {"Last", "y", "at end"},
        {"New", "a", "1"},       {"new", "B", "2"},               {"b", "x", "3"},     {"Other", "a=b", "odd key"},
        {"Other", "[k", "odd"},  {"Other", "plain", "p"},         {"A", "k3", "last"}, {"Fresh", "k", "v"},
    };
    IniFile one(single);
    IniFile run(batched);
    run.BeginUpdate();
    for (const W& w : writes) {
        one.WriteString(w.section, w.key, w.value);
        run.WriteString(w.section, w.key, w.value);
        // During the run the disk keeps the starting bytes.
        EXPECT_EQ(dir.read("batched.ini"), start) << "nothing lands before the end";
        for (const W& r : writes)
            EXPECT_EQ(run.ReadString(r.section, r.key, "-"), one.ReadString(r.section, r.key, "-")) << r.key;
        EXPECT_EQ(run.ReadSection(w.section), one.ReadSection(w.section));
    }
    run.EndUpdate();
    // One replace at EndUpdate gives the same bytes as twelve single writes.
    EXPECT_EQ(dir.read("batched.ini"), dir.read("single.ini"));

    // A refused run leaves the file as it was.
    ASSERT_EQ(::chmod(QFile::encodeName(batched).constData(), 0444), 0);
    const QByteArray before = dir.read("batched.ini");
    IniFile refused(batched);
    refused.BeginUpdate();
    refused.WriteString("A", "k1", "9");
    EXPECT_THROW(refused.EndUpdate(), platform::EIniFileException);
    // The refused run leaves the earlier bytes on disk.
    EXPECT_EQ(dir.read("batched.ini"), before);
}
