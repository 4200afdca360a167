// Replacing a file's contents in one step: a crash or a full disk never leaves a half-written file.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// Writes bytes to a temporary file in path's folder (".kalvo-tmp-" and six letters or digits: a
// short name, so it fits wherever path's name fits) and renames it over path, keeping the old
// file's mode (and owner, where allowed). At a process's first write into a folder, the temporary
// files there that writers killed mid-write left behind and no writer holds are removed: those of
// this pattern and those earlier writers made (a file's name, ".tmp-" and six letters or digits).
// A file without any write bit counts as read-only and is refused even for root, as the designed
// platform refuses read-only files. Returns false, and leaves path as it was, on any failure; a
// missing folder is not created.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes);

} // namespace platform
