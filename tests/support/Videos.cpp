// Tiny test videos made with the ffmpeg command at test time.
#include "Videos.h"

#include <QFile>
#include <QImage>
#include <cmath>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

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
    const QStringList args { "ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source,
        "-frames:v", QString::number(frames), "-c:v", kind.codec, "-g", "3", "-q:v", "2", "-f", kind.container, path };
    // Started with posix_spawn rather than QProcess: the child QProcess forks runs on the parent's
    // memory until it starts ffmpeg, and the thread checker then takes its steps for the parent's
    // and loses track of the parent's locking (every later lock looks missing).
    std::vector<QByteArray> storage;
    std::vector<char*> argv;
    for (const QString& arg : args)
        storage.push_back(arg.toLocal8Bit());
    for (QByteArray& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const QByteArray log = (path + ".log").toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = -1;
    const int started = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started == 0)
        waitpid(pid, &status, 0);
    QFile errors(QString::fromLocal8Bit(log));
    const QByteArray said = errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
    errors.remove();
    if (started != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("ffmpeg could not make " + path.toStdString() + ": " + said.toStdString());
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
