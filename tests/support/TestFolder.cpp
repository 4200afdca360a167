// Temporary test folders.
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace testsupport {

// The temporary folder is made with the object; a folder that could not be made throws here.
TestFolder::TestFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

// The trailing slash lets path(relative) join by plain concatenation.
QString TestFolder::path() const { return dir_.path() + "/"; }

QString TestFolder::path(const QString& relative) const { return path() + relative; }

QString TestFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString full = path(relative);
    // Parent folders are made first, so nested relative paths work on a new folder.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    // Failing to open, or a short write, throws; an existing file is truncated.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + full.toStdString());
    return full;
}

QString TestFolder::makeFolder(const QString& relative) const
{
    const QString full = path(relative);
    QDir().mkpath(full);
    return full;
}

QByteArray TestFolder::read(const QString& relative) const
{
    QFile f(path(relative));
    // A missing or unreadable file gives an empty array, which callers cannot tell from an empty
    // file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace testsupport
