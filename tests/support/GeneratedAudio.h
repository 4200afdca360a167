// Sounds made at test time with the ffmpeg command: sine tones of a given length, with tags.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace testsupport {

using AudioTags = QList<QPair<QString, QString>>; // ffmpeg -metadata key=value

// Writes a tone of the given length to path (folders are made); the format follows the extension
// (".mp3" gets ID3v2.3 tags). extraArgs go before the output file. Throws when ffmpeg fails.
QString MakeTone(const QString& path, double seconds, const AudioTags& tags = {},
                 const QStringList& extraArgs = {});

} // namespace testsupport
