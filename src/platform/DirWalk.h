// Folder-tree walking for scans: one folder's entries at a time in the shared sorted order, with
// the details of an entry (size, attributes, time) read only for the entries the caller asks for,
// and the mounted disks a whole-disk scan starts from.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <ctime>
#include <vector>

namespace platform::DirWalk {

struct Entry {
    QString name;
    QByteArray nativeName; // as the file system spells it, for building paths of sub-folders
    bool descend = false;  // a real folder (a link to one never is), on the walked device if any
    bool wanted = false;   // the filter asked for its details
    bool hasDetails = false;
    // Details, filled when hasDetails is set. Links report their target; a dangling link itself.
    bool isDirectory = false; // a folder or a link to one
    bool readOnly = false;    // the owner may not write it
    std::int64_t size = 0;    // 0 for folders
    std::int32_t dosTime = 0; // last write, local time, packed DOS date (high word) and time
};

// Decides per entry name whether its details are wanted.
class DetailFilter {
public:
    virtual ~DetailFilter() = default;
    virtual bool WantDetails(const QString& name) = 0;
};

// Device id of the file system holding the folder at native; false when it cannot be read.
bool DeviceOf(const QByteArray& native, std::uint64_t& device);

// Replaces out with the entries of the folder at native (a path in the file system's encoding),
// "." and ".." left out, hidden ones included, sorted by platform::Files::NameLess. With
// stayOnDevice, folders of another file system (mount points below) are not marked descend.
// False, with out empty, when the folder cannot be listed.
bool ReadFolder(const QByteArray& native, std::vector<Entry>& out, DetailFilter& filter,
                const std::uint64_t* stayOnDevice = nullptr);

// The packed DOS date and time of a moment in local time, clamped to the range the format holds
// (1980-01-01 00:00:00 to 2107-12-31 23:59:58).
std::int32_t DosDateTime(std::time_t when);

// Mount points of the local disks, one per file system, in the shared sorted order: virtual file
// systems (proc, sysfs, tmpfs, ...), network file systems and removable media other than optical
// discs are left out.
QStringList LocalDiskRoots();

// The mount point of the file system holding path (its nearest existing folder); empty for an
// empty path.
QString DiskRootOf(const QString& path);

} // namespace platform::DirWalk
