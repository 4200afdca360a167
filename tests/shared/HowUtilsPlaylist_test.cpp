// Playlists: extended M3U, PLS and plain lists, path resolution, the message, sorted targets.
#include "platform/Files.h"
#include "shared/HowUtilsPlaylist.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace HowUtils;
using testsupport::TestFolder;

namespace {

// A program folder with songs beside the playlist and the current folder moved into "cwd/".
class PlaylistTest : public ::testing::Test {
protected:
    // The current folder holds its own a.mp3, so a test can tell which folder a relative entry was
    // resolved against. folder.mp3 is a folder with a song's name.
    void SetUp() override
    {
        previous = QDir::currentPath();
        dir.write("a.mp3", "a");
        dir.write("b.mp3", "b");
        dir.write("sub/c.mp3", "c");
        dir.write("cwd/a.mp3", "current a");
        dir.makeFolder("folder.mp3");
        ASSERT_TRUE(QDir::setCurrent(dir.path("cwd")));
    }
    // Restores the current folder so that later tests resolve paths as before.
    void TearDown() override { QDir::setCurrent(previous); }

    // Reads text as "Music.m3u" into a target that holds "old" first; the items and the messages.
    QStringList Load(const QByteArray& text, bool clear = true, bool sorted = false)
    {
        dir.write("Music.m3u", text);
        ListItems items(sorted);
        items.Add("old");
        // Messages are collected, so a test can show that a load reported nothing.
        LoadPlaylist(dir.path("Music.m3u"), items, clear, [this](const QString& m) { messages << m; });
        return items.Strings();
    }

    TestFolder dir;
    QString previous;
    QStringList messages;
};

} // namespace

TEST_F(PlaylistTest, ExtendedM3URules)
{
    // c keeps the "sub/../sub" form because a relative entry is joined to the playlist folder as
    // written, without being normalised.
    const QString a = dir.path("a.mp3"), b = dir.path("b.mp3"), c = dir.path("sub/../sub/c.mp3");
    struct Case {
        const char* name;
        QByteArray text;
        QStringList items;
    };
    // An entry is taken only after an #EXTINF line with a non-empty title (the text after the
    // comma, or the whole text without one). Once taken, the flag is spent: in the two-#EXTINF
    // case, a is dropped.
    const Case cases[] = {
        {"paths without #EXTINF", "#EXTM3U\r\n" + a.toUtf8() + "\r\n" + b.toUtf8() + "\r\n", {}},
        {"title after duration", "#EXTM3U\r\n#EXTINF:123,Song\r\n" + b.toUtf8() + "\r\n", {b}},
        {"empty title after duration", "#EXTM3U\r\n#EXTINF:123,\r\n" + b.toUtf8() + "\r\n", {}},
        {"no number before the comma", "#EXTM3U\r\n#EXTINF:abc,Title\r\n" + b.toUtf8() + "\r\n", {b}},
        {"negative duration", "#extm3u\n#ExtInf: -1 , Live\n" + b.toUtf8() + "\n", {b}},
        {"title only", "#EXTM3U\r\n#EXTINF:Title\r\n" + b.toUtf8(), {b}},
        {"empty #EXTINF", "#EXTM3U\r\n#EXTINF:\r\n" + b.toUtf8(), {}},
        {"two #EXTINF lines, one path", "#EXTM3U\r\n#EXTINF:1,x\r\n#EXTINF:2,y\r\n" + b.toUtf8() + "\r\n" + a.toUtf8(),
         {b}},
        {"missing entry keeps the flag",
         "#EXTM3U\r\n#EXTINF:1,x\r\n/no/such.mp3\r\n#EXTVLCOPT:x\r\n" + b.toUtf8(), {b}},
        {"folders never count", "#EXTM3U\r\n#EXTINF:1,x\r\nfolder.mp3\r\nb.mp3", {dir.path("b.mp3")}},
        {"beside the playlist, joined as written", "#EXTM3U\r\n#EXTINF:1,x\r\n  sub/../sub/c.mp3  ", {c}},
        {"current folder wins", "#EXTM3U\r\n#EXTINF:1,x\r\na.mp3", {dir.path("cwd/a.mp3")}},
    };
    // Each case runs twice: with clear the result replaces "old", and without clear it follows
    // "old".
    for (const Case& k : cases) {
        EXPECT_EQ(Load(k.text), k.items) << k.name;
        EXPECT_EQ(Load(k.text, false), QStringList{"old"} + k.items) << k.name;
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PlaylistTest, PlainListsAreTakenAsTheyStand)
{
    // A blank first line makes a plain list, header and all; the list is replaced even without clear.
    const QStringList blankFirst = {"", "#EXTM3U", "#EXTINF:1,x", "  b.mp3 ", "", "/missing.mp3"};
    // Blank lines, padded names, missing files and the header lines themselves all become items
    // unchanged.
    EXPECT_EQ(Load("\r\n#EXTM3U\r\n#EXTINF:1,x\n  b.mp3 \r\n\r\n/missing.mp3\r\n", false), blankFirst);
    // A lone CR also ends a line.
    EXPECT_EQ(Load("z.mp3\ra.mp3", false), (QStringList{"z.mp3", "a.mp3"}));
    // In a sorted target the lines are sorted.
    EXPECT_EQ(Load("b\r\nA\r\na\r\nC\r\n", false, true), (QStringList{"A", "a", "b", "C"}));
    // An empty file yields nothing, and an emptied list with clear.
    EXPECT_EQ(Load("", true), QStringList{});
    // With no first line there is nothing to make a plain list, so without clear "old" stays.
    EXPECT_EQ(Load("", false), QStringList{"old"});
}

TEST_F(PlaylistTest, SavedMusicListReadsBackUnchanged)
{
    ListItems songs;
    for (const QString& s : {QString(" /music/Ünïcode song.mp3"), QString("/music/b.mp3 "), QString("x")})
        songs.Add(s);
    // Items are written as UTF-8, one per line with CR LF and with their blanks kept. A file
    // without a header reads back as a plain list, unchanged.
    ASSERT_TRUE(SavePlaylist(dir.path("Music.m3u"), songs));
    EXPECT_EQ(dir.read("Music.m3u"), QString(" /music/Ünïcode song.mp3\r\n/music/b.mp3 \r\nx\r\n").toUtf8());
    ListItems back;
    LoadPlaylist(dir.path("music.M3U"), back, true, [](const QString&) {}); // found without regard to case
    EXPECT_EQ(back.Strings(), songs.Strings());
    // A save into a folder that does not exist returns false.
    EXPECT_FALSE(SavePlaylist(dir.path("no/folder/Music.m3u"), songs));
}

TEST_F(PlaylistTest, PlsGivesOneItemPerFileEntry)
{
    const QByteArray text = "[playlist]\r\nNumberOfEntries=4\r\nFile1=b.mp3\r\nTitle1=B\r\nLength1=10\r\n"
                            "File2==  sub/c.mp3\r\nFile3=http://radio.example/stream\r\nFile4=\r\nVersion=2\r\n";
    // Only FileN values make items. Title, Length and Version lines are skipped, the empty File4
    // gives nothing, and the stream address is kept although it names no file here.
    EXPECT_EQ(Load(text), (QStringList{dir.path("b.mp3"), dir.path("sub/c.mp3"), "http://radio.example/stream"}));
}

TEST_F(PlaylistTest, SortedTargetKeepsItsOrder)
{
    const QByteArray text = "#EXTM3U\r\n#EXTINF:1,x\r\n" + dir.path("b.mp3").toUtf8() + "\r\n#EXTINF:1,y\r\n"
                            + dir.path("a.mp3").toUtf8() + "\r\n";
    // In a sorted target the items are ordered by text, not by their order in the file. Without
    // clear, "old" sorts after the paths because they start with a slash.
    EXPECT_EQ(Load(text, true, true), (QStringList{dir.path("a.mp3"), dir.path("b.mp3")}));
    EXPECT_EQ(Load(text, false, true), (QStringList{dir.path("a.mp3"), dir.path("b.mp3"), "old"}));
}

TEST_F(PlaylistTest, MissingFileAndShutdown)
{
    ListItems items;
    items.Add("old");
    LoadPlaylist(dir.path("none.m3u"), items, true, [this](const QString& m) { messages << m; });
    LoadPlaylist(dir.path("folder.mp3"), items, true, [this](const QString& m) { messages << m; });
    // A missing playlist and a folder both leave the target as it was, even with clear, and no
    // message is shown.
    EXPECT_EQ(items.Strings(), QStringList{"old"});
    EXPECT_TRUE(messages.isEmpty());

    // The shutdown flag is asked before each line: the read ends after the first entry.
    dir.write("Music.m3u", "#EXTM3U\r\n#EXTINF:1,a\r\n" + dir.path("a.mp3").toUtf8() + "\r\n#EXTINF:1,b\r\n"
                               + dir.path("b.mp3").toUtf8() + "\r\n");
    int asked = 0;
    // The flag is asked before the header, the #EXTINF line and a's path, so a is added; the
    // fourth answer is true and stops the read before b's entry.
    LoadPlaylist(dir.path("Music.m3u"), items, true, {}, [&] { return ++asked > 3; });
    EXPECT_EQ(items.Strings(), QStringList{dir.path("a.mp3")});
    EXPECT_EQ(asked, 4);
}

TEST_F(PlaylistTest, UnopenableFileShowsTheMessageAndLeavesTheTarget)
{
    // Far larger than any playlist: refused unread, as a file that cannot be opened.
    {
        const QString huge = dir.write("Huge.m3u", "a.mp3\r\n");
        // The oversized file is reported with the same message as a file that cannot be opened,
        // and "old" stays.
        ASSERT_TRUE(QFile::resize(huge, platform::Files::kMaxPlaylistSize + 1));
        ListItems items;
        items.Add("old");
        LoadPlaylist(huge, items, true, [this](const QString& m) { messages << m; });
        EXPECT_EQ(messages, QStringList { "Can't open the chosen Playlistfile..." });
        EXPECT_EQ(items.Strings(), QStringList { "old" });
        messages.clear();
    }

    dir.write("Music.m3u", "#EXTM3U\r\n");
    ListItems items;
    items.Add("old");
    // No descriptor left: the open fails for every user, root included.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // dup returns the lowest free descriptor. Setting the soft limit to that number leaves no
    // descriptor open to the load, so its open fails.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    LoadPlaylist(dir.path("Music.m3u"), items, true, [this](const QString& m) { messages << m; });
    // The limit is restored before any check, because the test framework itself needs descriptors
    // to report results.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(messages, QStringList{"Can't open the chosen Playlistfile..."});
    EXPECT_EQ(items.Strings(), QStringList{"old"});
}
