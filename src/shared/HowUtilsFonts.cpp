// Font values, their Qt form and their INI keys; nothing here needs a window (the file readers
// build without widgets).
#include "HowUtilsFonts.h"

#include "platform/Fonts.h"
#include "platform/IniFile.h"

#include <cstdlib>

namespace HowUtils {
namespace {

// Key names shared by SaveFontToIni and ReadFontSection; renaming one makes saved skins read back
// with the default value for that key.
const QString kName = QStringLiteral("Font Name");
const QString kSize = QStringLiteral("Font Size");
const QString kColor = QStringLiteral("Font Color");
const QString kBold = QStringLiteral("Font Bold");
const QString kItalic = QStringLiteral("Font Italic");
const QString kUnderline = QStringLiteral("Font Underline");
const QString kStrikeOut = QStringLiteral("Font StrikeOut");

} // namespace

QFont ToQFont(const Font& font, const QFont& base)
{
    // A copy of base, so every QFont setting that Font does not hold stays as base had it.
    QFont f = base;
    f.setFamily(font.Name);
    // Qt ignores a pixel size of 0 or less, so the converted value is made positive and at least
    // 1: a conversion giving 0 becomes 1, one giving -12 becomes 12.
    f.setPixelSize(std::max(1, std::abs(platform::PixelsFromPoints(font.Size))));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    return f;
}

QColor ToQColor(const Font& font) { return platform::ColorToQColor(font.Color); }

Font FromQFont(const QFont& font, platform::TColor color)
{
    Font f;
    f.Name = font.family();
    // QFont holds no colour, so the caller supplies it; the size goes back to points through the
    // platform conversion.
    f.Size = platform::FontPoints(font);
    f.Color = color;
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.StrikeOut = font.strikeOut();
    return f;
}

void SaveFontToIni(const QString& section, const Font& font, platform::IniFile& ini)
{
    ini.WriteString(section, kName, font.Name);
    ini.WriteInteger(section, kSize, font.Size);
    ini.WriteInteger(section, kColor, font.Color);
    ini.WriteBool(section, kBold, font.Bold);
    ini.WriteBool(section, kItalic, font.Italic);
    ini.WriteBool(section, kUnderline, font.Underline);
    ini.WriteBool(section, kStrikeOut, font.StrikeOut);
}

Font ReadFontSection(const QString& section, const platform::IniFile& ini)
{
    // def supplies the fallbacks, so a section without font keys reads as a default Font; the
    // style flags' fallback false matches those defaults.
    const Font def;
    Font f;
    f.Name = ini.ReadString(section, kName, def.Name);
    f.Size = ini.ReadInteger(section, kSize, def.Size);
    f.Color = ini.ReadInteger(section, kColor, def.Color);
    f.Bold = ini.ReadBool(section, kBold, false);
    f.Italic = ini.ReadBool(section, kItalic, false);
    f.Underline = ini.ReadBool(section, kUnderline, false);
    f.StrikeOut = ini.ReadBool(section, kStrikeOut, false);
    return f;
}

} // namespace HowUtils
