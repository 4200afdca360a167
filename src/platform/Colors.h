// Colour values as the designed platform stores them: 0x00BBGGRR, or a reference to a system
// colour (0x80000000 + index), which is taken from the application's palette when drawn.
#pragma once

#include <QColor>
#include <QtGlobal>

namespace platform {

using TColor = qint32;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010u);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014u);

// Whether the value names a system colour rather than holding one.
constexpr bool IsSystemColor(TColor color) { return (static_cast<quint32>(color) & 0xFF000000u) == 0x80000000u; }

// The colour to draw with; the top byte of a plain value is ignored, as the designed platform
// ignores it when drawing.
QColor ColorToQColor(TColor color);
// A plain 0x00BBGGRR value.
TColor QColorToColor(const QColor& color);

} // namespace platform
