// Colours as the system stores them (0x00BBGGRR integers in INI files) and as Qt paints them.
#pragma once

#include <QColor>

namespace platform {

// The low three bytes are red, green and blue from the lowest up; the top byte is ignored, as the
// stored values never carry a system-colour flag.
inline QColor ColorFromBgr(int bgr)
{
    const unsigned v = static_cast<unsigned>(bgr);
    return QColor(
        static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

inline int BgrFromColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

} // namespace platform
