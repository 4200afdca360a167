// Fonts of the utility unit: the font value the skin files keep, its conversion to Qt, and the
// routines that keep a font in an INI section under the seven "Font ..." keys.
#pragma once

#include "platform/Colors.h"

#include <QFont>
#include <QString>

namespace platform {
class IniFile;
class TPanel;
} // namespace platform

namespace HowUtils {

// A font as a skin stores it. A default Font is what a section without font keys reads as.
struct Font {
    QString Name = QStringLiteral("Times New Roman");
    int Size = 14; // points
    platform::TColor Color = platform::clYellow;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;

    bool operator==(const Font&) const = default;
};

// base with the font's name, pixel size (at least 1) and styles; whatever else base holds stays.
QFont ToQFont(const Font& font, const QFont& base = QFont());
QColor ToQColor(const Font& font);
Font FromQFont(const QFont& font, platform::TColor color);

// The panel's font and caption colour.
Font PanelFont(const platform::TPanel& panel);
void SetPanelFont(platform::TPanel& panel, const Font& font);

// Writes "Font Name", "Font Size", "Font Color", then the four style flags, in this order.
// Throws EIniFileException on a refused write.
void SaveFontToIni(const QString& section, const Font& font, platform::IniFile& ini);
// The font a section holds, each missing or unreadable key taking the default Font's value.
Font ReadFontSection(const QString& section, const platform::IniFile& ini);
// Reads the section into the panel's font (the rest of the panel's QFont stays) and shows the
// font's name as the panel's caption.
void LoadPanelFontFromIni(const QString& section, platform::TPanel& panel, const platform::IniFile& ini);

} // namespace HowUtils
