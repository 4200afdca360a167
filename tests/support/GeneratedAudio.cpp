// Tones made with the ffmpeg command.
#include "GeneratedAudio.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace testsupport {

QString MakeTone(const QString& path, double seconds, const AudioTags& tags, const QStringList& extraArgs)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QStringList args {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                      QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
    for (const auto& [key, value] : tags)
        args << "-metadata" << key + "=" + value;
    if (path.endsWith(".mp3", Qt::CaseInsensitive))
        args << "-id3v2_version" << "3";
    args << extraArgs << path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg could not make " + path.toStdString() + ": "
                                 + ffmpeg.readAllStandardError().toStdString() + ffmpeg.errorString().toStdString());
    return path;
}

} // namespace testsupport
