// Folder listing for scans, DOS times and the disks a scan starts from.
#include "platform/DirWalk.h"
#include "platform/Files.h"
#include "support/TestFolder.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;

namespace {

// Records every name it is offered and wants details only for names ending in .mp3 in any case;
// the folder Dir.mp3 is offered as well.
struct WantMp3 : DirWalk::DetailFilter {
    bool WantDetails(const QString& name) override
    {
        asked << name;
        return name.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive);
    }
    QStringList asked;
};

TEST(DirWalk, ListsSortedWithDetailsOnlyWhereAsked)
{
    testsupport::TestFolder folder;
    folder.write("b.mp3", "bb");
    folder.write("B.txt", "x");
    folder.write("a.MP3", "aaaa");
    folder.write(".h", "");
    folder.makeFolder("Dir.mp3");
    // A link to the folder itself, which a walk into it would never leave.
    ASSERT_EQ(::symlink(".", QFile::encodeName(folder.path("self")).constData()), 0);

    WantMp3 filter;
    std::vector<DirWalk::Entry> entries;
    ASSERT_TRUE(DirWalk::ReadFolder(QFile::encodeName(folder.path()), entries, filter));
    QStringList names;
    for (const auto& e : entries)
        names << e.name;
    // Case is ignored, so b.mp3 comes before B.txt; no . or .. entry is listed, and the filter is
    // asked about all six entries, the folder and the link included.
    EXPECT_EQ(names, QStringList({".h", "a.MP3", "b.mp3", "B.txt", "Dir.mp3", "self"}));
    EXPECT_EQ(filter.asked.size(), 6);

    // Index 1 is a.MP3, wanted with its 4 byte size; index 3 is B.txt, neither wanted nor read;
    // index 4 is the folder, to be walked into and with size 0 although its name matches.
    EXPECT_TRUE(entries[1].wanted && entries[1].hasDetails);
    EXPECT_EQ(entries[1].size, 4);
    EXPECT_FALSE(entries[1].isDirectory);
    EXPECT_FALSE(entries[3].wanted || entries[3].hasDetails);
    EXPECT_TRUE(entries[4].descend && entries[4].isDirectory);
    EXPECT_EQ(entries[4].size, 0);
    EXPECT_FALSE(entries[5].descend); // links to folders are never walked into

    // A folder that cannot be read reports failure and leaves the list empty rather than holding
    // the last listing.
    EXPECT_FALSE(DirWalk::ReadFolder(QFile::encodeName(folder.path("missing")), entries, filter));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(DirWalk::ReadFolder(QByteArray(), entries, filter));

    // Folders of another device are not walked into when the walk stays on one.
    std::uint64_t device = 0;
    ASSERT_TRUE(DirWalk::DeviceOf(QFile::encodeName(folder.path()), device));
    const std::uint64_t other = device + 1;
    // The pointer names the one device the walk stays on; device + 1 differs from the folder's
    // own, so its subfolder is not to be walked into.
    DirWalk::ReadFolder(QFile::encodeName(folder.path()), entries, filter, &other);
    EXPECT_FALSE(entries[4].descend);
    DirWalk::ReadFolder(QFile::encodeName(folder.path()), entries, filter, &device);
    EXPECT_TRUE(entries[4].descend);
}

TEST(DirWalk, DosDateTimeIsLocalAndClamped)
{
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return static_cast<std::time_t>(QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch());
    };
    // The date goes in the high half as (year - 1980) << 9 | month << 5 | day and the time in the
    // low half as hour << 11 | minute << 5 | seconds / 2, so 31 seconds is stored as 15.
    EXPECT_EQ(DirWalk::DosDateTime(at(2020, 6, 15, 13, 45, 31)),
              static_cast<std::int32_t>(((40u << 9 | 6u << 5 | 15u) << 16) | (13u << 11 | 45u << 5 | 15u)));
    // Earlier times clamp to year field 0, month 1, day 1, midnight; later ones to the highest
    // value, year field 127, month 12, day 31, 23:59:58 (0xBF7D low).
    EXPECT_EQ(DirWalk::DosDateTime(at(1980, 1, 1, 0, 0, 0)), 0x00210000);
    EXPECT_EQ(DirWalk::DosDateTime(at(1970, 1, 2, 0, 0, 0)), 0x00210000);
    EXPECT_EQ(DirWalk::DosDateTime(at(2200, 1, 1, 0, 0, 0)), static_cast<std::int32_t>(0xFF9FBF7Du));
}

TEST(DirWalk, DiskRoots)
{
    testsupport::TestFolder folder;
    const QString root = DirWalk::DiskRootOf(folder.path());
    ASSERT_FALSE(root.isEmpty());
    // The root is a leading part of the folder's path, or / itself; a path not yet made gets the
    // root of its existing part, and an empty path gives none.
    EXPECT_TRUE(QFile::encodeName(folder.path()).startsWith(QFile::encodeName(root)) || root == "/");
    EXPECT_EQ(DirWalk::DiskRootOf(folder.path("missing/deeper")), root);
    EXPECT_EQ(DirWalk::DiskRootOf(QString()), QString());

    // Roots come in SortNames order, and the pseudo file systems under /proc, /sys and /dev are
    // never offered as disks.
    const QStringList roots = DirWalk::LocalDiskRoots();
    QStringList sorted = roots;
    Files::SortNames(sorted);
    EXPECT_EQ(roots, sorted);
    for (const QString& r : roots)
        EXPECT_FALSE(r == "/proc" || r == "/sys" || r.startsWith("/dev/")) << r.toStdString();
}

} // namespace
