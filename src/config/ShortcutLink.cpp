// Reading a shortcut file into the shortcut reader's properties.
#include "ShortcutLink.h"

#include "ShortcutLinkFile.h"
#include "platform/Files.h"

namespace ShortcutLink {

namespace {

constexpr quint32 kSwShowMaximized = 3;
constexpr quint32 kSwShowMinNoActive = 7;
constexpr quint32 kSwRestore = 9;

// More than any shortcut holds (a 64 KiB item list and five 64 Ki-character texts); a bigger file
// is no shortcut and is refused unread.
constexpr qint64 kMaxLinkFileSize = 1 << 20;

const QString& Checked(const std::optional<QString>& value, const char* message)
{
    if (!value)
        throw EShortcutError(QString::fromLatin1(message));
    return *value;
}

} // namespace

TShortcutLink::TShortcutLink(QObject* owner)
    : QObject(owner)
{
}

QString TShortcutLink::HotKey() const
{
    if (hotKey_ == 0)
        hotKey_ = u' ';
    return QString(QChar(hotKey_ & 0xFF));
}

void TShortcutLink::SetHotKey(const QString& text)
{
    char16_t c = text.isEmpty() ? u' ' : text.front().unicode();
    if (c >= u'a' && c <= u'z')
        c = c - u'a' + u'A';
    if (c < 32)
        c = u' ';
    hotKey_ = c;
}

TShowCmd TShortcutLink::ShowCmd() const
{
    switch (showCmd_) {
    case kSwShowMaximized:
        return scShowMaximized;
    case kSwShowMinNoActive:
        return scShowMinimized;
    default:
        return scShowNormal;
    }
}

void TShortcutLink::SetShowCmd(TShowCmd value)
{
    switch (value) {
    case scShowMaximized:
        showCmd_ = kSwShowMaximized;
        break;
    case scShowMinimized:
        showCmd_ = kSwShowMinNoActive;
        break;
    case scShowNormal:
        showCmd_ = kSwRestore;
        break;
    }
}

void TShortcutLink::Clear()
{
    Target.clear();
    WorkingDir.clear();
    Description.clear();
    Arguments.clear();
    IconLocation.clear();
    IconNumber = 0;
    hotKey_ = 0;
    showCmd_ = 0;
}

void TShortcutLink::ReadShortcut()
{
    Clear();

    // Only a regular file is read: a named pipe or a device would block or never end.
    const std::optional<QByteArray> bytes = platform::Files::ReadRegularFile(ShortcutFile, kMaxLinkFileSize);
    if (!bytes)
        throw EShortcutError(QStringLiteral("Unable to open link file"));
    const std::optional<LinkFileData> link = ParseLinkFile(*bytes);
    if (!link)
        throw EShortcutError(QStringLiteral("Unable to open link file"));

    WorkingDir = Checked(link->workingDir, "Error in getting WorkingDir");
    Target = Checked(link->target, "Error in getting Target");
    IconLocation = Checked(link->iconLocation, "Error in getting icon data");
    IconNumber = static_cast<quint16>(link->iconIndex & 0xFFFF);
    Description = Checked(link->description, "Error in get Description");
    showCmd_ = link->showCmd;
    // Only the key code is kept: the modifier keys in the high byte are dropped.
    const quint16 keyCode = link->hotKey & 0xFF;
    SetHotKey(link->hotKey == 0 ? QStringLiteral(" ") : QString(QChar(keyCode)));
    Arguments = Checked(link->arguments, "Error in getting Arguments");
}

} // namespace ShortcutLink
