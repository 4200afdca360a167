// Replacing a file's contents in one step: a crash or a full disk never leaves a half-written file.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// Writes bytes to a temporary file beside path (path + ".tmp-" + six letters or digits) and
// renames it over path, keeping the old file's mode (and owner, where allowed). Temporary files of
// path that a writer killed mid-write left behind are removed first. A file without any write bit counts as read-only and is
// refused even for root, as the designed platform refuses read-only files. Returns false, and
// leaves path as it was, on any failure; a missing folder is not created.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes);

} // namespace platform
