// Fonts sized the way skins were drawn: point sizes converted to pixels at 96 DPI whatever the
// screen's DPI, so a skin's text keeps its size on every display.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Points to pixels and back at 96 DPI, rounding to the nearest (halves away from zero). Every
// whole point size survives the round trip.
int PixelsFromPoints(int points);
int PointsFromPixels(int pixels);

// A font of the given family and point size (a size below 1 gives the default 8 points).
QFont FontFromPoints(const QString& name, int points, bool bold = false, bool italic = false,
    bool underline = false, bool strikeOut = false);

// The point size of a font at 96 DPI (from its pixel size when it has one).
int FontPoints(const QFont& font);

// The same font at another point size.
void SetFontPoints(QFont& font, int points);

} // namespace platform
