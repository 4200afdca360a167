// The folder scanner and its wildcard masks.
#include "SFolders.h"

#include "platform/DirWalk.h"
#include "platform/Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <algorithm>

namespace SFolders {
namespace {

// Only ASCII a to z are raised to capitals, so masks and names compare without case for those
// letters alone; "ä" and "Ä" stay different.
char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }

// Names are walked by code points so that "?" takes one character, also beyond the BMP.
char32_t CodePointAt(QStringView s, qsizetype i, qsizetype& length)
{
    // A high surrogate counts as a pair only when a low one follows; a lone surrogate is returned
    // as its own code unit with length 1.
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, s[i + 1]);
    }
    length = 1;
    return c.unicode();
}

[[noreturn]] void InvalidMask(const QString& mask, qsizetype position)
{
    // The position is 1-based. The message puts the mask in quotes and the position in
    // parentheses.
    throw platform::Exception(
        QStringLiteral("'%1' is an invalid mask at (%2)").arg(mask, QString::number(position)));
}

} // namespace

// ---- TMask

void TMask::CharSet::AddRange(char32_t low, char32_t high)
{
    // Code points below 256 go into the bit table. For any part at or above 256, one range is
    // stored, starting at 256. Example: 'A' to U+0101 sets bits 65..255 and stores (256, 257).
    for (char32_t c = low; c <= high && c < 256; ++c)
        table.set(c);
    if (high >= 256)
        wide.emplace_back(std::max<char32_t>(low, 256), high);
}

bool TMask::CharSet::Contains(char32_t c) const
{
    // Below 256 this is one bit test. Above it, the wide ranges are checked one by one.
    if (c < 256)
        return table.test(c);
    for (const auto& [low, high] : wide)
        if (c >= low && c <= high)
            return true;
    return false;
}

TMask::TMask(const QString& mask)
{
    // Each list element is one code point, so each mask element below stands for one character of
    // a name.
    const QList<uint> text = mask.toUcs4();
    const qsizetype length = text.size();
    // A "*" is not an element of its own. It sets this flag, and the next element written carries
    // it as skip. So "**" acts as "*", and a trailing "*" lands on the End element.
    bool pendingSkip = false;
    int groups = 0;
    // position: 1-based, of the character that completes the element.
    auto write = [&](Element e, qsizetype position) {
        e.skip = pendingSkip;
        // Only elements that carry a skip are counted. A mask with more "*" groups than
        // MaxWildcardGroups throws at the element that goes over.
        if (pendingSkip && ++groups > MaxWildcardGroups)
            InvalidMask(mask, position);
        pendingSkip = false;
        elements_.push_back(e);
    };

    for (qsizetype i = 0; i < length; ++i) {
        const char32_t c = text[i];
        if (c == U'*') {
            pendingSkip = true;
        } else if (c == U'?') {
            if (!pendingSkip) // "*?" is the same as "*"
                write({Kind::AnyChar}, i + 1);
        } else if (c == U'[') {
            CharSet set;
            qsizetype j = i + 1;
            // A "!" right after "[" negates the set. A "]" right after "[" or "[!" closes the set
            // at once, so "[]" throws as empty.
            if (j < length && text[j] == U'!') {
                set.negate = true;
                ++j;
            }
            bool haveLast = false;
            bool empty = true;
            char32_t last = 0;
            for (;;) {
                if (j >= length)
                    InvalidMask(mask, length + 1);
                const char32_t d = text[j];
                if (d == U']')
                    break;
                if (d == U'-') {
                    if (!haveLast)
                        InvalidMask(mask, j + 1);
                    if (j + 1 >= length)
                        InvalidMask(mask, length + 1);
                    // The bound is whatever follows, "]" included; the start stays the last one.
                    const char32_t bound = Upper(text[j + 1]);
                    // A reversed range such as "[c-a]" adds nothing. If it is the set's only item,
                    // the set stays empty and the mask is refused.
                    if (bound >= last) {
                        set.AddRange(last, bound);
                        empty = false;
                    }
                    j += 2;
                } else {
                    // Members are stored in capitals, like the character tested in MatchesAt.
                    // Example: "[a-c]" stores 'A' to 'C' (65..67).
                    last = Upper(d);
                    haveLast = true;
                    set.AddRange(last, last);
                    empty = false;
                    ++j;
                }
            }
            if (empty)
                InvalidMask(mask, j + 1);
            sets_.push_back(std::move(set));
            write({Kind::Set, false, 0, static_cast<int>(sets_.size() - 1)}, j + 1);
            // The outer loop's ++i then steps past the closing "]".
            i = j;
        } else {
            write({Kind::Literal, false, Upper(c)}, i + 1);
        }
    }
    // Every mask ends in End, so MatchesName always meets End and never reads past the list.
    write({Kind::End}, length + 1);
}

bool TMask::MatchesAt(const Element& e, char32_t c) const
{
    switch (e.kind) {
    case Kind::Literal:
        return Upper(c) == e.ch;
    case Kind::AnyChar:
        return true;
    case Kind::Set: {
        const CharSet& set = sets_[static_cast<std::size_t>(e.set)];
        // The set answers for the capital of the character. Comparing with negate flips the result
        // for "[!...]".
        return set.Contains(Upper(c)) != set.negate;
    }
    case Kind::End:
        // End matches no character. This makes a skip on End run to the end of the name.
        break;
    }
    return false;
}

bool TMask::MatchesName(QStringView name) const
{
    // Only the most recent "*" is ever retried: when a later one finds no place, moving an earlier
    // one further cannot help, so a name costs at most (name length x mask length) steps.
    const qsizetype n = name.size();
    std::size_t e = 0;
    qsizetype pos = 0;
    bool haveRetry = false;
    std::size_t retryElement = 0;
    qsizetype retryPos = 0;
    for (;;) {
        // Example: "*.txt" against "a.b.txt". The skip finds "." at 1, and the retry is 2. 't'
        // fails on "b", so the skip restarts at 2 and finds "." at 3. Then t, x and t match, and
        // End finds pos == n.
        const Element& el = elements_[e];
        qsizetype width = 0;
        if (el.skip) {
            while (pos < n && !MatchesAt(el, CodePointAt(name, pos, width)))
                pos += width;
            if (pos < n) {
                haveRetry = true;
                retryElement = e;
                // A retry resumes the same element one character past the place just tried.
                retryPos = pos + width;
            }
        }
        bool ok;
        // End succeeds only when the whole name is used up. For a trailing "*", the skip loop
        // above has already moved pos to n.
        if (el.kind == Kind::End)
            ok = pos == n;
        else
            ok = pos < n && MatchesAt(el, CodePointAt(name, pos, width));
        if (ok) {
            if (el.kind == Kind::End)
                return true;
            pos += width;
            ++e;
            continue;
        }
        if (!haveRetry)
            return false;
        // The retry is spent here. It is set again only if the skip element finds another place
        // further on.
        haveRetry = false;
        e = retryElement;
        pos = retryPos;
    }
}

// ---- masks of a scan

std::vector<TMultiMask> ParseMasks(const QString& fileMask)
{
    std::vector<TMultiMask> masks;
    QString current;
    auto add = [&] {
        // Blanks before a mask are never collected, trailing ones are cut off here, and blanks
        // inside are kept. Example: " *.txt , a b.c," gives "*.txt" and "a b.c".
        while (!current.isEmpty() && current.back() == u' ')
            current.chop(1);
        if (!current.isEmpty()) // an empty element matches nothing; it is skipped
            masks.push_back({TMask(current)});
        current.clear();
    };
    for (const QChar c : fileMask) {
        if (c == u' ') {
            if (!current.isEmpty())
                current += c;
        } else if (c == u',') {
            add();
        } else {
            current += c;
        }
    }
    add();
    return masks;
}

QString JoinPath(const QString& folder, const QString& name)
{
    // An empty folder gives an empty result, not the bare name. With an empty name the result is
    // the folder with one trailing "/".
    if (folder.isEmpty())
        return {};
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

// ---- TSearchFolders

// State of one Execute: whether the component still exists after the application's events ran,
// and the listing buffers of every depth, reused from folder to folder.
struct TSearchFolders::Walk : platform::DirWalk::DetailFilter {
    explicit Walk(TSearchFolders* owner) : self(owner) {}
    // Each entry's name is offered to the masks. Any one matching mask is enough.
    bool WantDetails(const QString& name) override { return self->MatchesAnyMask(name); }

    TSearchFolders* self;
    // This goes null when the component is deleted, for example by an event handler during
    // processEvents.
    QPointer<TSearchFolders> alive{self};
    std::vector<std::vector<platform::DirWalk::Entry>> levels;
    std::size_t depth = 0;
};

TSearchFolders::TSearchFolders(QObject* AOwner) : QObject(AOwner) {}

TSearchFolders::~TSearchFolders() = default;

void TSearchFolders::Execute()
{
    // A nested call, such as one made from a handler during processEvents, is ignored while a scan
    // runs.
    if (scanning_)
        return;
    fileList_.clear();
    countFiles_ = 0;
    sizeOfFiles_ = 0;
    masks_ = ParseMasks(FileMask);

    scanning_ = true;
    // Also when a handler throws; never on a component an event handler has destroyed.
    struct Finish {
        QPointer<TSearchFolders> self;
        ~Finish()
        {
            // Runs on every way out, exceptions included. It only touches the component if it
            // still exists.
            if (self) {
                self->masks_.clear();
                self->scanning_ = false;
            }
        }
    } finish{this};
    Walk walk(this);
    bool alive = true;
    switch (ScanOptions) {
    case soAllDisks:
        ScanAllDisks(walk);
        // ScanAllDisks returns nothing, so the scan's outcome is read from the guarded pointer.
        alive = !walk.alive.isNull();
        break;
    case soSpecifiedDisk: {
        // The whole file system that holds ScanDir, as a drive letter names a whole disk.
        const QString root = platform::DirWalk::DiskRootOf(ScanDir);
        const QByteArray native = QFile::encodeName(root);
        std::uint64_t device = 0;
        const bool known = platform::DirWalk::DeviceOf(native, device);
        alive = ScanFolder(walk, root, native, known ? &device : nullptr);
        break;
    }
    case soSpecifiedDir:
        alive = ScanFolder(walk, ScanDir, QFile::encodeName(ScanDir), nullptr);
        break;
    }
    if (!alive)
        return; // destroyed by an event handler during the scan
    // State is reset before OnChanged so that a handler of it may start a new Execute.
    masks_.clear();
    scanning_ = false;
    emit OnChanged(this, CountFiles(), SizeOfFiles());
}

void TSearchFolders::ScanAllDisks(Walk& walk)
{
    // A root whose device cannot be read is skipped. The first scan that reports the component
    // gone ends the loop.
    for (const QString& root : platform::DirWalk::LocalDiskRoots()) {
        const QByteArray native = QFile::encodeName(root);
        std::uint64_t device = 0;
        if (!platform::DirWalk::DeviceOf(native, device))
            continue;
        if (!ScanFolder(walk, root, native, &device))
            return;
    }
}

bool TSearchFolders::MatchesAnyMask(const QString& name) const
{
    for (const TMultiMask& m : masks_)
        if (m.FMask.MatchesName(name))
            return true;
    return false;
}

// False when the component was destroyed meanwhile; then nothing of it may be touched.
bool TSearchFolders::ScanFolder(Walk& walk, const QString& Dir, const QByteArray& native,
                                const std::uint64_t* device)
{
    // Emitted before the folder is read, so a handler may delete the component. That is checked
    // right away.
    emit OnProcess(this, Dir, CountFiles(), SizeOfFiles());
    if (walk.alive.isNull())
        return false;
    if (Dir.isEmpty())
        return true;

    if (walk.levels.size() <= walk.depth)
        walk.levels.resize(walk.depth + 1);
    // This depth's buffer is borrowed, so the recursive call at depth + 1 fills its own vector. It
    // is handed back cleared at the end, keeping its capacity.
    std::vector<platform::DirWalk::Entry> entries = std::move(walk.levels[walk.depth]);
    platform::DirWalk::ReadFolder(native, entries, walk, device);
    const QString path = JoinPath(Dir, QString());
    // Child native paths are joined with exactly one "/".
    const QByteArray nativePath = native.endsWith('/') ? native : native + '/';

    bool alive = true;
    for (const platform::DirWalk::Entry& entry : entries) {
        if (entry.wanted) {
            ++countFiles_;
            sizeOfFiles_ += static_cast<std::uint32_t>(entry.size);
            if (UpdateList) {
                std::int32_t attr = 0;
                if (entry.isDirectory)
                    attr |= faDirectory;
                if (entry.readOnly)
                    attr |= faReadOnly;
                // Names starting with "." are flagged hidden.
                if (entry.name.startsWith(u'.'))
                    attr |= faHidden;
                fileList_.push_back({entry.name, path, static_cast<std::int32_t>(entry.size), attr,
                                     entry.dosTime});
            }
        }
        if (DoRecursive && entry.descend) {
            // Depth is raised only around the call, so the child uses the next level's buffer.
            ++walk.depth;
            alive = ScanFolder(walk, path + entry.name, nativePath + entry.nativeName, device);
            --walk.depth;
            if (!alive)
                break;
        }
        if (Messages && QCoreApplication::instance()) {
            // Events run after each entry, only when Messages is set and an application exists. A
            // handler that deletes the component ends the scan.
            QCoreApplication::processEvents();
            if (walk.alive.isNull()) {
                alive = false;
                break;
            }
        }
    }
    entries.clear();
    walk.levels[walk.depth] = std::move(entries);
    return alive;
}

} // namespace SFolders
