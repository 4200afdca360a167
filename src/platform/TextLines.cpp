// Reading a text list file.
#include "TextLines.h"

#include "Files.h"
#include "Picture.h"
#include "TextCodec.h"

#include <QFile>

namespace platform {

QStringList ReadTextLines(const QString& fileName)
{
    const QString path = Files::ResolvePath(fileName);
    Files::ReadFailure failure = Files::ReadFailure::None;
    const std::optional<QByteArray> bytes = Files::ReadRegularFile(path, Files::kMaxListFileSize, &failure);
    // Too large and not regular have fixed reasons. Any other failure reopens the file to get the
    // system's error text, and a file that opens now gives "Read error".
    if (!bytes) {
        QString reason = QStringLiteral("Not a regular file");
        if (failure == Files::ReadFailure::TooLarge) {
            reason = QStringLiteral("File too large");
        } else if (failure != Files::ReadFailure::NotRegular) {
            QFile file(path);
            reason = file.open(QIODevice::ReadOnly) ? QStringLiteral("Read error") : file.errorString();
        }
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
    }
    const QString text = DecodeText(*bytes);
    // The text is split on LF only, and the CR is removed below, so CRLF and LF files give the
    // same lines.
    QStringList lines = text.split(u'\n');
    // A final newline leaves an empty last piece: "a\nb\n" gives ["a","b"], and an empty file
    // gives [""] and then no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        // Only one trailing CR is removed per line.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace platform
