// The Windows shortcut (.lnk) file format, read without the shell: what the shortcut reader needs
// from a file's bytes, every step bounds-checked so that no input reads past its end.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace ShortcutLink {

// The contents of one shortcut file. A text is empty when the file does not hold it, and missing
// (nullopt) when the file announces it but its data cannot be read: cut short, or pointing
// outside its block. Once one section of the file cannot be framed, the sections after it cannot
// be found either.
struct LinkFileData {
    std::optional<QString> workingDir;
    std::optional<QString> target; // local base path + suffix, or the UNC path of a network target
    std::optional<QString> iconLocation;
    std::optional<QString> description;
    std::optional<QString> arguments;
    qint32 iconIndex = 0;
    quint32 showCmd = 0; // a Windows SW_ value
    quint16 hotKey = 0; // key code in the low byte, modifier keys in the high byte
};

// nullopt when the bytes do not start with a shortcut file's header.
std::optional<LinkFileData> ParseLinkFile(QByteArrayView bytes);

} // namespace ShortcutLink
