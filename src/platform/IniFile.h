// INI files with the rules of the designed platform's profile-string functions, which every INI
// file of both programs relies on: names without regard to ASCII case, first match wins, values
// trimmed with one pair of quotes stripped and cut to 2047 characters, every other line of a file
// kept byte for byte on a write, new keys at the end of their section, CRLF line ends.
#pragma once

#include "Exception.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

class IniFile {
public:
    static constexpr int kMaxValueLength = 2047;

    // Nothing is read until the first read; a missing file reads as empty and is not created. A
    // file that cannot be read (no permission, larger than Files::kMaxIniFileSize) reads as empty
    // too, and every write to it is refused.
    explicit IniFile(QString fileName);

    // An INI text held in memory only: reads see bytes, writes change only this object (never a
    // file), and Bytes gives the text as a write would store it.
    static IniFile FromBytes(const QByteArray& bytes);
    QByteArray Bytes() const;

    const QString& FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "0x"/"0X" (three or more characters) or "$"; anything else,
    // including a number outside 32 bits, gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // An integer read with def as 1 or 0; any non-zero value is set.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The key names of a section, in file order, as spelled in the file.
    QStringList ReadSection(const QString& section) const;

    // Each write lands on disk at once and atomically. A value with blanks at either end, or one
    // that stands in quotes, is stored in quotes so that it reads back unchanged. A refused write throws
    // EIniFileException("Unable to write to " + FileName()); what was written before stays.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // A run of writes that lands with one atomic replace: BeginUpdate takes the file as it is on
    // disk, the writes until EndUpdate change only this object, and EndUpdate writes the result
    // (throwing EIniFileException when refused; then none of the run is on disk). A file of
    // hundreds of keys is written in one step instead of hundreds. Writes still pending when the
    // object is destroyed are dropped.
    void BeginUpdate();
    void EndUpdate();

    // The integer rule of ReadInteger on a value already read; nullopt when it is no number.
    static std::optional<int> ParseInteger(const QString& text);

private:
    struct Line {
        QByteArray text;   // without its line end
        QByteArray ending; // "\r\n", "\n" or "" for a last line without one
    };
    struct Section {
        int header = -1;    // line index of "[...]"
        int lastLine = -1;  // last line that belongs to the section
        QHash<QString, int> keys; // lower-case name -> line index of its first occurrence
        std::vector<int> keyOrder;
    };

    void LoadFromDisk() const;
    void EnsureLoaded() const;
    void Parse(const QByteArray& bytes) const;
    const Section* FindSection(const QString& section) const;
    std::optional<QString> RawValue(const QString& section, const QString& key) const;
    QByteArray Serialize() const;

    QString fileName_;
    bool memory_ = false;
    mutable bool loaded_ = false;
    mutable bool refused_ = false; // the file exists but could not be read: never written
    bool updating_ = false;
    bool pending_ = false;
    mutable std::vector<Line> lines_;
    mutable std::vector<Section> sections_;
    mutable QHash<QString, int> sectionIndex_; // lower-case name -> index into sections_
};

} // namespace platform
