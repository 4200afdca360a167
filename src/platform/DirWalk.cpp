// Folder listing with on-demand details, and the mount table, on POSIX and /proc.
#include "DirWalk.h"

#include "Files.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <mntent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform::DirWalk {
namespace {

// True only for "." and "..". Names such as ".x" or "..x" are kept.
bool IsDotOrDotDot(const char* n) { return n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)); }

// readOnly comes from the owner's write bit only. A folder's size is 0, and the time is converted
// to the packed date-time form.
void FillDetails(Entry& entry, const struct stat& st)
{
    entry.hasDetails = true;
    entry.isDirectory = S_ISDIR(st.st_mode);
    entry.readOnly = (st.st_mode & S_IWUSR) == 0;
    entry.size = entry.isDirectory ? 0 : static_cast<std::int64_t>(st.st_size);
    entry.dosTime = DosDateTime(st.st_mtime);
}

// File systems that hold no user data: kernel interfaces, memory-backed scratch space, packaged
// read-only images.
const std::set<std::string>& VirtualTypes()
{
    static const std::set<std::string> types = {
        "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts",
        "devtmpfs", "efivarfs", "fusectl", "fuse.gvfsd-fuse", "fuse.portal", "hugetlbfs", "mqueue",
        "nsfs", "proc", "pstore", "ramfs", "rpc_pipefs", "securityfs", "selinuxfs", "squashfs",
        "sysfs", "tmpfs", "tracefs"};
    return types;
}

const std::set<std::string>& NetworkTypes()
{
    static const std::set<std::string> types = {
        "afs", "ceph", "cifs", "davfs", "fuse.davfs", "fuse.rclone", "fuse.sshfs", "glusterfs",
        "fuse.glusterfs", "ncpfs", "nfs", "nfs4", "smb3", "smbfs", "sshfs"};
    return types;
}

bool IsOptical(const std::string& type) { return type == "iso9660" || type == "udf"; }

// Whether the block device behind a file system is marked removable (a partition inherits the
// flag of its disk). File systems without a block device are fixed.
bool IsRemovable(dev_t device)
{
    const QByteArray base = "/sys/dev/block/" + QByteArray::number(major(device)) + ':'
        + QByteArray::number(minor(device));
    for (const char* candidate : {"/removable", "/../removable"}) {
        QFile f(QFile::decodeName(base + candidate));
        if (f.open(QIODevice::ReadOnly))
            return f.read(1) == "1";
    }
    return false;
}

struct Mount {
    QString dir;
    std::string type;
};

// Entries come in /proc/self/mounts order, which later mounts follow. The buffer holds the strings
// of one line.
std::vector<Mount> ReadMounts()
{
    std::vector<Mount> mounts;
    FILE* table = ::setmntent("/proc/self/mounts", "r");
    if (!table)
        return mounts;
    struct mntent entry {};
    char buffer[4 * PATH_MAX];
    while (::getmntent_r(table, &entry, buffer, sizeof buffer))
        mounts.push_back({QFile::decodeName(entry.mnt_dir), entry.mnt_type});
    ::endmntent(table);
    return mounts;
}

// Matches whole components: root "/home" takes "/home" and "/home/a" but not "/homework". Root "/"
// takes every absolute path.
bool IsBelow(const QString& path, const QString& root)
{
    if (root == u"/")
        return path.startsWith(u'/');
    return path == root || (path.startsWith(root) && path[root.size()] == u'/');
}

} // namespace

// stat follows links, so a link answers the device of its target. An empty path is false.
bool DeviceOf(const QByteArray& native, std::uint64_t& device)
{
    struct stat st {};
    if (native.isEmpty() || ::stat(native.constData(), &st) != 0)
        return false;
    device = st.st_dev;
    return true;
}

// Lists the folder without "." and "..", then sorts by name. A folder's own d_type decides
// descent, so a link to a folder (DT_LNK) is never descended. stayOnDevice also keeps descent off
// mount points below, by comparing st_dev. Details are read only for names the filter wants.
bool ReadFolder(const QByteArray& native, std::vector<Entry>& out, DetailFilter& filter,
                const std::uint64_t* stayOnDevice)
{
    out.clear();
    if (native.isEmpty())
        return false;
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return false;
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (IsDotOrDotDot(n))
            continue;
        Entry entry;
        entry.nativeName = QByteArray(n);
        entry.name = QFile::decodeName(entry.nativeName);

        unsigned char type = e->d_type;
        struct stat own {};
        bool haveOwn = false;
        // Some file systems leave d_type unknown; lstat (fstatat without following) supplies the
        // type.
        if (type == DT_UNKNOWN) {
            haveOwn = ::fstatat(fd, n, &own, AT_SYMLINK_NOFOLLOW) == 0;
            if (haveOwn)
                type = IFTODT(own.st_mode);
        }
        entry.descend = type == DT_DIR;
        if (entry.descend && stayOnDevice) {
            if (!haveOwn)
                haveOwn = ::fstatat(fd, n, &own, AT_SYMLINK_NOFOLLOW) == 0;
            entry.descend = haveOwn && own.st_dev == *stayOnDevice;
        }

        entry.wanted = filter.WantDetails(entry.name);
        if (entry.wanted) {
            struct stat st {};
            // The lstat result is reused unless it is a link. Otherwise stat follows the link, and
            // lstat is the fallback for a dangling link, so the link itself still gets details.
            if (haveOwn && !S_ISLNK(own.st_mode))
                FillDetails(entry, own);
            else if (::fstatat(fd, n, &st, 0) == 0 || ::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0)
                FillDetails(entry, st);
            else
                entry.isDirectory = type == DT_DIR; // vanished since it was listed
        }
        out.push_back(std::move(entry));
    }
    ::closedir(dir);
    Files::SortByName(out, [](const Entry& e) -> const QString& { return e.name; });
    return true;
}

// The date sits in the high 16 bits: years since the format's base at bit 9, month at bit 5, day
// below. The time sits in the low 16: hour at bit 11, minute at bit 5, seconds halved. For
// example, 13:45:31 gives (13<<11)|(45<<5)|15 = 28079. Years outside tm_year 80..207 (127 past the
// base) are clamped.
std::int32_t DosDateTime(std::time_t when)
{
    struct tm t {};
    if (!::localtime_r(&when, &t) || t.tm_year < 80)
        return 0x00210000; // 1980-01-01 00:00:00
    if (t.tm_year > 207)
        return static_cast<std::int32_t>(0xFF9FBF7Du); // 2107-12-31 23:59:58
    const std::uint32_t date = (static_cast<std::uint32_t>(t.tm_year - 80) << 9)
        | (static_cast<std::uint32_t>(t.tm_mon + 1) << 5) | static_cast<std::uint32_t>(t.tm_mday);
    const std::uint32_t time = (static_cast<std::uint32_t>(t.tm_hour) << 11)
        | (static_cast<std::uint32_t>(t.tm_min) << 5) | static_cast<std::uint32_t>(t.tm_sec / 2);
    return static_cast<std::int32_t>((date << 16) | time);
}

// Skips virtual and network types, repeated folders, mount points that are not folders, and
// removable disks that are not optical. A DVD stays while a removable stick is dropped. After
// sorting, only the first root of each device is kept.
QStringList LocalDiskRoots()
{
    QStringList roots;
    for (const Mount& m : ReadMounts()) {
        if (VirtualTypes().count(m.type) || NetworkTypes().count(m.type) || roots.contains(m.dir))
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(m.dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (IsRemovable(st.st_dev) && !IsOptical(m.type))
            continue;
        roots << m.dir;
    }
    Files::SortNames(roots);
    // One root per file system: a bind mount shows a part of a disk already walked.
    QStringList unique;
    std::set<dev_t> seen;
    for (const QString& root : roots) {
        struct stat st {};
        if (::stat(QFile::encodeName(root).constData(), &st) == 0 && seen.insert(st.st_dev).second)
            unique << root;
    }
    return unique;
}

// Trims the last component until realpath succeeds, then picks the longest mount folder containing
// the result. For example, "/media/x/new/file" with only "/media/x" existing resolves there. The
// >= lets a later mount of the same folder, the one on top, win.
QString DiskRootOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    // The nearest existing folder, with links resolved, names the file system.
    QByteArray native = QFile::encodeName(path);
    QString real;
    for (;;) {
        if (char* resolved = ::realpath(native.constData(), nullptr)) {
            real = QFile::decodeName(resolved);
            std::free(resolved);
            break;
        }
        if (native == "/" || native == ".")
            break;
        const qsizetype slash = native.lastIndexOf('/');
        // slash > 0 keeps the parent, slash == 0 gives "/", and no slash gives "." for a relative
        // path.
        native = slash > 0 ? native.left(slash) : (slash == 0 ? QByteArray("/") : QByteArray("."));
    }
    // If nothing resolves, not even "/" or ".", the answer falls back to the root.
    if (real.isEmpty())
        return QStringLiteral("/");
    QString best = QStringLiteral("/");
    for (const Mount& m : ReadMounts())
        if (IsBelow(real, m.dir) && m.dir.size() >= best.size())
            best = m.dir;
    return best;
}

} // namespace platform::DirWalk
