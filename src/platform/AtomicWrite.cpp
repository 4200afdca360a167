// Atomic file replacement with POSIX calls.
#include "AtomicWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool WriteAll(int fd, QByteArrayView bytes)
{
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// A link is followed, so the file it names is replaced and the link stays.
QByteArray TargetPath(const QString& path)
{
    QByteArray native = QFile::encodeName(path);
    char resolved[PATH_MAX];
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)
        && ::realpath(native.constData(), resolved))
        return QByteArray(resolved);
    return native;
}

} // namespace

bool WriteFileAtomically(const QString& path, QByteArrayView bytes)
{
    const QByteArray target = TargetPath(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return false;
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.constData(), W_OK) != 0)
            return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return false;

    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    if (ok) {
        const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~[] {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return mask;
        }());
        ok = ::fchmod(fd, mode) == 0;
        if (ok && exists && ::geteuid() == 0)
            (void)!::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    return ok;
}

} // namespace platform
