// Music playlists of the utility unit: the item list a list box holds, the reader of extended
// M3U, PLS and plain lists, and the writer of the plain list "Music.m3u".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace HowUtils {

inline constexpr const char* kPlaylistOpenError = "Can't open the chosen Playlistfile...";

// The items of a list box. A sorted list puts every added item in the shared name order (after
// the items equal to it, duplicates stay), so a sorted list never keeps a playlist's own order.
class ListItems {
public:
    explicit ListItems(bool sorted = false) : sorted_(sorted) {}

    bool Sorted() const { return sorted_; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.isEmpty(); }
    const QString& operator[](int index) const { return items_[index]; }
    const QStringList& Strings() const { return items_; }

    // The index the item landed at.
    int Add(const QString& item);
    void Delete(int index);
    void Clear() { items_.clear(); }
    // Replaces the items by lines, each added as by Add.
    void Assign(const QStringList& lines);

private:
    bool sorted_;
    QStringList items_;
};

// Shows text in a modal error box with an OK button.
using ShowErrorFn = std::function<void(const QString& text)>;
// Whether the application is shutting down.
using TerminatedFn = std::function<bool()>;

// Reads the playlist fileName (the system's own file, found without regard to case) into target.
// A missing file does nothing; a file that cannot be opened shows kPlaylistOpenError and leaves
// target as it was. A file whose first line is "#EXTM3U" or "[PLAYLIST]" adds the entries whose
// files exist (M3U: only those announced by an #EXTINF line with a title; PLS: one item per FileN
// entry); any other file is a plain list that replaces the items with its lines as they stand.
// terminated is asked before each line; when it says yes the reading ends there.
void LoadPlaylist(const QString& fileName, ListItems& target, bool clear, const ShowErrorFn& showError,
                  const TerminatedFn& terminated = {});
// The same for a playlist's content already read; folder (ending in "/") is the playlist's own,
// against which relative entries are tried.
void ReadPlaylist(const QByteArray& bytes, const QString& folder, ListItems& target, bool clear,
                  const TerminatedFn& terminated = {});

// Writes the items as a plain list, each followed by CR LF, replacing the file in one step.
// False when the file could not be written; it is then left as it was.
bool SavePlaylist(const QString& fileName, const ListItems& items);

} // namespace HowUtils
