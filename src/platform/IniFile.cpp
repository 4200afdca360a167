// INI reading and writing with the designed platform's rules.
#include "IniFile.h"

#include "AtomicWrite.h"
#include "Files.h"
#include "TextCodec.h"

#include <limits>

namespace platform {
namespace {

QString AsciiLower(QStringView s)
{
    QString out = s.toString();
    for (QChar& c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

bool IsBlank(QChar c) { return c.unicode() <= ' '; }

QStringView TrimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

// A section header's name, or nullopt when the line is none.
std::optional<QString> SectionName(QStringView line)
{
    line = TrimBlanks(line);
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.lastIndexOf(u']');
    const QStringView inner = close > 0 ? line.sliced(1, close - 1) : line.sliced(1);
    return TrimBlanks(inner).toString();
}

struct KeyValue {
    QString key;
    QString value;
};

std::optional<KeyValue> SplitKey(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return KeyValue{TrimBlanks(line.first(eq)).toString(), TrimBlanks(line.sliced(eq + 1)).toString()};
}

QString StripQuotes(const QString& v)
{
    if (v.size() >= 2) {
        const QChar q = v.front();
        if ((q == u'"' || q == u'\'') && v.back() == q)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

// A stored value must stay on its line: line breaks would make keys of their own. A value that a
// reader would change (blanks at either end, which are trimmed; a pair of quotes around it, which
// is stripped) is put in quotes, so it reads back as it was written.
QString StoredValue(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    if (TrimBlanks(value).size() != value.size() || StripQuotes(value).size() != value.size())
        return u'"' + value + u'"';
    return value;
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= '0' && u <= '9')
        d = u - '0';
    else if (u >= 'a' && u <= 'f')
        d = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        d = u - 'A' + 10;
    return d < base ? d : -1;
}

// The value of a run of digits, or nullopt when it is empty, holds a non-digit or exceeds 32 bits.
std::optional<qint64> ParseDigits(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0)
            return std::nullopt;
        v = v * base + d;
        if (v > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    return v;
}

} // namespace

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

std::optional<int> IniFile::ParseInteger(const QString& text)
{
    QString s = text;
    if (s.size() >= 3 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X'))
        s = u'$' + s.mid(2);
    QStringView v(s);
    bool negative = false;
    if (!v.isEmpty() && (v[0] == u'-' || v[0] == u'+')) {
        negative = v[0] == u'-';
        v = v.sliced(1);
    }
    const bool hex = v.startsWith(u'$');
    const auto magnitude = ParseDigits(hex ? v.sliced(1) : v, hex ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    qint64 value = negative ? -*magnitude : *magnitude;
    if (hex) {
        // Hexadecimal covers the full 32 bits, as colours and masks are stored.
        return static_cast<int>(static_cast<quint32>(value));
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

IniFile IniFile::FromBytes(const QByteArray& bytes)
{
    IniFile ini{QString()};
    ini.memory_ = true;
    ini.Parse(bytes);
    ini.loaded_ = true;
    return ini;
}

QByteArray IniFile::Bytes() const
{
    EnsureLoaded();
    return Serialize();
}

void IniFile::LoadFromDisk() const
{
    // Only a regular file is read: a device or pipe by that name reads as a missing file, and so
    // does a file too large or not readable. Such a file is never replaced by what a write would
    // make of the empty text: it is refused as a write to a read-only file is.
    Files::ReadFailure failure = Files::ReadFailure::None;
    Parse(Files::ReadRegularFile(fileName_, Files::kMaxIniFileSize, &failure).value_or(QByteArray()));
    refused_ = failure == Files::ReadFailure::TooLarge || failure == Files::ReadFailure::Unreadable;
    loaded_ = true;
}

void IniFile::EnsureLoaded() const
{
    if (!loaded_)
        LoadFromDisk();
}

void IniFile::Parse(const QByteArray& bytes) const
{
    lines_.clear();
    sections_.clear();
    sectionIndex_.clear();
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = bytes.mid(pos);
            pos = bytes.size();
        } else {
            qsizetype end = nl;
            if (end > pos && bytes[end - 1] == '\r')
                --end;
            line.text = bytes.mid(pos, end - pos);
            line.ending = bytes.mid(end, nl + 1 - end);
            pos = nl + 1;
        }
        lines_.push_back(std::move(line));
    }

    Section* current = nullptr;
    bool currentIsFirst = false;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const QString text = DecodeText(lines_[i].text);
        if (auto name = SectionName(text)) {
            const QString lower = AsciiLower(*name);
            sections_.push_back(Section{i, i, {}, {}});
            current = &sections_.back();
            currentIsFirst = !sectionIndex_.contains(lower);
            if (currentIsFirst)
                sectionIndex_.insert(lower, static_cast<int>(sections_.size()) - 1);
            continue;
        }
        if (!current)
            continue;
        current->lastLine = i;
        if (!currentIsFirst)
            continue;
        if (auto kv = SplitKey(text)) {
            const QString lower = AsciiLower(kv->key);
            if (!current->keys.contains(lower)) {
                current->keys.insert(lower, i);
                current->keyOrder.push_back(i);
            }
        }
    }
}

const IniFile::Section* IniFile::FindSection(const QString& section) const
{
    EnsureLoaded();
    const auto it = sectionIndex_.constFind(AsciiLower(TrimBlanks(section)));
    return it == sectionIndex_.constEnd() ? nullptr : &sections_[*it];
}

std::optional<QString> IniFile::RawValue(const QString& section, const QString& key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.constFind(AsciiLower(TrimBlanks(key)));
    if (it == s->keys.constEnd())
        return std::nullopt;
    return SplitKey(DecodeText(lines_[*it].text))->value;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const auto raw = RawValue(section, key);
    const QString value = raw ? StripQuotes(*raw) : def;
    return value.left(kMaxValueLength);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const auto raw = RawValue(section, key);
    if (!raw)
        return def;
    return ParseInteger(StripQuotes(*raw).left(kMaxValueLength)).value_or(def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString& section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return RawValue(section, key).has_value();
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList names;
    if (const Section* s = FindSection(section))
        for (int line : s->keyOrder)
            names << SplitKey(DecodeText(lines_[line].text))->key;
    return names;
}

QByteArray IniFile::Serialize() const
{
    QByteArray out;
    for (const Line& l : lines_) {
        out += l.text;
        out += l.ending;
    }
    return out;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Start from the file as it is on disk now, so nothing another writer stored is lost.
    if (!updating_ && !memory_)
        LoadFromDisk();
    if (refused_ && !updating_)
        throw EIniFileException("Unable to write to " + fileName_);
    const QString sectionName = TrimBlanks(section).toString();
    const QString keyName = TrimBlanks(key).toString();
    const QString stored = StoredValue(value);
    const Section* s = FindSection(sectionName);
    // How the lines changed, so a run of writes can keep the index without parsing again.
    enum class Change { Replaced, KeyAtEnd, SectionAtEnd, Other } change = Change::Other;

    if (s) {
        const auto it = s->keys.constFind(AsciiLower(keyName));
        if (it != s->keys.constEnd()) {
            Line& line = lines_[*it];
            const QString existingKey = SplitKey(DecodeText(line.text))->key;
            const QByteArray bom = (*it == 0 && line.text.startsWith("\xEF\xBB\xBF")) ? "\xEF\xBB\xBF" : "";
            line.text = bom + (existingKey + u'=' + stored).toUtf8();
            if (line.ending.isEmpty())
                line.ending = "\r\n";
            change = Change::Replaced;
        } else {
            // After the section's last non-blank line, so blank lines before the next section stay.
            int at = s->lastLine;
            while (at > s->header && DecodeText(lines_[at].text).trimmed().isEmpty())
                --at;
            if (lines_[at].ending.isEmpty())
                lines_[at].ending = "\r\n";
            lines_.insert(lines_.begin() + at + 1, Line{(keyName + u'=' + stored).toUtf8(), "\r\n"});
            if (at + 2 == static_cast<int>(lines_.size()))
                change = Change::KeyAtEnd;
        }
    } else {
        if (!lines_.empty() && lines_.back().ending.isEmpty())
            lines_.back().ending = "\r\n";
        lines_.push_back(Line{(u'[' + sectionName + u']').toUtf8(), "\r\n"});
        lines_.push_back(Line{(keyName + u'=' + stored).toUtf8(), "\r\n"});
        change = Change::SectionAtEnd;
    }

    if (updating_) {
        pending_ = true;
        const auto plain = [](const QString& name) {
            return !name.contains(u'\r') && !name.contains(u'\n');
        };
        // A key name that a reader would split or take for a header makes the index rebuilt.
        const bool plainKey = plain(keyName) && !keyName.contains(u'=') && !keyName.startsWith(u'[');
        const int last = static_cast<int>(lines_.size()) - 1;
        if (change == Change::Replaced)
            return;
        if (change == Change::KeyAtEnd && plainKey) {
            Section& target = sections_[sectionIndex_.value(AsciiLower(sectionName))];
            target.lastLine = last;
            target.keys.insert(AsciiLower(keyName), last);
            target.keyOrder.push_back(last);
            return;
        }
        if (change == Change::SectionAtEnd && plainKey && plain(sectionName)) {
            sections_.push_back(Section{last - 1, last, {{AsciiLower(keyName), last}}, {last}});
            sectionIndex_.insert(AsciiLower(sectionName), static_cast<int>(sections_.size()) - 1);
            return;
        }
        Parse(Serialize());
        return;
    }
    const QByteArray bytes = Serialize();
    const bool ok = memory_ || WriteFileAtomically(fileName_, bytes);
    // After a refused write the next read takes the file as it still is on disk.
    if (!ok) {
        loaded_ = false;
        throw EIniFileException("Unable to write to " + fileName_);
    }
    Parse(bytes);
}

void IniFile::BeginUpdate()
{
    if (!memory_)
        LoadFromDisk();
    updating_ = true;
    pending_ = false;
}

void IniFile::EndUpdate()
{
    if (!updating_)
        return;
    updating_ = false;
    if (!pending_)
        return;
    pending_ = false;
    if (!memory_ && (refused_ || !WriteFileAtomically(fileName_, Serialize()))) {
        loaded_ = false;
        throw EIniFileException("Unable to write to " + fileName_);
    }
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace platform
