// Lookup of the system's own files as the designed platform does it: names without regard to
// case, masks with * and ?, and one sorted listing order shared by both programs, so that the two
// agree on game indexes and on which picture is "the first match".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::Files {

// Case-insensitive order, ties by the names' bytes.
bool NameLess(const QString& a, const QString& b);
void SortNames(QStringList& names);

// What NameLess compares before the bytes: each character of the name case-folded on its own.
// Two names are in NameLess order when their keys are in plain (code unit) order, or equal and
// their bytes are.
QString NameKey(const QString& name);

// Sorts items in the NameLess order of their names, folding each name once instead of at every
// comparison (long game lists).
template <typename Container, typename NameOf> void SortByName(Container& items, NameOf nameOf)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(std::size_t(items.size()));
    for (qsizetype i = 0; i < qsizetype(items.size()); ++i)
        keys.emplace_back(NameKey(nameOf(items[i])), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        const int c = QString::compare(a.first, b.first, Qt::CaseSensitive);
        if (c != 0)
            return c < 0;
        return nameOf(items[a.second]).toUtf8() < nameOf(items[b.second]).toUtf8();
    });
    Container sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(items[key.second]));
    items = std::move(sorted);
}

// "*" any run, "?" one character, without regard to case; "Name.*" also matches "Name".
bool MatchesMask(const QString& name, const QString& mask);

// Dot-names are hidden.
bool IsHidden(const QString& name);

// The path as it exists on disk, each component found without regard to case (an exact match
// first, else the first case-insensitive match in the sorted order). Components that do not
// exist keep the spelling given, so a new file gets its designed name. Accepts "/" and "\".
QString ResolvePath(const QString& path);

enum EntryKind : unsigned {
    ListFiles = 1,
    ListFolders = 2,
    ListHidden = 4, // include dot-names
    ListAll = ListFiles | ListFolders | ListHidden,
};

// The names in folder (looked up without regard to case) that match mask, of the given kinds,
// in the shared sorted order. A missing folder lists nothing; "." and ".." are never listed.
// Files are regular files (or links to them); folders are directories (links included).
QStringList List(const QString& folder, const QString& mask, unsigned kinds);

// Whether path (links followed) is a regular file. Devices, pipes and folders are never read as
// settings, playlists or media: /dev/zero would be read without end.
bool IsRegularFile(const QString& path);

// The largest file each kind of reader takes, far above any real file of its kind: a bigger file
// (a picture padded to gigabytes) is refused before it is read, as an unreadable one would be.
constexpr qint64 kMaxIniFileSize = qint64(16) << 20; // settings, game and layout files
constexpr qint64 kMaxListFileSize = qint64(16) << 20; // ExecuteableExt.txt and the other list files
constexpr qint64 kMaxPlaylistSize = qint64(64) << 20; // Music.m3u and other playlists
constexpr qint64 kMaxPictureSize = qint64(256) << 20; // pictures of every format
constexpr qint64 kMaxFlashMovieSize = qint64(1) << 30; // Flash movies (only their header is read)
constexpr qint64 kMaxSongSize = qint64(4) << 30; // songs whose tags are read

enum class ReadFailure {
    None,
    Missing, // nothing by that name
    NotRegular, // a folder, device or pipe
    TooLarge, // more than the reader's limit
    Unreadable, // no permission, an input/output error
};

// The whole content of the regular file at path, when it holds at most limit bytes; nullopt, with
// the reason in failure when given, otherwise. Never blocks on a pipe, never reads more than
// limit + 1 bytes, also from a file that grows while it is read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit, ReadFailure* failure = nullptr);

// Writes bytes to path (created when missing, emptied first with truncate, else appended to) only
// when it is or becomes a regular file, and without waiting: a pipe, device or folder by that
// name is refused at once. False when nothing or not everything was written.
bool WriteRegularFile(const QString& path, QByteArrayView bytes, bool truncate);

} // namespace platform::Files
