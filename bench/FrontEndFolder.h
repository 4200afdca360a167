// Generated program folders for the front end's benchmarks: a grid skin of a given number of
// slots, one config of N games, and photo-like 640x480 pictures (a fixed set, more than three
// pages of the largest skin hold, so that no two neighbouring slots share a file).
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QTextStream>
#include <cmath>

namespace bench {

inline void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
}

#ifdef KALVO_BUILD_DIR
// The build's program folder installed into folder (both programs, the default skin, the lists).
inline void InstallProgramFolder(const QString& folder)
{
    QProcess cmake;
    cmake.start(QStringLiteral("cmake"), { QStringLiteral("--install"), QStringLiteral(KALVO_BUILD_DIR),
                                             QStringLiteral("--prefix"), folder });
    if (!cmake.waitForFinished(120000) || cmake.exitCode() != 0)
        qFatal("cannot install the program folder into %s", qPrintable(folder));
}
#endif

// Gradients with some noise, so the codecs do real work.
inline QImage GamePicture(int i, QSize size = QSize(640, 480))
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(quint32(i + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(24));
            line[x] = qRgb((x / 3 + i * 20 + noise) & 0xFF, (y / 2 + noise) & 0xFF, ((x + y) / 5 + i * 7) & 0xFF);
        }
    }
    return image;
}

// The skin.ini of a grid of slotCount slots over a 1024x768 layout.
inline QByteArray GridSkin(int slotCount)
{
    const int columns = int(std::ceil(std::sqrt(slotCount * 4.0 / 3.0)));
    const int rows = (slotCount + columns - 1) / columns;
    const int width = 1024 / columns, height = 768 / rows;
    QString skin;
    QTextStream s(&skin);
    s << "[MainWindow]\r\nWidth=1024\r\nHeight=768\r\nNumberOfImages=" << slotCount
      << "\r\nMaxNumberOfImages=" << slotCount << "\r\nNumberOfConfigs=1\r\nMaxNumberOfConfigs=1\r\n";
    for (int n = 1; n <= slotCount; ++n) {
        const int c = (n - 1) % columns, r = (n - 1) / columns;
        s << QStringLiteral("[Image%1]\r\nTop=%2\r\nLeft=%3\r\nWidth=%4\r\nHeight=%5\r\n")
                 .arg(n, 2, 10, QChar('0'))
                 .arg(r * height)
                 .arg(c * width)
                 .arg(width - 4)
                 .arg(height - 4);
    }
    return skin.toUtf8();
}

// How many different pictures the games of a folder share.
inline constexpr int kDistinctPictures = 300;

// The pictures of every folder, made once per root (PNG, as game snapshots are).
inline QString PictureFolder(const QString& root)
{
    const QString folder = root + "/pics/";
    if (!QFile::exists(folder + QString::number(kDistinctPictures - 1) + ".png")) {
        QDir().mkpath(folder);
        for (int i = 0; i < kDistinctPictures; ++i)
            GamePicture(i).save(folder + QString::number(i) + ".png", "PNG", 90);
    }
    return folder;
}

// A program folder under root: slotCount slots a page, gameCount games in Config01, the
// settings given (besides the kiosk keys that a benchmark turns off).
inline QString MakeFolder(const QString& root, int slotCount, int gameCount, const QByteArray& options)
{
    const QString folder = root + QStringLiteral("/s%1-g%2/").arg(slotCount).arg(gameCount);
    const QString pictures = PictureFolder(root);
    WriteText(folder + "Kalvo.ini",
        "[Options]\r\nEnableSound=0\r\nHideTaskbar=0\r\nHideDesktopIcons=0\r\nHideMouse=0\r\nHideLabels=0\r\n"
        "EnableScreensaverCheck=0\r\nAutoResize=0\r\nClickAnimationDelay=0\r\n" + options);
    WriteText(folder + "Skins/Default/skin.ini", GridSkin(slotCount));
    QImage dummy(64, 48, QImage::Format_RGB32);
    dummy.fill(Qt::darkGray);
    dummy.save(folder + "Skins/Default/Dummy.png");
    const QString config = folder + "Config/Config01/";
    if (!QFile::exists(config + QStringLiteral("Game %1.ini").arg(gameCount, 6, 10, QChar('0')))) {
        QDir().mkpath(config);
        for (int g = 1; g <= gameCount; ++g)
            WriteText(config + QStringLiteral("Game %1.ini").arg(g, 6, 10, QChar('0')),
                "[Game]\r\nDisplayName=Game " + QByteArray::number(g) + "\r\nImage=" + pictures.toUtf8()
                    + QByteArray::number(g % kDistinctPictures) + ".png\r\n");
    }
    return folder;
}

} // namespace bench
