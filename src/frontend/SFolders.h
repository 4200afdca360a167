// The folder scanner: walks one folder tree, one disk or all local disks and collects every entry
// whose name matches one of a comma-separated list of wildcard masks (the front end uses it to
// find the songs of the music folder).
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

namespace SFolders {

enum TScanOptions { soAllDisks, soSpecifiedDisk, soSpecifiedDir };

// Attribute bits of TFilePack::Attr.
constexpr std::int32_t faReadOnly = 1;
constexpr std::int32_t faHidden = 2;
constexpr std::int32_t faSysFile = 4;
constexpr std::int32_t faVolumeID = 8;
constexpr std::int32_t faDirectory = 16;
constexpr std::int32_t faArchive = 32;

// One matching directory entry; Path + Name is its full path.
struct TFilePack {
    QString Name;
    QString Path;          // the folder it was found in, ending in "/"
    std::int32_t Size = 0; // low 32 bits of the size in bytes
    std::int32_t Attr = 0;
    std::int32_t Time = 0; // last write, local, packed DOS date and time
};

// A compiled wildcard mask: "*" any run, "?" one character, "[abc]", "[a-c]", "[!a]" one character
// of (or not of) a set; letters compare without regard to ASCII case.
class TMask {
public:
    static constexpr int MaxWildcardGroups = 30;

    // Throws platform::Exception "'<mask>' is an invalid mask at (<position>)".
    explicit TMask(const QString& mask);

    // Whether the whole name matches. Allocates nothing.
    bool MatchesName(QStringView name) const;

private:
    enum class Kind : unsigned char { Literal, AnyChar, Set, End };
    struct Element {
        Kind kind = Kind::End;
        bool skip = false; // one or more "*" stood before it
        char32_t ch = 0;   // Literal: upper-cased
        int set = -1;      // Set: index into sets_
    };
    struct CharSet {
        std::bitset<256> table;
        std::vector<std::pair<char32_t, char32_t>> wide; // members beyond the table
        bool negate = false;
        void AddRange(char32_t low, char32_t high);
        bool Contains(char32_t c) const;
    };

    bool MatchesAt(const Element& e, char32_t c) const;

    std::vector<Element> elements_;
    std::vector<CharSet> sets_;
};

// One mask of the collection built for a scan.
struct TMultiMask {
    TMask FMask;
};

// Splits a FileMask into its masks: blanks around each are dropped, empty ones are skipped.
// Throws as TMask does.
std::vector<TMultiMask> ParseMasks(const QString& fileMask);

// Empty when folder is empty; folder + name when folder ends in "/"; else folder + "/" + name.
QString JoinPath(const QString& folder, const QString& name);

class TSearchFolders : public QObject {
    Q_OBJECT

public:
    explicit TSearchFolders(QObject* AOwner = nullptr);
    ~TSearchFolders() override;

    // Published properties, read by Execute.
    QString FileMask = QStringLiteral("*");
    bool UpdateList = true; // keep a record of every match (false: only count)
    TScanOptions ScanOptions = soAllDisks;
    QString ScanDir = QStringLiteral("/"); // the folder, or for soSpecifiedDisk a path on the disk
    bool Messages = true;                  // process the application's events after every entry
    bool DoRecursive = true;

    // Runs one scan. An invalid mask throws before anything is walked, with no OnChanged.
    // A call made from an event handler while a scan runs does nothing.
    void Execute();

    const std::vector<TFilePack>& FileList() const { return fileList_; }
    std::int32_t CountFiles() const { return countFiles_; }
    std::int32_t SizeOfFiles() const { return static_cast<std::int32_t>(sizeOfFiles_); }

signals:
    // Before each folder is listed, with the totals so far.
    void OnProcess(QObject* Sender, const QString& Dir, std::int32_t CountFiles, std::int32_t SizeOfFiles);
    // Once when a scan has finished, also when nothing was found.
    void OnChanged(QObject* Sender, std::int32_t CountFiles, std::int32_t SizeOfFiles);

private:
    struct Walk;

    void ScanAllDisks(Walk& walk);
    bool ScanFolder(Walk& walk, const QString& Dir, const QByteArray& native, const std::uint64_t* device);
    bool MatchesAnyMask(const QString& name) const;

    std::vector<TFilePack> fileList_;
    std::int32_t countFiles_ = 0;
    std::uint32_t sizeOfFiles_ = 0;
    std::vector<TMultiMask> masks_;
    bool scanning_ = false;
};

} // namespace SFolders
