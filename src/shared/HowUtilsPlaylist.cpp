// Playlist reading and writing.
#include "HowUtilsPlaylist.h"

#include "platform/AtomicWrite.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace HowUtils {
namespace {

enum class Kind { None, M3U, PLS };

// Leading and trailing blanks and control characters off.
QString TrimLine(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= ' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= ' ')
        --e;
    return s.mid(b, e - b);
}

// Lines end at CR LF, LF or CR; a break at the very end starts no further line.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// An optional sign and at least one digit: the duration of an #EXTINF line.
bool IsWholeNumber(const QString& s)
{
    qsizetype i = (s.startsWith(u'-') || s.startsWith(u'+')) ? 1 : 0;
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i)
        if (!s[i].isDigit() || s[i].unicode() > '9')
            return false;
    return true;
}

// The entry's file: the text itself when it names a file (relative to the current folder), as a
// full path; else the text beside the playlist, joined as written; else nothing.
QString ResolveEntry(const QString& text, const QString& playlistFolder)
{
    if (!text.isEmpty()) {
        const QFileInfo direct(text);
        if (direct.isFile())
            return QDir::cleanPath(direct.absoluteFilePath());
    }
    const QString joined = playlistFolder + text;
    if (!text.isEmpty() && QFileInfo(joined).isFile())
        return joined;
    return QString();
}

} // namespace

int ListItems::Add(const QString& item)
{
    if (!sorted_) {
        items_.append(item);
        return Count() - 1;
    }
    const auto at = std::upper_bound(items_.begin(), items_.end(), item, platform::Files::NameLess);
    const qsizetype index = at - items_.begin();
    items_.insert(index, item);
    return static_cast<int>(index);
}

void ListItems::Delete(int index)
{
    if (index >= 0 && index < Count())
        items_.removeAt(index);
}

void ListItems::Assign(const QStringList& lines)
{
    items_.clear();
    if (!sorted_) {
        items_ = lines;
        return;
    }
    for (const QString& line : lines)
        Add(line);
}

void LoadPlaylist(const QString& fileName, ListItems& target, bool clear, const ShowErrorFn& showError,
                  const TerminatedFn& terminated)
{
    const QString path = platform::Files::ResolvePath(fileName);
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    const std::optional<QByteArray> bytes
        = platform::Files::ReadRegularFile(path, platform::Files::kMaxPlaylistSize);
    if (!bytes) {
        if (showError)
            showError(QString::fromLatin1(kPlaylistOpenError));
        return;
    }
    ReadPlaylist(*bytes, QDir::cleanPath(info.absolutePath()) + u'/', target, clear, terminated);
}

void ReadPlaylist(const QByteArray& bytes, const QString& folder, ListItems& target, bool clear,
                  const TerminatedFn& terminated)
{
    const QStringList lines = SplitLines(platform::DecodeText(bytes));
    if (clear)
        target.Clear();
    Kind kind = Kind::None;
    bool takeNext = false; // an #EXTINF line with a title announced the next entry
    for (const QString& raw : lines) {
        if (terminated && terminated())
            break;
        const QString line = TrimLine(raw);
        if (line.compare(u"#EXTM3U", Qt::CaseInsensitive) == 0) {
            kind = Kind::M3U;
            continue;
        }
        if (line.compare(u"[PLAYLIST]", Qt::CaseInsensitive) == 0) {
            kind = Kind::PLS;
            continue;
        }
        if (kind == Kind::None) {
            // The first line is no header: the whole file is a plain list, taken as it stands.
            target.Assign(lines);
            return;
        }
        if (kind == Kind::M3U && line.startsWith(u"#EXTINF:", Qt::CaseInsensitive)) {
            QString title = TrimLine(line.mid(8));
            const qsizetype comma = title.indexOf(u',');
            if (comma >= 0 && IsWholeNumber(TrimLine(title.left(comma))))
                title = TrimLine(title.mid(comma + 1));
            if (!title.isEmpty())
                takeNext = true;
            continue;
        }
        const bool setting = kind == Kind::PLS && line.contains(u'=');
        if (setting && line.startsWith(u"FILE", Qt::CaseInsensitive)) {
            QString value = TrimLine(line.mid(line.indexOf(u'=') + 1));
            if (value.startsWith(u'='))
                value = TrimLine(value.mid(1));
            // One item per entry: its file, or the value as written (a stream address, a file on
            // a medium not present) for the player to try.
            const QString resolved = ResolveEntry(value, folder);
            if (!resolved.isEmpty())
                target.Add(resolved);
            else if (!value.isEmpty())
                target.Add(value);
            continue;
        }
        if (setting && line.startsWith(u"TITLE", Qt::CaseInsensitive))
            continue;
        const QString resolved = ResolveEntry(line, folder);
        if (resolved.isEmpty())
            continue;
        if (takeNext)
            target.Add(resolved);
        takeNext = false;
    }
}

bool SavePlaylist(const QString& fileName, const ListItems& items)
{
    QByteArray bytes;
    for (const QString& item : items.Strings()) {
        bytes += item.toUtf8();
        bytes += "\r\n";
    }
    return platform::WriteFileAtomically(platform::Files::ResolvePath(fileName), bytes);
}

} // namespace HowUtils
