// Case-insensitive file lookup and the shared listing order.
#include "Files.h"

#include <QFile>
#include <algorithm>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::Files {
namespace {

QString Fold(const QString& s) { return s.toCaseFolded(); }

// Matches name from n against mask from m, with '?' taking any one character and '*' any run. Only
// the last '*' is remembered: on a mismatch it takes one more character and matching restarts
// after it. For "a*c" on "abc": 'a' matches, '*' is noted, 'b' fails against 'c', so '*' takes
// 'b', and then 'c' matches.
bool MatchFrom(QStringView name, qsizetype n, QStringView mask, qsizetype m)
{
    // Iterative glob with one backtrack point for the last "*".
    qsizetype starM = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            starM = m++;
            starN = n;
        } else if (starM >= 0) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty rest.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

// Both texts already case-folded.
bool MatchFolded(const QString& n, const QString& m)
{
    // "readme.*" fails on "readme" here, since the mask needs a dot. The retry below only covers
    // names with no dot, so a dotted name is judged by the full mask alone.
    if (MatchFrom(n, 0, m, 0))
        return true;
    // "Name.*" stands for "Name" with any extension, or none.
    return m.endsWith(u".*") && !n.contains(u'.') && MatchFrom(n, 0, m.first(m.size() - 2), 0);
}

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

struct RawEntry {
    QString name;
    bool isDir;
    bool isFile;
};

// The entries of folder (the current one when empty), with "." and ".." left out; an unreadable
// folder gives none. Links and entries of unknown type are resolved with stat, so a link reports
// its target. When stat fails, as for a dangling link, the entry is neither folder nor file.
std::vector<RawEntry> ReadFolder(const QString& folder)
{
    std::vector<RawEntry> out;
    const QByteArray native = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return out;
    while (dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        bool isDir = e->d_type == DT_DIR;
        bool isFile = e->d_type == DT_REG;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st {};
            const QByteArray full = native + '/' + n;
            if (::stat(full.constData(), &st) == 0) {
                isDir = S_ISDIR(st.st_mode);
                isFile = S_ISREG(st.st_mode);
            }
        }
        out.push_back({QFile::decodeName(n), isDir, isFile});
    }
    ::closedir(dir);
    return out;
}

} // namespace

bool NameLess(const QString& a, const QString& b)
{
    // Case-insensitive order comes first. Names equal but for case are ordered by their UTF-8
    // bytes so the order is total: "A" (0x41) comes before "a" (0x61).
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0)
        return c < 0;
    return a.toUtf8() < b.toUtf8();
}

QString NameKey(const QString& name)
{
    // Simple case folding keeps the length of every character, in and outside the basic plane.
    QString key(name.size(), Qt::Uninitialized);
    const QChar* from = name.constData();
    QChar* to = key.data();
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = from[i];
        // A surrogate pair is folded as one code point and written back as a pair, so each key
        // position lines up with the same position in name. A lone surrogate is folded as a unit.
        if (c.isHighSurrogate() && i + 1 < size && from[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, from[i + 1]));
            to[i] = QChar::highSurrogate(folded);
            to[i + 1] = QChar::lowSurrogate(folded);
            ++i;
        } else {
            to[i] = QChar(QChar::toCaseFolded(c.unicode()));
        }
    }
    return key;
}

void SortNames(QStringList& names)
{
    SortByName(names, [](const QString& name) -> const QString& { return name; });
}

bool MatchesMask(const QString& name, const QString& mask) { return MatchFolded(Fold(name), Fold(mask)); }

bool IsHidden(const QString& name) { return name.startsWith(u'.'); }

// Walks the path one component at a time, treating '/' and '\\' alike, and writes each run of
// separators as one '/'. A component that does not exist as spelled is replaced by a
// case-insensitive match in the folder resolved so far. From the first one with no match on, the
// rest is copied unchanged: "/Home/x", with only "/home" on disk, gives "/home/x".
QString ResolvePath(const QString& path)
{
    QString result;
    qsizetype i = 0;
    if (!path.isEmpty() && IsSeparator(path[0])) {
        result = QStringLiteral("/");
        while (i < path.size() && IsSeparator(path[i]))
            ++i;
    }
    bool missing = false;
    while (i < path.size()) {
        qsizetype j = i;
        while (j < path.size() && !IsSeparator(path[j]))
            ++j;
        const QString component = path.mid(i, j - i);
        const bool trailingSeparator = j < path.size();
        while (j < path.size() && IsSeparator(path[j]))
            ++j;
        i = j;

        QString chosen = component;
        // "." and ".." are kept as written; an empty result at the start stands for the current
        // folder, which ReadFolder lists for an empty path.
        if (!missing && component != u"." && component != u"..") {
            const QString candidate = result + component;
            if (!QFile::exists(candidate)) {
                QStringList matches;
                for (const RawEntry& e : ReadFolder(result))
                    if (QString::compare(e.name, component, Qt::CaseInsensitive) == 0)
                        matches << e.name;
                if (matches.isEmpty()) {
                    missing = true;
                } else {
                    // Sorting fixes the choice when several spellings exist: with "File" and
                    // "file" present, "FILE" resolves to "File".
                    SortNames(matches);
                    chosen = matches.front();
                }
            }
        }
        result += chosen;
        if (trailingSeparator)
            result += u'/';
    }
    return result;
}

QStringList List(const QString& folder, const QString& mask, unsigned kinds)
{
    QStringList names;
    const QString foldedMask = Fold(mask);
    for (const RawEntry& e : ReadFolder(ResolvePath(folder))) {
        if (IsHidden(e.name) && !(kinds & ListHidden))
            continue;
        // Entries that are neither folder nor file, such as dangling links, are never listed.
        if (!((e.isDir && (kinds & ListFolders)) || (e.isFile && (kinds & ListFiles))))
            continue;
        if (MatchFolded(Fold(e.name), foldedMask))
            names << e.name;
    }
    SortNames(names);
    return names;
}

bool IsRegularFile(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit, ReadFailure* failure)
{
    ReadFailure dummy;
    ReadFailure& why = failure ? *failure : dummy;
    why = ReadFailure::None;
    // Opened without waiting, so a pipe by that name cannot block, then checked on the open file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Names that lead to nothing count as Missing; other open errors, such as a refused
        // permission, count as Unreadable.
        why = (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP)
            ? ReadFailure::Missing
            : ReadFailure::Unreadable;
        return std::nullopt;
    }
    struct stat st {};
    // Checked on the open descriptor, so the type and size are those of the file actually read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = ReadFailure::NotRegular;
        return std::nullopt;
    }
    if (st.st_size > limit) {
        ::close(fd);
        why = ReadFailure::TooLarge;
        return std::nullopt;
    }
    // Read up to one byte past the limit: a file that grew since fstat is refused, not read on.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        // With limit 1000, a file of 100 bytes at fstat that grew to 5000 first fills the 101
        // bytes. The buffer then grows to min(1001, 202 + 4096) = 1001, and at 1001 bytes read the
        // loop stops and the file is refused as TooLarge.
        if (used == bytes.size()) {
            if (used > limit)
                break;
            bytes.resize(qsizetype(std::min<qint64>(limit + 1, qint64(used) * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            why = ReadFailure::Unreadable;
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += n;
    }
    ::close(fd);
    if (used > limit) {
        why = ReadFailure::TooLarge;
        return std::nullopt;
    }
    bytes.truncate(used);
    return bytes;
}

bool WriteRegularFile(const QString& path, QByteArrayView bytes, bool truncate)
{
    // No O_TRUNC at the open: a device by that name must not be touched before it is refused.
    // O_NONBLOCK keeps the open of a pipe from waiting and changes nothing for a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(),
        O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (truncate ? 0 : O_APPEND), 0666);
    if (fd < 0)
        return false;
    struct stat st { };
    // ftruncate comes only after the type check; without truncate the open appends, so existing
    // bytes are kept.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!truncate || ::ftruncate(fd, 0) == 0);
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? n : 0;
    }
    // The close result counts too, since a write error can first show there.
    return ::close(fd) == 0 && ok;
}

} // namespace platform::Files
