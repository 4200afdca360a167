// The attract show's choices without windows: collection by source, mode and extension, the walk's
// order, the folder it walks, and the bounded random pick.
#include "frontend/AttractModePicking.h"
#include "frontend/touch.h"
#include "platform/Timer.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace AttractMode;
using testsupport::TestFolder;

namespace {

QStringList Collect(const QString& root, int source, int mode)
{
    QStringList found;
    ScanMediaFiles(root, ExtensionText(source, mode), found);
    return found;
}

// A random source that answers from a script and counts its calls.
struct ScriptedRandom {
    QList<int> answers;
    int calls = 0;
    RandomBelow source()
    {
        return [this](int) {
            ++calls;
            return answers.isEmpty() ? 0 : (answers.size() == 1 ? answers.front() : answers.takeFirst());
        };
    }
};

} // namespace

TEST(AttractModePicking, FolderCollectionBySourceModeAndFileName)
{
    struct Row {
        int source, mode;
        const char* name;
        bool collected;
    } const rows[] = {
        {MediaFolder, AllMedia, "shot.png", true},
        {MediaFolder, AllMedia, "SHOT.JPG", true},       // any case
        {MediaFolder, AllMedia, "clip.AVI", true},
        {MediaFolder, AllMedia, "movie.swf", true},
        {MediaFolder, AllMedia, "song.mp", false},       // a whole entry, not a part of ".mpeg"
        {MediaFolder, AllMedia, "readme", false},        // no extension
        {MediaFolder, AllMedia, "shot.jpeg", false},     // not one of the listed kinds
        {MediaFolder, AllMedia, ".hidden.gif", true},    // hidden files count
        {MediaFolder, AllMedia, "game.ini", false},
        {MediaFolder, OnlyVideos, "clip.Mpeg", true},
        {MediaFolder, OnlyVideos, "movie.SWF", true},
        {MediaFolder, OnlyVideos, "shot.png", false},
        {MediaFolder, OnlyPictures, "shot.Bmp", true},
        {MediaFolder, OnlyPictures, "clip.wmv", false},
        {MediaFolder, 3, "shot.png", false},             // an unknown mode collects nothing
        {AllConfigs, AllMedia, "Game.INI", true},
        {AllConfigs, OnlyVideos, "game.ini", true},      // the mode filters game files when picking
        {AllConfigs, AllMedia, "shot.png", false},
        {CurrentConfig, OnlyPictures, "game.ini", true},
        {CurrentConfig, 7, "game.ini", false},
        {5, AllMedia, "game.ini", false},                // an unknown source collects nothing
    };
    for (const Row& row : rows) {
        TestFolder folder;
        folder.write(QString("media/") + row.name, "x");
        const QStringList found = Collect(folder.path("media"), row.source, row.mode);
        const QStringList expected = row.collected ? QStringList{folder.path("media/") + row.name} : QStringList{};
        EXPECT_EQ(found, expected) << "source " << row.source << " mode " << row.mode << " " << row.name;
    }
}

TEST(AttractModePicking, ExtensionsMatchWholeEntriesWithoutRegardToCase)
{
    const QString videos = ExtensionText(MediaFolder, OnlyVideos);
    EXPECT_EQ(videos, ".mpeg;.avi;.mpg;.wmv;.swf");
    EXPECT_TRUE(ExtensionMatches("a.MPG", videos));
    EXPECT_TRUE(ExtensionMatches("/x/a.b.wmv", videos));
    EXPECT_FALSE(ExtensionMatches("a.mp", videos));
    EXPECT_FALSE(ExtensionMatches("a.peg", videos));
    EXPECT_FALSE(ExtensionMatches("avi", videos));
    EXPECT_FALSE(ExtensionMatches("/x.avi/clip", videos)); // a dot in a folder's name is no extension
    EXPECT_FALSE(ExtensionMatches("a.", videos));
}

TEST(AttractModePicking, WalkListsFilesFirstThenSubFoldersInSortedOrder)
{
    TestFolder folder;
    folder.write("m/b.png", "x");
    folder.write("m/A.png", "x");
    folder.write("m/sub/deep.png", "x");
    folder.write("m/Sub2/z/deeper.png", "x");
    folder.write("m/.secret/hidden.png", "x"); // hidden folders are not walked
    folder.write("m/folder.png/inside.png", "x"); // a folder is walked, never collected
    folder.write("outside/linked.png", "x");
    ASSERT_TRUE(QFile::link(folder.path("outside"), folder.path("m/link"))); // links to folders are not walked
    ASSERT_TRUE(QFile::link(folder.path("outside/linked.png"), folder.path("m/c.png"))); // links to files are

    const QString m = folder.path("m/");
    EXPECT_EQ(Collect(folder.path("m"), MediaFolder, AllMedia),
              QStringList({m + "A.png", m + "b.png", m + "c.png", m + "folder.png/inside.png", m + "sub/deep.png",
                           m + "Sub2/z/deeper.png"}));

    std::atomic_bool cancel{true};
    QStringList none;
    ScanMediaFiles(m, ".png", none, &cancel);
    EXPECT_TRUE(none.isEmpty());
}

TEST(AttractModePicking, RootsOfTheSources)
{
    TestFolder folder;
    folder.makeFolder("config/Config03"); // the system's own folders are found without regard to case
    const QString program = folder.path();
    EXPECT_EQ(CollectionRoot(AllConfigs, program, "Config03", "/ignored"), program + "config/");
    EXPECT_EQ(CollectionRoot(CurrentConfig, program, "Config03", "/ignored"), program + "config/Config03/");
    EXPECT_EQ(CollectionRoot(MediaFolder, program, "Config03", folder.path("config")), program + "config/");
    // An empty folder setting walks nothing at all, never the root of the file system.
    EXPECT_EQ(CollectionRoot(MediaFolder, program, "Config03", ""), "");
    EXPECT_EQ(CollectionRoot(MediaFolder, program, "Config03", "  "), "");
    EXPECT_EQ(CollectionRoot(3, program, "Config03", "/media"), "");
    QStringList none;
    ScanMediaFiles("", ".png", none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(AttractModePicking, DisplayModesJudgeGameImagesInLowerCase)
{
    struct Row {
        int mode;
        const char* image;
        bool accepted;
    } const rows[] = {
        {AllMedia, "/m/a.png", true},   {AllMedia, "/m/a.xyz", true},    {AllMedia, "", false},
        {OnlyVideos, "/m/clip.AVI", true}, {OnlyVideos, "/m/m.Swf", true}, {OnlyVideos, "/m/a.png", false},
        {OnlyPictures, "/m/a.JPG", true}, {OnlyPictures, "/m/a.gif", true}, {OnlyPictures, "/m/a.jpeg", false},
        {OnlyPictures, "/m/clip.avi", false}, {OnlyPictures, "/m/noext", false}, {4, "/m/a.png", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ModeAccepts(row.mode, row.image), row.accepted) << row.mode << " " << row.image;
}

TEST(AttractModePicking, PicksAreBoundedAndALastSuccessCounts)
{
    const QStringList games = {"/c/empty.ini", "/c/video.ini", "/c/broken.ini"};
    const ReadImage read = [](const QString& game) -> QString {
        if (game.endsWith("broken.ini"))
            throw std::runtime_error("unreadable");
        return game.endsWith("video.ini") ? QStringLiteral("  /m/clip.avi  ") : QString();
    };

    // No candidates: nothing is picked and the random source is never asked.
    ScriptedRandom none;
    EXPECT_EQ(PickItem({}, AllConfigs, AllMedia, none.source(), read), std::nullopt);
    EXPECT_EQ(none.calls, 0);

    // Empty and unreadable games fail their picks; the success on the last allowed pick is used.
    ScriptedRandom late;
    for (int i = 0; i < kMaxPicks - 1; ++i)
        late.answers << (i % 2 == 0 ? 0 : 2);
    late.answers << 1 << 1;
    EXPECT_EQ(PickItem(games, AllConfigs, OnlyVideos, late.source(), read), QString("/m/clip.avi"));
    EXPECT_EQ(late.calls, kMaxPicks);

    ScriptedRandom never{{0}};
    EXPECT_EQ(PickItem(games, CurrentConfig, AllMedia, never.source(), read), std::nullopt);
    EXPECT_EQ(never.calls, kMaxPicks);

    // A video game in pictures-only mode never succeeds.
    ScriptedRandom wrongKind{{1}};
    EXPECT_EQ(PickItem(games, AllConfigs, OnlyPictures, wrongKind.source(), read), std::nullopt);

    // A folder's candidate is the file itself, not read as a game.
    ScriptedRandom folder{{1}};
    EXPECT_EQ(PickItem({"/m/a.png", "/m/ b.png"}, MediaFolder, AllMedia, folder.source(), read), QString("/m/ b.png"));
    EXPECT_EQ(folder.calls, 1);

    // A seeded source repeats its picks and reaches every candidate.
    const QStringList many = {"/m/0.png", "/m/1.png", "/m/2.png", "/m/3.png"};
    auto picks = [&](quint32 seed) {
        QRandomGenerator random(seed);
        QStringList out;
        for (int i = 0; i < 200; ++i)
            out << *PickItem(many, MediaFolder, AllMedia, [&](int n) { return int(random.bounded(quint32(n))); }, read);
        return out;
    };
    const QStringList first = picks(7);
    EXPECT_EQ(first, picks(7));
    for (const QString& file : many)
        EXPECT_TRUE(first.contains(file)) << file.toStdString();
}

TEST(AttractModePicking, RestartTimerLeavesAStoppedTimerStopped)
{
    platform::TTimer running(nullptr, 1000, true), stopped(nullptr, 1000, false);
    touch::RestartTimer(running);
    touch::RestartTimer(stopped);
    EXPECT_TRUE(running.Enabled());
    EXPECT_TRUE(running.Running());
    EXPECT_FALSE(stopped.Enabled());
}
