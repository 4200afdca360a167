// Program folders for tests.
#include "ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <stdexcept>

namespace testsupport {

// Throws when the variable is unset or empty, so a test needing the built programs fails at once
// rather than copying from a path starting at "/src/".
QString BinaryDir()
{
    const QString dir = qEnvironmentVariable("KALVO_BINARY_DIR");
    if (dir.isEmpty())
        throw std::runtime_error("KALVO_BINARY_DIR is not set");
    return dir;
}

// BoundsKeys(10, 20, 300, 200) gives Top=10, Left=20, Width=300, Height=200.
KeyValues BoundsKeys(int top, int left, int width, int height)
{
    return {{"Top", QString::number(top)}, {"Left", QString::number(left)}, {"Width", QString::number(width)},
            {"Height", QString::number(height)}};
}

QString ProgramFolderFixture::WriteIni(const QString& relative,
                                       const QList<QPair<QString, KeyValues>>& sections) const
{
    // Sections and keys are written in list order with CRLF line ends and no escaping; a key given
    // twice is written twice.
    QByteArray text;
    for (const auto& [section, keys] : sections) {
        text += "[" + section.toUtf8() + "]\r\n";
        for (const auto& [key, value] : keys)
            text += key.toUtf8() + "=" + value.toUtf8() + "\r\n";
    }
    return write(relative, text);
}

QString ProgramFolderFixture::WriteSettings(const KeyValues& options, const KeyValues& configNames) const
{
    // The [Options] section is always written, as a bare header when options is empty;
    // [ConfigDisplayName] only when names are given.
    QList<QPair<QString, KeyValues>> sections = {{"Options", options}};
    if (!configNames.isEmpty())
        sections.append({"ConfigDisplayName", configNames});
    return WriteIni("Kalvo.ini", sections);
}

QString ProgramFolderFixture::WritePicture(const QString& relative, const QColor& colour, QSize size) const
{
    // Alpha is dropped by the RGB32 format, and the file is PNG whatever the extension; a failed
    // save throws.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    if (!image.save(full, "PNG"))
        throw std::runtime_error("cannot write " + full.toStdString());
    return full;
}

QString ProgramFolderFixture::WriteGame(int config, const QString& entry, const KeyValues& keys) const
{
    // The config number is padded to at least two digits: config 3 and entry "Game 7" give
    // Config/Config03/Game 7.ini.
    return WriteIni(QStringLiteral("Config/Config%1/%2.ini").arg(config, 2, 10, QChar('0')).arg(entry),
                    {{"Game", keys}});
}

QString ProgramFolderFixture::WritePictureGame(int config, int number, const QColor& colour) const
{
    const QString name = QStringLiteral("Game %1").arg(number);
    // The picture's path depends only on the number, so the same number in two configs leaves one
    // file holding the last colour written.
    const QString picture = WritePicture(QStringLiteral("pics/%1.png").arg(number), colour, QSize(64, 48));
    return WriteGame(config, name, {{"DisplayName", name}, {"Image", picture}});
}

void ProgramFolderFixture::MakeConfigs(int count) const
{
    // Makes Config01 up to ConfigNN; a count of zero or less makes none.
    for (int c = 1; c <= count; ++c)
        makeFolder(QStringLiteral("Config/Config%1").arg(c, 2, 10, QChar('0')));
}

QString ProgramFolderFixture::CopyProgram(const QString& name) const
{
    // Kalvo is taken from the frontend build folder and any other name from the config build
    // folder.
    const QString sub = name == u"Kalvo" ? QStringLiteral("src/frontend/") : QStringLiteral("src/config/");
    const QString from = BinaryDir() + "/" + sub + name;
    const QString to = path(name);
    // An existing copy is removed first because QFile::copy does not overwrite a file that exists.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
    // Keeps the built file's permissions and adds owner execute.
    QFile::setPermissions(to, QFile::permissions(from) | QFileDevice::ExeOwner);
    // The media modules go beside the program, where an installed program finds them.
    for (const QString& module : QDir(BinaryDir() + "/modules").entryList({ "*.so" }, QDir::Files)) {
        // Each module is replaced the same way, so a stale copy from an earlier call is never
        // kept.
        QFile::remove(path(module));
        if (!QFile::copy(BinaryDir() + "/modules/" + module, path(module)))
            throw std::runtime_error("cannot copy " + module.toStdString());
    }
    return to;
}

} // namespace testsupport
