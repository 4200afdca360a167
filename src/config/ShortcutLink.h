// The shortcut reader of the configuration program: reads a Windows shortcut file (.lnk) and
// offers what it holds, so that a game can be added from a shortcut dropped or found on disk.
#pragma once

#include "platform/Exception.h"

#include <QObject>
#include <QString>

namespace ShortcutLink {

// A shortcut that could not be read; the message names the step that failed.
class EShortcutError : public platform::Exception {
public:
    using Exception::Exception;
};

enum TShowCmd { scShowMaximized, scShowMinimized, scShowNormal };

class TShortcutLink : public QObject {
    Q_OBJECT

public:
    explicit TShortcutLink(QObject* owner = nullptr);

    // [in] the shortcut file to read; setting it reads nothing.
    QString ShortcutFile;
    // [out] filled by ReadShortcut; paths and texts exactly as the shortcut stores them.
    QString Target;
    QString WorkingDir;
    QString Description;
    QString Arguments;
    QString IconLocation;
    quint16 IconNumber = 0;

    // One character: the hot key's key code, upper-cased; a blank when there is none.
    QString HotKey() const;
    // Stores the first character of text upper-cased (a to z), a blank for none or a control
    // character.
    void SetHotKey(const QString& text);

    TShowCmd ShowCmd() const;
    // A value outside TShowCmd leaves the show command unchanged.
    void SetShowCmd(TShowCmd value);

    // The raw values behind HotKey and ShowCmd (a character code and a Windows SW_ value).
    quint16 RawHotKey() const { return hotKey_; }
    quint32 RawShowCmd() const { return showCmd_; }

    // Reads ShortcutFile into the properties above. Every property is cleared first, so a failed
    // read never leaves the previous shortcut's values behind; throws EShortcutError naming the
    // first property that could not be read (the properties before it are filled).
    void ReadShortcut();

private:
    void Clear();

    mutable quint16 hotKey_ = 0;
    quint32 showCmd_ = 0;
};

} // namespace ShortcutLink
