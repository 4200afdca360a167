// Song tags for the song information label: artist, title, album and year of a music file.
#pragma once

#include <QString>

namespace platform {

struct SongInfo {
    QString artist;
    QString title;
    QString album;
    QString year; // the year as digits, empty when the song has none
};

// Reads the tags of a song. Every field is empty when the file has no such tag, is missing or
// is no audio file; values are returned as stored (trimming is the caller's rule).
class SongTags {
public:
    virtual ~SongTags() = default;
    virtual SongInfo Read(const QString& fileName) const = 0;
};

// The real reader on TagLib (ID3v1 and ID3v2, APE, Vorbis comments, MP4 and the other formats
// TagLib knows, found by the file's extension and contents).
class TagLibSongTags final : public SongTags {
public:
    SongInfo Read(const QString& fileName) const override;
};

} // namespace platform
