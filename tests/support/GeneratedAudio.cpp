// Tones made with the ffmpeg command, all of one call from one generated input.
#include "GeneratedAudio.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <stdexcept>

namespace testsupport {

// Builds one ffmpeg command with a single generated sine source and one output per tone, so every
// tone comes from one process run.
void MakeTones(const QList<Tone>& tones)
{
    // The source lasts as long as the longest tone so each output's -t cut fits inside it; tones
    // of 1.5 s and 3 s give a 3 s source.
    double longest = 0.0;
    for (const Tone& t : tones)
        longest = std::max(longest, t.seconds);
    QStringList args { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
        QStringLiteral("sine=frequency=440:sample_rate=22050:duration=%1").arg(longest) };
    for (const Tone& t : tones) {
        QDir().mkpath(QFileInfo(t.path).absolutePath());
        // Options given before an output path apply to that output only, so length, tags and extra
        // options stay per tone.
        args << "-t" << QString::number(t.seconds);
        for (const auto& [key, value] : t.tags)
            args << "-metadata" << key + "=" + value;
        if (t.path.endsWith(".mp3", Qt::CaseInsensitive))
            args << "-id3v2_version"
                 << "3";
        args << t.extraArgs << t.path;
    }
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    // A run longer than two minutes, a crash or a nonzero exit code all throw, carrying ffmpeg's
    // error output and QProcess's error text.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg could not make the test sounds: "
            + ffmpeg.readAllStandardError().toStdString() + ffmpeg.errorString().toStdString());
}

QString MakeTone(const QString& path, double seconds, const AudioTags& tags, const QStringList& extraArgs)
{
    // Wraps the single tone and hands back its path for use inline.
    MakeTones({ { path, seconds, tags, extraArgs } });
    return path;
}

} // namespace testsupport
