// Text list files read whole, one entry per line, as the designed string lists load them.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The lines of the file (CRLF or LF; a last line without an end counts; no line for an empty
// file). Throws EFOpenError ("Cannot open file \"path\". reason") when it cannot be read, is no
// regular file or holds more than Files::kMaxListFileSize bytes.
QStringList ReadTextLines(const QString& fileName);

} // namespace platform
