// System colours come from the application palette: the Linux desktop's theme stands where the
// designed platform's display settings stood.
#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {
namespace {

struct SystemRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexes of the designed platform's system colours.
constexpr SystemRole kSystemRoles[] = {
    {5, QPalette::Active, QPalette::Base},             // window
    {8, QPalette::Active, QPalette::WindowText},       // window text
    {13, QPalette::Active, QPalette::Highlight},       // highlight
    {14, QPalette::Active, QPalette::HighlightedText}, // highlight text
    {15, QPalette::Active, QPalette::Button},          // button face
    {16, QPalette::Active, QPalette::Dark},            // button shadow
    {17, QPalette::Disabled, QPalette::Text},          // grey text
    {18, QPalette::Active, QPalette::ButtonText},      // button text
    {20, QPalette::Active, QPalette::Light},           // button highlight
    {21, QPalette::Active, QPalette::Shadow},          // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},        // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},     // info text
    {24, QPalette::Active, QPalette::ToolTipBase},     // info background
};

} // namespace

QColor ColorToQColor(TColor color)
{
    if (IsSystemColor(color)) {
        const int index = color & 0xFF;
        const QPalette palette = QGuiApplication::palette();
        for (const SystemRole& r : kSystemRoles)
            if (r.index == index)
                return palette.color(r.group, r.role);
        return QColor(Qt::black);
    }
    const quint32 v = static_cast<quint32>(color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

} // namespace platform
