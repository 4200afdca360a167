// Lookup of the system's own files as the designed platform does it: names without regard to
// case, masks with * and ?, and one sorted listing order shared by both programs, so that the two
// agree on game indexes and on which picture is "the first match".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::Files {

// Case-insensitive order, ties by the names' bytes.
bool NameLess(const QString& a, const QString& b);
void SortNames(QStringList& names);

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
