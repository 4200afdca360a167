// The folder scanner: its wildcard masks, the mask list, and scans of small folder trees.
#include "frontend/SFolders.h"
#include "platform/Exception.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SFolders;

namespace {

// Returns the exception's message, or "(compiled)" when the mask builds. A message comparison then
// fails visibly when no error was raised.
QString InvalidMaskMessage(const QString& mask)
{
    try {
        TMask m(mask);
    } catch (const platform::Exception& e) {
        return e.message();
    }
    return QStringLiteral("(compiled)");
}

TEST(TMask, MatchesNames)
{
    const struct {
        const char* mask;
        const char* name;
        // Matching ignores case for ASCII letters only. A reversed range such as [c-a] holds only
        // its first bound, c. The last case checks that many stars before a missing final letter
        // still end in no match.
        bool matches;
    } cases[] = {
        {"*.mp3", "Song.MP3", true},
        {"*.mp3", "a.mp3", true},
        {"*.mp3", "a.mp3.bak", false},
        {"*.mp3", "mp3", false},
        {"*.mp3", "a.mp3.mp3", true},
        {"a*?", "a", true}, // "?" after "*" is dropped
        {"a?", "a", false},
        {"a?", "ab", true},
        {"[!a]x", "bx", true},
        {"[!a]x", "ax", false},
        {"[!a]x", "Ax", false},
        {"[!a]x", "x", false},
        {"[a-c]*", "Bravo", true},
        {"[a-c]*", "delta", false},
        {"[c-a]", "c", true},
        {"[c-a]", "b", false},
        {"[c-a]", "a", false},
        {"[a-]x]", "[", true}, // "]" is the range's bound: A..] holds "["
        {"[a-]x]", "X", true},
        {"[a-]x]", "_", false},
        {"*ab", "aab", true},
        {"a*b*c", "abcbc", true},
        {"a*b*c", "abcbd", false},
        {"*", "anything at all", true},
        {"*x*", "x", true},
        {"?.mp3", "\xF0\x9F\x98\x80.mp3", true}, // one character beyond the BMP
        {"\xC3\xA9*", "\xC3\x89t\xC3\xA9", false}, // only ASCII letters ignore case
        {"\xC3\xA9*", "\xC3\xA9t\xC3\xA9", true},
        {"*a*a*a*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMask(QString::fromUtf8(c.mask)).MatchesName(QString::fromUtf8(c.name)), c.matches)
            << c.mask << " / " << c.name;
}

TEST(TMask, InvalidMasksReportThePosition)
{
    const struct {
        const char* mask;
        int position;
    } cases[] = {
        {"[]", 2}, {"[a-]", 5}, {"[", 2}, {"[!]", 3}, {"[-a]", 2}, {"[!-a]", 3}, {"ab[cd", 6}, {"[a-", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvalidMaskMessage(c.mask),
                  QStringLiteral("'%1' is an invalid mask at (%2)").arg(QString::fromUtf8(c.mask)).arg(c.position));
}

TEST(TMask, ThirtyWildcardGroupsAtMost)
{
    const QString thirty = QStringLiteral("*a").repeated(30);
    EXPECT_TRUE(TMask(thirty).MatchesName(QStringLiteral("xa").repeated(30)));
    // Thirty "*a" groups make 60 characters. A 31st group fails at 62, the "a" after the 61st
    // character.
    EXPECT_EQ(InvalidMaskMessage(thirty + "*a"), "'" + thirty + "*a' is an invalid mask at (62)");
    // The 31st group is the end of the name.
    EXPECT_EQ(InvalidMaskMessage(thirty + "*"), "'" + thirty + "*' is an invalid mask at (62)");
    // A text holding "%2" is reported as it is.
    EXPECT_EQ(InvalidMaskMessage("%2["), "'%2[' is an invalid mask at (4)");
}

TEST(ParseMasks, SplitsOnCommasAndSkipsEmptyOnes)
{
    const struct {
        const char* fileMask;
        // Each mask must match its name. Spaces round a mask are trimmed, inner spaces are kept,
        // and empty pieces between commas are dropped.
        std::vector<const char*> matching; // one name per mask, in order
    } cases[] = {
        {" *.mp3 , *.wav ", {"a.mp3", "a.wav"}},
        {"*.mp3,", {"a.mp3"}},
        {",, *.mp3 ,  ,", {"a.mp3"}},
        {" a b ", {"A B"}},
        {"", {}},
        {" , ", {}},
    };
    for (const auto& c : cases) {
        const std::vector<TMultiMask> masks = ParseMasks(c.fileMask);
        ASSERT_EQ(masks.size(), c.matching.size()) << c.fileMask;
        for (std::size_t i = 0; i < masks.size(); ++i) {
            EXPECT_TRUE(masks[i].FMask.MatchesName(QString::fromUtf8(c.matching[i]))) << c.fileMask;
            EXPECT_FALSE(masks[i].FMask.MatchesName(u"other")) << c.fileMask;
        }
    }
    // One invalid mask in the list makes the whole parse throw.
    EXPECT_THROW(ParseMasks("*.mp3, [a-"), platform::Exception);
}

TEST(JoinPath, AddsOneSeparator)
{
    // An empty folder gives an empty path. A separator is added only when the folder lacks one,
    // and an empty name leaves the trailing separator.
    EXPECT_EQ(JoinPath("", "x"), "");
    EXPECT_EQ(JoinPath("/m", "x"), "/m/x");
    EXPECT_EQ(JoinPath("/m/", "x"), "/m/x");
    EXPECT_EQ(JoinPath("/m", ""), "/m/");
}

std::int32_t PackDos(int y, int mo, int d, int h, int mi, int s)
{
    // A DOS date and time: the date (year since 1980 shifted by 9, month by 5, then day) in the
    // high 16 bits, and the time (hour shifted by 11, minute by 5, then seconds / 2) in the low 16
    // bits. For 2020-06-15 13:45:30 the date is 20480 + 192 + 15 = 20687 and the time is 26624 +
    // 1440 + 15 = 28079. The shift is done unsigned so a date with its top bit set does not
    // overflow a signed shift.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(((y - 1980) << 9) | (mo << 5) | d) << 16)
                                     | static_cast<std::uint32_t>((h << 11) | (mi << 5) | (s / 2)));
}

// A music folder with files, hidden ones, a folder named like a song, links and link loops.
class Scan : public ::testing::Test {
protected:
    void SetUp() override
    {
        music = folder.makeFolder("music");
        folder.write("music/b.mp3", "bbb");
        folder.write("music/A.MP3", "aaaaa");
        folder.write("music/cover.jpg", "jjjjjjjjjjjjjjjjjjj");
        folder.write("music/.hidden.mp3", "h");
        // Live.mp3 is a folder whose name matches the song mask.
        folder.write("music/Live.mp3/x.mp3", "xxxxxxx");
        folder.write("music/sub/c.mp3", "ccccccccccc");
        // The loop and up links would make a walk that follows folder links go round forever. The
        // two .mp3 links test what a link to a file and a link to a folder record.
        ASSERT_EQ(::symlink(".", QFile::encodeName(music + "/loop").constData()), 0);
        ASSERT_EQ(::symlink("..", QFile::encodeName(music + "/sub/up").constData()), 0);
        ASSERT_EQ(::symlink("b.mp3", QFile::encodeName(music + "/link.mp3").constData()), 0);
        ASSERT_EQ(::symlink("sub", QFile::encodeName(music + "/dirlink.mp3").constData()), 0);
        ::chmod(QFile::encodeName(music + "/A.MP3").constData(), 0444);
        QFile b(music + "/b.mp3");
        ASSERT_TRUE(b.open(QIODevice::ReadWrite));
        // A fixed modification time, later checked against PackDos.
        ASSERT_TRUE(b.setFileTime(QDateTime(QDate(2020, 6, 15), QTime(13, 45, 30)), QFile::FileModificationTime));

        scanner.FileMask = "*.mp3";
        scanner.ScanOptions = soSpecifiedDir;
        scanner.ScanDir = music;
        // Each OnChanged report is recorded as (count, size), and each folder OnProcess enters is
        // recorded in order.
        QObject::connect(&scanner, &TSearchFolders::OnChanged, [this](QObject* sender, std::int32_t count, std::int32_t size) {
            EXPECT_EQ(sender, &scanner);
            changed.push_back({count, size});
        });
        QObject::connect(&scanner, &TSearchFolders::OnProcess,
                         [this](QObject*, const QString& dir, std::int32_t, std::int32_t) { processed << dir; });
    }

    QStringList Found() const
    {
        QStringList out;
        // The recorded Path ends with the separator, so Path + Name is the full path.
        for (const TFilePack& p : scanner.FileList())
            out << p.Path + p.Name;
        return out;
    }

    testsupport::TestFolder folder;
    QString music;
    TSearchFolders scanner;
    std::vector<std::pair<std::int32_t, std::int32_t>> changed;
    QStringList processed;
};

TEST_F(Scan, RecordsDepthFirstInTheSortedOrderWithoutFollowingLinkedFolders)
{
    scanner.Execute();
    const QString m = music + "/";
    // Entries are sorted ignoring case ("A.MP3" before "b.mp3", "link.mp3" before "Live.mp3"). A
    // matching folder is recorded and then walked at once, before the entries after it.
    EXPECT_EQ(Found(), QStringList({m + ".hidden.mp3", m + "A.MP3", m + "b.mp3", m + "dirlink.mp3", m + "link.mp3",
                                    m + "Live.mp3", m + "Live.mp3/x.mp3", m + "sub/c.mp3"}));
    EXPECT_EQ(processed, QStringList({music, m + "Live.mp3", m + "sub"}));
    EXPECT_EQ(scanner.CountFiles(), 8);
    // The sizes of .hidden, A, b, dirlink, link, Live, x and c, giving 30. The 19-byte cover.jpg
    // does not match, and folders count 0.
    EXPECT_EQ(scanner.SizeOfFiles(), 1 + 5 + 3 + 0 + 3 + 0 + 7 + 11);
    ASSERT_EQ(changed.size(), 1u);
    // The totals are reported once, at the end of the scan.
    EXPECT_EQ(changed[0], std::make_pair(8, 30));

    const std::vector<TFilePack>& list = scanner.FileList();
    EXPECT_EQ(list[0].Attr, faHidden);
    EXPECT_EQ(list[1].Attr, faReadOnly);
    EXPECT_EQ(list[2].Attr, 0);
    EXPECT_EQ(list[2].Time, PackDos(2020, 6, 15, 13, 45, 30));
    EXPECT_EQ(list[2].Size, 3);
    EXPECT_EQ(list[3].Attr, faDirectory); // a link to a folder: recorded, not walked
    EXPECT_EQ(list[4].Size, 3);           // a link to a file reports the file
    EXPECT_EQ(list[5].Attr, faDirectory);
    EXPECT_EQ(list[5].Size, 0);
    EXPECT_EQ(list[5].Path, m);
    EXPECT_EQ(list[6].Path, m + "Live.mp3/");
}

TEST_F(Scan, OptionsChangeWhatIsKeptAndWalked)
{
    // With UpdateList off, the list stays empty but the count and size are still totalled.
    scanner.UpdateList = false;
    scanner.Execute();
    EXPECT_TRUE(scanner.FileList().empty());
    EXPECT_EQ(scanner.CountFiles(), 8);
    EXPECT_EQ(scanner.SizeOfFiles(), 30);

    // A linked music folder is walked; only links inside it are not.
    const QString linked = folder.path("linked");
    // The scan root may itself be a link to a folder. The eight files are still found, so only
    // links met inside the walk are not entered.
    ASSERT_EQ(::symlink(QFile::encodeName(music).constData(), QFile::encodeName(linked).constData()), 0);
    scanner.ScanDir = linked;
    scanner.Execute();
    EXPECT_EQ(scanner.CountFiles(), 8);

    scanner.ScanDir = music;
    scanner.UpdateList = true;
    scanner.DoRecursive = false;
    // Without recursion, only the top folder is read. There "c*" matches cover.jpg, and "*.JPG"
    // matches it too regardless of case, so it is listed once.
    scanner.FileMask = "c*, *.JPG";
    scanner.Execute();
    EXPECT_EQ(Found(), QStringList({music + "/cover.jpg"}));
    EXPECT_EQ(changed.back(), std::make_pair(1, 19));
}

TEST_F(Scan, NothingFoundStillReportsTheTotals)
{
    // A folder with nothing matching, an empty folder name and a missing folder each still report
    // (0, 0) once, and OnProcess first names the folder given.
    for (const QString& dir : {music, QString(), music + "/missing"}) {
        changed.clear();
        processed.clear();
        scanner.ScanDir = dir;
        scanner.FileMask = dir == music ? "*.wav" : "*";
        scanner.Execute();
        EXPECT_TRUE(scanner.FileList().empty());
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0], std::make_pair(0, 0));
        ASSERT_FALSE(processed.isEmpty()); // fired also for a folder that cannot be listed
        EXPECT_EQ(processed.front(), dir);
    }
    scanner.ScanDir = music;
    // An empty mask parses to no masks, so nothing matches and the totals are zero.
    scanner.FileMask = "";
    scanner.Execute();
    EXPECT_EQ(changed.back(), std::make_pair(0, 0));
}

TEST_F(Scan, InvalidMaskClearsTheLastResultAndWalksNothing)
{
    scanner.Execute();
    ASSERT_EQ(scanner.CountFiles(), 8);
    changed.clear();
    processed.clear();
    scanner.FileMask = "*.mp3, []";
    try {
        scanner.Execute();
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        // The message names only the failing mask, not the whole list.
        EXPECT_EQ(e.message(), "'[]' is an invalid mask at (2)");
    }
    // The previous scan's eight files and totals are gone, and no signal was sent.
    EXPECT_TRUE(scanner.FileList().empty());
    EXPECT_EQ(scanner.CountFiles(), 0);
    EXPECT_EQ(scanner.SizeOfFiles(), 0);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(processed.empty());
}

TEST_F(Scan, NamesThatAreNotUtf8AreWalked)
{
    // The folder and file names are raw bytes that are not valid UTF-8, so they are made through
    // POSIX calls rather than through Qt.
    const QByteArray odd = QFile::encodeName(music) + "/\xFE\xFF";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    const int fd = ::open((odd + "/\xFFsong.mp3").constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "12", 2), 2);
    ::close(fd);
    scanner.Execute();
    // The two-byte song adds one file and 2 bytes to the 8 files and 30 bytes of SetUp.
    EXPECT_EQ(scanner.CountFiles(), 9);
    EXPECT_EQ(scanner.SizeOfFiles(), 32);
    // Qt cannot name these to remove them with the temporary folder.
    ::unlink((odd + "/\xFFsong.mp3").constData());
    ::rmdir(odd.constData());
}

TEST_F(Scan, ApplicationEventsRunBetweenEntriesOnlyWithMessages)
{
    for (const bool messages : {false, true}) {
        bool timerRan = false;
        bool ranBeforeEnd = false;
        // A zero-delay timer is queued before each scan. With Messages on, it has run before the
        // end-of-scan report; with it off, it runs only once events are processed afterwards.
        QTimer::singleShot(0, &scanner, [&] { timerRan = true; });
        const auto c = QObject::connect(&scanner, &TSearchFolders::OnChanged, [&] { ranBeforeEnd = timerRan; });
        scanner.Messages = messages;
        scanner.Execute();
        QObject::disconnect(c);
        EXPECT_EQ(ranBeforeEnd, messages);
        QCoreApplication::processEvents();
        EXPECT_TRUE(timerRan);
    }
}

TEST_F(Scan, EventHandlersMayRescanOrDestroyTheScanner)
{
    // A scan asked for from within a scan is ignored; the running one completes.
    int nested = 0;
    // The first folder entered asks for a second scan. That scan must be ignored, leaving one
    // report with the full count of 8.
    const auto c = QObject::connect(&scanner, &TSearchFolders::OnProcess, [&] {
        if (nested++ == 0)
            scanner.Execute();
    });
    scanner.Execute();
    QObject::disconnect(c);
    EXPECT_EQ(scanner.CountFiles(), 8);
    EXPECT_EQ(changed.size(), 1u);

    auto* doomed = new TSearchFolders;
    doomed->FileMask = "*.mp3";
    doomed->ScanOptions = soSpecifiedDir;
    doomed->ScanDir = music;
    bool finished = false;
    QObject::connect(doomed, &TSearchFolders::OnChanged, [&] { finished = true; });
    // The scanner is deleted from a timer while its own Execute is running.
    QTimer::singleShot(0, [&] { delete doomed; });
    doomed->Execute(); // returns once the scanner is gone
    // The deleted scanner never reports its totals, and it is not touched after Execute returns.
    EXPECT_FALSE(finished);
}

} // namespace
