// A font panel's font: the fonts of the skin kept in the hidden panels and the editor's panels.
#include "HowUtilsFonts.h"

#include "platform/Panel.h"

namespace HowUtils {

Font PanelFont(const platform::TPanel& panel) { return FromQFont(panel.font(), panel.FontColor()); }

void SetPanelFont(platform::TPanel& panel, const Font& font)
{
    panel.setFont(ToQFont(font, panel.font()));
    panel.SetFontColor(font.Color);
}

void LoadPanelFontFromIni(const QString& section, platform::TPanel& panel, const platform::IniFile& ini)
{
    const Font font = ReadFontSection(section, ini);
    SetPanelFont(panel, font);
    panel.SetCaption(font.Name);
}

} // namespace HowUtils
