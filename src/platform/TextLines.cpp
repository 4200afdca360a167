// Reading a text list file.
#include "TextLines.h"

#include "Files.h"
#include "Picture.h"
#include "TextCodec.h"

#include <QFile>

namespace platform {

QStringList ReadTextLines(const QString& fileName)
{
    QFile file(Files::ResolvePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + file.errorString());
    const QString text = DecodeText(file.readAll());
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace platform
