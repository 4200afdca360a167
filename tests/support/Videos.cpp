// Tiny test videos made with the ffmpeg command at test time.
#include "Videos.h"

#include <QImage>
#include <QProcess>
#include <cmath>
#include <stdexcept>

namespace testsupport {

const VideoKind kVideoKinds[5] = {
    {"mpg", "mpeg1video", "mpeg"},
    {"mpeg", "mpeg2video", "vob"},
    {"avi", "mpeg4", "avi"},
    {"wmv", "wmv2", "asf"},
    {"flv", "flv1", "flv"},
};

namespace {
// Luma of frame n in the file (limited range), and the grey it shows as.
constexpr int kLumaBase = 20, kLumaStep = 24;
}

QString MakeVideo(const QString& folder, const QString& name, const VideoKind& kind, int frames, QSize size, int fps)
{
    const QString path = folder + name + "." + kind.extension;
    const QString source = QStringLiteral("color=c=black:s=%1x%2:r=%3,format=yuv420p,geq=lum='%4+N*%5':cb=128:cr=128")
                               .arg(size.width()).arg(size.height()).arg(fps).arg(kLumaBase).arg(kLumaStep);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source, "-frames:v",
                               QString::number(frames), "-c:v", kind.codec, "-g", "3", "-q:v", "2", "-f", kind.container, path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg could not make " + path.toStdString() + ": "
            + ffmpeg.readAllStandardError().toStdString());
    return path;
}

int FrameLevel(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            sum += qGray(rgb.pixel(x, y));
    const double grey = sum / (rgb.width() * rgb.height());
    // Limited-range luma to full-range grey.
    const double luma = grey * 219.0 / 255.0 + 16.0;
    if (luma < kLumaBase - kLumaStep / 2.0)
        return -1;
    return static_cast<int>(std::lround((luma - kLumaBase) / kLumaStep));
}

} // namespace testsupport
