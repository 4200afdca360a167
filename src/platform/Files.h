// Lookup of the system's own files as the designed platform does it: names without regard to
// case, masks with * and ?, and one sorted listing order shared by both programs, so that the two
// agree on game indexes and on which picture is "the first match".
#pragma once

#include <QByteArray>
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

// The whole content of the regular file at path; nullopt when path names no regular file or it
// cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString& path);

} // namespace platform::Files
