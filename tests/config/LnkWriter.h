// A small writer of Windows shortcut files for the shortcut reader's tests and fuzzing seeds.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <optional>

namespace testsupport {

// Each optional field that is set adds its block or string to the file and its bit to the link
// flags; bytes() builds the whole file, and linkInfo() the location block it needs when a local or
// network path is set.
struct LnkWriter {
    bool unicode = false; // string data in UTF-16 (else ANSI, Windows-1252)
    bool unicodeLinkInfo = false; // location block with Unicode path strings as well
    QByteArray idList; // item IDs, written when not empty
    // When set, linkInfo() writes a volume block followed by this path.
    std::optional<QString> localBasePath;
    std::optional<QString> netName; // a UNC share, e.g. "\\\\server\\share"
    // Written after the local and network parts whenever a location block is built, even when
    // empty, as a lone terminator.
    QString pathSuffix;
    std::optional<QString> name, relativePath, workingDir, arguments, iconLocation;
    qint32 iconIndex = 0;
    quint32 showCmd = 1; // SW_SHOWNORMAL
    quint16 hotKey = 0;

    // Keeps only the low 16 bits of v and appends them little-endian.
    static void U16(QByteArray& b, quint32 v)
    {
        char d[2];
        qToLittleEndian<quint16>(static_cast<quint16>(v), d);
        b.append(d, 2);
    }
    static void U32(QByteArray& b, quint32 v)
    {
        char d[4];
        qToLittleEndian<quint32>(v, d);
        b.append(d, 4);
    }
    // Overwrites four bytes in place; at + 4 must not pass the end of b.
    static void SetU32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }
    // Windows-1252: Latin-1 plus the few characters the tests use from 0x80..0x9F.
    static QByteArray Ansi(const QString& s)
    {
        QByteArray b;
        for (QChar c : s)
            b += c == QChar(0x2013) ? '\x96' : c == QChar(0x20AC) ? '\x80' : static_cast<char>(c.toLatin1());
        // Each result ends in one zero byte, which bytes() chops off again for its counted
        // strings.
        return b + '\0';
    }
    // Each QChar becomes one little-endian UTF-16 unit, and a two-byte zero ends the string.
    static QByteArray Wide(const QString& s)
    {
        QByteArray b;
        for (QChar c : s)
            U16(b, c.unicode());
        U16(b, 0);
        return b;
    }

    QByteArray linkInfo() const
    {
        // The header is 0x1C bytes, or 0x24 with the two extra offsets at 28 and 32 for the
        // Unicode paths.
        const quint32 headerSize = unicodeLinkInfo ? 0x24 : 0x1C;
        QByteArray b(headerSize, '\0');
        SetU32(b, 4, headerSize);
        quint32 flags = 0;
        if (localBasePath) {
            flags |= 1;
            // Every offset is the block's size just before its part is appended, so offsets count
            // from the start of this block; an ANSI header of 0x1C puts the volume at 28 and,
            // after its 17 bytes, the local path at 45.
            SetU32(b, 12, b.size());
            QByteArray volume(0x11, '\0'); // VolumeID: size, drive type, serial, label offset, label
            SetU32(volume, 0, volume.size());
            // The label offset 0x10 points at the last of the 17 zero bytes, so the label is
            // empty.
            SetU32(volume, 12, 0x10);
            b += volume;
            SetU32(b, 16, b.size());
            b += Ansi(*localBasePath);
        }
        if (netName) {
            flags |= 2;
            SetU32(b, 20, b.size());
            QByteArray net(unicodeLinkInfo ? 0x1C : 0x14, '\0');
            // The name offset equals the header size, so the ANSI name follows the header
            // directly; with Unicode its wide copy follows that, at the offset stored at 0x14.
            SetU32(net, 8, net.size());
            SetU32(net, 16, 0x20000); // network provider type
            net += Ansi(*netName);
            if (unicodeLinkInfo) {
                SetU32(net, 0x14, net.size());
                net += Wide(*netName);
            }
            // The network block's own size is known only once both names are in.
            SetU32(net, 0, net.size());
            b += net;
        }
        SetU32(b, 8, flags);
        SetU32(b, 24, b.size());
        b += Ansi(pathSuffix);
        if (unicodeLinkInfo) {
            if (localBasePath) {
                SetU32(b, 28, b.size());
                b += Wide(*localBasePath);
            }
            SetU32(b, 32, b.size());
            b += Wide(pathSuffix);
        }
        // The total size goes in last, after every part has been appended.
        SetU32(b, 0, b.size());
        return b;
    }

    QByteArray bytes() const
    {
        // The body is built first so the flags are complete before the header that carries them is
        // made.
        quint32 flags = 0;
        QByteArray body;
        if (!idList.isEmpty()) {
            flags |= 0x1;
            // The count covers the IDs and their two-byte terminator but not itself: 10 bytes of
            // IDs give 12.
            U16(body, idList.size() + 2);
            body += idList;
            U16(body, 0);
        }
        if (localBasePath || netName) {
            flags |= 0x2;
            body += linkInfo();
        }
        const std::pair<quint32, const std::optional<QString>*> strings[] = {
            {0x4, &name}, {0x8, &relativePath}, {0x10, &workingDir}, {0x20, &arguments}, {0x40, &iconLocation}};
        for (const auto& [flag, text] : strings) {
            if (!*text)
                continue;
            flags |= flag;
            // The count is in characters, and the terminator that Wide or Ansi added is chopped
            // off, two bytes or one.
            U16(body, (*text)->size());
            body += unicode ? Wide(**text).chopped(2) : Ansi(**text).chopped(1);
        }
        // This flag tells a reader that the counted strings are UTF-16.
        if (unicode)
            flags |= 0x80;
        U32(body, 0); // terminal extra-data block

        QByteArray head;
        // The header is 4 + 16 + 4 + 4 + 24 + 4 + 4 + 4 + 2 + 10 = 76 bytes, the 0x4C written
        // first.
        U32(head, 0x4C);
        head += QByteArray::fromHex("0114020000000000C000000000000046");
        U32(head, flags);
        U32(head, 0x20); // file attributes
        head += QByteArray(24, '\0'); // times
        U32(head, 0); // target size
        U32(head, static_cast<quint32>(iconIndex));
        U32(head, showCmd);
        U16(head, hotKey);
        head += QByteArray(10, '\0');
        return head + body;
    }
};

} // namespace testsupport
