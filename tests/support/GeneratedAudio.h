// Sounds made at test time with the ffmpeg command: sine tones of a given length, with tags.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace testsupport {

using AudioTags = QList<QPair<QString, QString>>; // ffmpeg -metadata key=value

struct Tone {
    QString path; // the format follows the extension; ".mp3" gets ID3v2.3 tags
    double seconds = 1.0;
    AudioTags tags = {};
    QStringList extraArgs = {}; // ffmpeg output options
};

// Writes every tone (folders are made) with one run of ffmpeg, a 22050 Hz mono sine. Throws when
// ffmpeg fails.
void MakeTones(const QList<Tone>& tones);
QString MakeTone(
    const QString& path, double seconds, const AudioTags& tags = {}, const QStringList& extraArgs = {});

} // namespace testsupport
