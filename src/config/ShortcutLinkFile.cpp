// Parsing of shortcut files: header, item ID list (skipped), location block, string data.
#include "ShortcutLinkFile.h"

#include "platform/TextCodec.h"

#include <QtEndian>
#include <algorithm>
#include <array>

namespace ShortcutLink {

namespace {

// The header is 76 bytes, and its first field must hold exactly this size.
constexpr quint32 kHeaderSize = 0x4C;
// The class identifier at offset 4, right after the header size, compared byte for byte in
// ParseLinkFile.
constexpr std::array<unsigned char, 16> kLinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Link flags.
constexpr quint32 kHasIdList = 0x1;
constexpr quint32 kHasLinkInfo = 0x2;
constexpr quint32 kHasName = 0x4;
constexpr quint32 kHasRelativePath = 0x8;
constexpr quint32 kHasWorkingDir = 0x10;
constexpr quint32 kHasArguments = 0x20;
constexpr quint32 kHasIconLocation = 0x40;
constexpr quint32 kIsUnicode = 0x80;
// With this flag set, the location block is still stepped over to find the strings, but its path
// is not used; the target stays empty.
constexpr quint32 kForceNoLinkInfo = 0x100;

// Location block flags and sizes.
constexpr quint32 kVolumeIdAndLocalBasePath = 0x1;
constexpr quint32 kNetworkLinkAndPathSuffix = 0x2;
constexpr quint32 kLinkInfoMinHeader = 0x1C;
// A location header at least this long carries two more offsets, at 28 and 32, for the Unicode
// local base path and suffix.
constexpr quint32 kLinkInfoUnicodeHeader = 0x24;
// The fields a network block must hold. Its ANSI name offset is at 8, and a Unicode name offset at
// 0x14 exists only beyond this size.
constexpr quint32 kNetworkLinkMinSize = 0x14;

// Little-endian reads at an offset of a block; false when the value does not fit.
bool U16At(QByteArrayView b, qsizetype at, quint16& out)
{
    // Written as at > size - 2 rather than at + 2 > size. For a block under 2 bytes the right side
    // is negative and every offset fails.
    if (at < 0 || at > b.size() - 2)
        return false;
    out = qFromLittleEndian<quint16>(b.data() + at);
    return true;
}

bool U32At(QByteArrayView b, qsizetype at, quint32& out)
{
    if (at < 0 || at > b.size() - 4)
        return false;
    out = qFromLittleEndian<quint32>(b.data() + at);
    return true;
}

// Text stops at its first NUL, as it does in the shell's fixed buffers.
QString CutAtNul(QString s)
{
    const qsizetype nul = s.indexOf(QChar(0));
    if (nul >= 0)
        s.truncate(nul);
    return s;
}

QString DecodeAnsi(QByteArrayView bytes)
{
    return platform::DecodeText(bytes);
}

QString DecodeUtf16(QByteArrayView bytes)
{
    // An odd trailing byte is dropped by the halving.
    QString s(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(qFromLittleEndian<quint16>(bytes.data() + 2 * i));
    return s;
}

// A NUL-terminated string at offset at of block; the terminator must lie inside the block.
std::optional<QString> AnsiZAt(QByteArrayView block, quint32 at)
{
    // An offset at or past the end fails before sliced is called. The comparison is done in 64
    // bits so the unsigned offset and signed size compare correctly.
    if (at >= static_cast<quint64>(block.size()))
        return std::nullopt;
    const QByteArrayView rest = block.sliced(at);
    const qsizetype nul = rest.indexOf('\0');
    if (nul < 0)
        return std::nullopt;
    return DecodeAnsi(rest.first(nul));
}

std::optional<QString> Utf16ZAt(QByteArrayView block, quint32 at)
{
    // Pairs are taken from at, so alignment follows the offset, not the block. With at = 10 and
    // size 15, it tests (10,11) and (12,13) and stops, since 14 + 2 > 15. No terminator there
    // gives nullopt.
    for (quint64 end = at; end + 2 <= static_cast<quint64>(block.size()); end += 2) {
        if (block[end] == '\0' && block[end + 1] == '\0')
            return DecodeUtf16(block.sliced(at, end - at));
    }
    return std::nullopt;
}

// The path of the location block, preferring the network (UNC) form as the shell does when asked
// for UNC priority. Offsets must point past the block's header and stay inside the block.
std::optional<QString> TargetFromLinkInfo(QByteArrayView info)
{
    // Offset 0 holds the block's size, which the caller has already checked.
    quint32 headerSize = 0, flags = 0, localOffset = 0, networkOffset = 0, suffixOffset = 0;
    if (!U32At(info, 4, headerSize) || !U32At(info, 8, flags) || !U32At(info, 16, localOffset)
        || !U32At(info, 20, networkOffset) || !U32At(info, 24, suffixOffset))
        return std::nullopt;
    if (headerSize < kLinkInfoMinHeader || headerSize > static_cast<quint64>(info.size()))
        return std::nullopt;
    quint32 localOffsetW = 0, suffixOffsetW = 0;
    // A shorter header leaves both Unicode offsets at 0, so text falls back to the ANSI strings.
    if (headerSize >= kLinkInfoUnicodeHeader
        && (!U32At(info, 28, localOffsetW) || !U32At(info, 32, suffixOffsetW)))
        return std::nullopt;

    // A string of the block: the Unicode one when the block has it, else the ANSI one.
    auto text = [&](quint32 ansiAt, quint32 wideAt) -> std::optional<QString> {
        // An offset inside the header would read its own fields as text, so it is refused.
        if (wideAt != 0)
            return wideAt < headerSize ? std::nullopt : Utf16ZAt(info, wideAt);
        return ansiAt < headerSize ? std::nullopt : AnsiZAt(info, ansiAt);
    };

    // The suffix is needed by both path forms, so a broken one fails the whole target first.
    const std::optional<QString> suffix = text(suffixOffset, suffixOffsetW);
    if (!suffix)
        return std::nullopt;

    // The network form wins whenever its flag is set, even if the local flag is set too.
    if (flags & kNetworkLinkAndPathSuffix) {
        if (networkOffset < headerSize || networkOffset >= static_cast<quint64>(info.size()))
            return std::nullopt;
        QByteArrayView net = info.sliced(networkOffset);
        quint32 netSize = 0, netNameOffset = 0, netNameOffsetW = 0;
        if (!U32At(net, 0, netSize) || netSize < kNetworkLinkMinSize || netSize > static_cast<quint64>(net.size())
            || !U32At(net, 8, netNameOffset))
            return std::nullopt;
        // From here every name offset is checked against the network block alone.
        net = net.first(netSize);
        std::optional<QString> netName;
        // An ANSI name offset above 0x14 means the block is long enough to carry a Unicode name
        // offset at 0x14. Exactly 0x14 puts the ANSI name right after the minimal fields. Anything
        // smaller leaves netName empty, and the target missing.
        if (netNameOffset > kNetworkLinkMinSize) {
            if (!U32At(net, 0x14, netNameOffsetW) || netNameOffsetW < kNetworkLinkMinSize)
                return std::nullopt;
            netName = Utf16ZAt(net, netNameOffsetW);
        } else if (netNameOffset == kNetworkLinkMinSize) {
            netName = AnsiZAt(net, netNameOffset);
        }
        if (!netName)
            return std::nullopt;
        QString path = *netName;
        // A network name \\server\share and a suffix dir\a.exe join as \\server\share\dir\a.exe. A
        // name already ending in a backslash gets no second one.
        if (!suffix->isEmpty()) {
            if (!path.endsWith(u'\\'))
                path += u'\\';
            path += *suffix;
        }
        return path;
    }
    if (flags & kVolumeIdAndLocalBasePath) {
        const std::optional<QString> base = text(localOffset, localOffsetW);
        if (!base)
            return std::nullopt;
        // The base path and suffix are joined as they are, with no separator added.
        return *base + *suffix;
    }
    // A block with neither flag gives an empty path, not a failure.
    return QString();
}

} // namespace

std::optional<LinkFileData> ParseLinkFile(QByteArrayView bytes)
{
    quint32 headerSize = 0, flags = 0, iconIndex = 0, showCmd = 0;
    quint16 hotKey = 0;
    // Once 76 bytes are proven present, the fixed reads below at 4..19 and 20..65 cannot fail, so
    // their results are not checked.
    if (bytes.size() < static_cast<qsizetype>(kHeaderSize) || !U32At(bytes, 0, headerSize)
        || headerSize != kHeaderSize)
        return std::nullopt;
    if (!std::equal(kLinkClsid.begin(), kLinkClsid.end(), reinterpret_cast<const unsigned char*>(bytes.data()) + 4))
        return std::nullopt;
    U32At(bytes, 20, flags);
    U32At(bytes, 56, iconIndex);
    U32At(bytes, 60, showCmd);
    U16At(bytes, 64, hotKey);

    LinkFileData data;
    data.iconIndex = static_cast<qint32>(iconIndex);
    data.showCmd = showCmd;
    data.hotKey = hotKey;

    qsizetype pos = kHeaderSize;
    bool framed = true; // every section so far was found whole

    if (flags & kHasIdList) {
        quint16 idListSize = 0;
        // The 16-bit size counts only the list's bytes, not the 2 bytes of the size itself. pos
        // moves on even when framing failed, but framed then blocks every later read.
        framed = U16At(bytes, pos, idListSize) && idListSize <= bytes.size() - pos - 2;
        pos += 2 + idListSize;
    }

    data.target = QString();
    if (flags & kHasLinkInfo) {
        quint32 infoSize = 0;
        // The block's size includes its own 4-byte field, so anything under 4 cannot be a block.
        framed = framed && U32At(bytes, pos, infoSize) && infoSize >= 4
            && infoSize <= static_cast<quint64>(bytes.size() - pos);
        if (!framed) {
            data.target = std::nullopt;
        } else {
            if (!(flags & kForceNoLinkInfo))
                data.target = TargetFromLinkInfo(bytes.sliced(pos, infoSize));
            pos += infoSize;
        }
    }

    // Each string's count is in characters: 2 bytes each in a Unicode file, 1 otherwise.
    const qsizetype charSize = (flags & kIsUnicode) ? 2 : 1;
    auto readString = [&](quint32 flag) -> std::optional<QString> {
        if (!(flags & flag))
            return QString();
        quint16 count = 0;
        // Once framing has failed, each string announced by the flags comes back nullopt. Strings
        // the flags do not announce stay empty.
        framed = framed && U16At(bytes, pos, count) && count * charSize <= bytes.size() - pos - 2;
        if (!framed)
            return std::nullopt;
        const QByteArrayView raw = bytes.sliced(pos + 2, count * charSize);
        pos += 2 + count * charSize;
        return CutAtNul(charSize == 2 ? DecodeUtf16(raw) : DecodeAnsi(raw));
    };
    data.description = readString(kHasName);
    // The strings follow one another in a fixed order. The relative path is read only to move pos
    // past it, so the order of these calls must stay as it is.
    readString(kHasRelativePath);
    data.workingDir = readString(kHasWorkingDir);
    data.arguments = readString(kHasArguments);
    data.iconLocation = readString(kHasIconLocation);
    return data;
}

} // namespace ShortcutLink
