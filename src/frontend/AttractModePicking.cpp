// The attract show's candidate collection and picking.
#include "AttractModePicking.h"

#include "platform/DirWalk.h"
#include "platform/FailureReport.h"
#include "platform/Files.h"
#include "shared/GameFile.h"
#include "shared/HowUtilsPaths.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <vector>

namespace AttractMode {
namespace {

// The extension of a file name from its last dot, dot included; empty without one.
QString ExtensionOf(const QString& path)
{
    // The later of the last '/' and last '\\' bounds the file name, so a dot in a folder name is
    // not an extension: for "a.b/c" the dot is at 1 and the slash at 3, giving empty. lastIndexOf
    // gives -1 when absent, so "x.PNG" with no separator still yields ".PNG".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.mid(dot) : QString();
}

// The text's entries, trimmed and in lower case.
QStringList Entries(const QString& text)
{
    QStringList entries;
    // SkipEmptyParts drops the gaps of ";;", and the check below also drops entries made only of
    // blanks, so " ; .Avi " gives just ".avi".
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        const QString e = entry.trimmed().toLower();
        if (!e.isEmpty())
            entries << e;
    }
    return entries;
}

bool EntryMatches(const QString& fileName, const QStringList& entries)
{
    const QString extension = ExtensionOf(fileName).toLower();
    // The extension is lowered and compared whole, so ".JPG" matches ".jpg" but ".jpeg" does not.
    return !extension.isEmpty() && entries.contains(extension);
}

// Details are read only for names that may be collected: enough to leave out folders so named.
class MatchingNames : public platform::DirWalk::DetailFilter {
public:
    // Only a reference is kept: the list must outlive the filter, as the local entries of
    // ScanMediaFiles do for the whole walk.
    explicit MatchingNames(const QStringList& entries) : entries_(entries) {}
    bool WantDetails(const QString& name) override { return EntryMatches(name, entries_); }

private:
    const QStringList& entries_;
};

// Depth first. native is the encoded path without a trailing separator, folder the path with its
// trailing '/', so every collected path is folder plus the entry's name. cancel is tested once per
// folder, so setting it stops the walk before the next folder is read, not within one.
void Walk(const QByteArray& native, const QString& folder, MatchingNames& filter, QStringList& out,
          const std::atomic_bool* cancel)
{
    if (cancel && cancel->load(std::memory_order_relaxed))
        return;
    std::vector<platform::DirWalk::Entry> entries;
    // A folder that cannot be read is skipped silently, with all its files and sub-folders.
    if (!platform::DirWalk::ReadFolder(native, entries, filter))
        return;
    // This folder's files are appended before any sub-folder is entered; only entries the filter
    // asked details for can be told apart from folders.
    for (const auto& e : entries)
        if (e.wanted && e.hasDetails && !e.isDirectory)
            out << folder + e.name;
    // Hidden sub-folders are not entered; the recursion goes as deep as the folders do.
    for (const auto& e : entries)
        if (e.descend && !platform::Files::IsHidden(e.name))
            Walk(native + '/' + e.nativeName, folder + e.name + u'/', filter, out, cancel);
}

} // namespace

QString ExtensionText(int source, int displayMode)
{
    // The display mode is checked first, so even the config sources collect nothing for a mode
    // outside 0..2.
    if (displayMode < AllMedia || displayMode > OnlyPictures)
        return {};
    if (source == AllConfigs || source == CurrentConfig)
        return QStringLiteral(".ini");
    if (source != MediaFolder)
        return {};
    switch (displayMode) {
    case OnlyVideos: return QStringLiteral(".mpeg;.avi;.mpg;.wmv;.swf");
    case OnlyPictures: return QStringLiteral(".bmp;.jpg;.gif;.png");
    default: return QStringLiteral(".mpeg;.avi;.mpg;.wmv;.swf;.bmp;.jpg;.gif;.png");
    }
}

// The text is split again on every call.
bool ExtensionMatches(const QString& fileName, const QString& text) { return EntryMatches(fileName, Entries(text)); }

QString CollectionRoot(int source, const QString& programFolder, const QString& currentConfigName,
                       const QString& imageFolder)
{
    QString root;
    switch (source) {
    case AllConfigs: root = programFolder + QStringLiteral("Config"); break;
    case CurrentConfig: root = programFolder + QStringLiteral("Config/") + currentConfigName; break;
    case MediaFolder:
        // A setting of only blanks counts as empty; any other value is used untrimmed.
        if (imageFolder.trimmed().isEmpty())
            return {};
        root = imageFolder;
        break;
    default: return {};
    }
    // The system's own folders are found without regard to case.
    return platform::Files::ResolvePath(HowUtils::AddBackslash(root));
}

void ScanMediaFiles(const QString& folder, const QString& text, QStringList& out, const std::atomic_bool* cancel)
{
    const QStringList entries = Entries(text);
    if (folder.isEmpty() || entries.isEmpty())
        return;
    const QString root = HowUtils::AddBackslash(folder);
    QByteArray native = QFile::encodeName(root);
    // The trailing separator is chopped from the encoded form so that Walk's '/' joins do not
    // double it; a one-byte path keeps its separator.
    if (native.size() > 1)
        native.chop(1);
    MatchingNames filter(entries);
    Walk(native, root, filter, out, cancel);
}

bool ModeAccepts(int displayMode, const QString& file)
{
    if (file.isEmpty())
        return false;
    switch (displayMode) {
    case AllMedia: return true;
    // Judged by media kind, not by the video list: anything that is not a picture passes.
    case OnlyVideos: return GameFile::MediaKindOf(file) != GameFile::MediaKind::Picture;
    case OnlyPictures: {
        // Built once on first use from the pictures list, so only ".bmp", ".jpg", ".gif" and
        // ".png" pass.
        static const QStringList pictures = Entries(ExtensionText(MediaFolder, OnlyPictures));
        return EntryMatches(file, pictures);
    }
    default: return false;
    }
}

std::optional<QString> PickItem(const QStringList& candidates, int source, int displayMode,
                                const RandomBelow& random, const ReadImage& readImage)
{
    if (candidates.isEmpty())
        return std::nullopt;
    // Clamped because RandomBelow takes an int; candidates past INT_MAX can never be drawn.
    const int count = int(std::min<qsizetype>(candidates.size(), INT_MAX));
    for (int pick = 0; pick < kMaxPicks; ++pick) {
        const int index = random(count);
        // An out-of-range draw costs a pick instead of indexing outside the list.
        if (index < 0 || index >= count)
            continue;
        const QString& candidate = candidates[index];
        if (source == MediaFolder) {
            // Listed from the disk, so a real file; its name is kept as it is.
            if (!candidate.isEmpty())
                return candidate;
            continue;
        }
        // Draws are with replacement, so the same unreadable file can be drawn and reported again
        // within the kMaxPicks.
        try {
            const QString image = readImage(candidate).trimmed();
            if (ModeAccepts(displayMode, image))
                return image;
        } catch (...) {
            // A game file that cannot be read fails this pick only.
            platform::ReportFailure(QStringLiteral("Attract game file \"%1\"").arg(candidate), std::current_exception());
        }
    }
    // For example, when every game file throws, 100 failures are reported and then none is
    // returned.
    return std::nullopt;
}

} // namespace AttractMode
