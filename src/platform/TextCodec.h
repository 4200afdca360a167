// Decoding of the system's text files: a UTF-8 BOM is skipped, valid UTF-8 is read as such and
// anything else as Windows-1252 (files written on the designed platform).
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Decodes one piece of text (a line or a whole file) by the rule above.
QString DecodeText(QByteArrayView bytes);

// The bytes without a leading UTF-8 byte-order mark.
QByteArrayView SkipBom(QByteArrayView bytes);

} // namespace platform
