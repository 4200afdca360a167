// Atomic file replacement with POSIX calls.
#include "AtomicWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// A temporary file is this mark and six letters or digits (as mkstemp makes them), in the target's
// folder: a name of fixed length, so it fits wherever the target's name fits, and a dot-name, so
// no listing shows it. A writer holds a lock on it from its creation to its rename.
constexpr char kTemporaryMark[] = ".kalvo-tmp-";
// Earlier writers named it after the target: the target's name, this mark and the six characters.
constexpr char kOldTemporaryMark[] = ".tmp-";
constexpr int kRandomLength = 6;

bool IsRandomPart(const char* random)
{
    if (std::strlen(random) != size_t(kRandomLength))
        return false;
    for (const char* c = random; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

bool IsTemporary(const char* name)
{
    const size_t mark = std::strlen(kTemporaryMark);
    if (std::strncmp(name, kTemporaryMark, mark) == 0)
        return IsRandomPart(name + mark);
    const size_t length = std::strlen(name);
    const size_t oldMark = std::strlen(kOldTemporaryMark);
    if (length <= oldMark + kRandomLength)
        return false;
    const char* tail = name + length - kRandomLength - oldMark;
    return std::strncmp(tail, kOldTemporaryMark, oldMark) == 0 && IsRandomPart(tail + oldMark);
}

// A temporary file that no writer holds any more was left by a writer killed mid-write: removed.
void RemoveStaleTemporaries(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporary(entry->d_name))
            continue;
        const QByteArray path = folder + '/' + entry->d_name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(path.constData(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// Each folder is swept at its first write in this process: a scan writing thousands of game files
// into one folder reads the folder once, not once per file.
void SweepOnce(const QByteArray& folder)
{
    static std::mutex mutex;
    static std::set<std::pair<dev_t, ino_t>> swept;
    struct stat st { };
    if (::stat(folder.constData(), &st) != 0)
        return;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert({ st.st_dev, st.st_ino }).second)
            return;
    }
    RemoveStaleTemporaries(folder);
}

// A new temporary file in folder, locked; -1 on failure. A writer cleaning up may take a new file
// in the moment before its lock: then it is made again.
int CreateTemporary(const QByteArray& folder, QByteArray& temp)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = folder + '/' + kTemporaryMark + QByteArray(kRandomLength, 'X');
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        // Where files cannot be locked, nobody can take the file for a stale one either.
        if (::flock(fd, LOCK_EX) != 0)
            return fd;
        struct stat mine {};
        struct stat named {};
        if (::fstat(fd, &mine) == 0 && ::lstat(temp.constData(), &named) == 0 && mine.st_ino == named.st_ino
            && mine.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    return -1;
}

} // namespace

bool WriteFileAtomically(const QString& path, QByteArrayView bytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray target = TargetPath(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return false;
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.constData(), W_OK) != 0)
            return false;
    }
    const QFileInfo targetInfo(QFile::decodeName(target));
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return false;

    SweepOnce(folder);
    QByteArray temp;
    const int fd = CreateTemporary(folder, temp);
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
    // Renamed while still locked, so no one takes it for a stale file before it is in place.
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    ::close(fd);
    return ok;
}

} // namespace platform
