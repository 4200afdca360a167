// Point sizes at a fixed 96 DPI.
#include "Fonts.h"

#include <cmath>

namespace platform {

namespace {

constexpr int kDefaultPoints = 8;

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c)
{
    // The product is taken in long long so that a large size times 96 or 72 cannot overflow int;
    // half the divisor is added or subtracted before the truncating division to round to the
    // nearest.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

// For 8 points: 8 * 96 = 768, plus 36 is 804, and 804 / 72 gives 11 pixels.
int PixelsFromPoints(int points) { return MulDiv(points, 96, 72); }

// For 11 pixels: 11 * 72 = 792, plus 48 is 840, and 840 / 96 gives 8 points back.
int PointsFromPixels(int pixels) { return MulDiv(pixels, 72, 96); }

QFont FontFromPoints(const QString& name, int points, bool bold, bool italic, bool underline, bool strikeOut)
{
    QFont font(name);
    SetFontPoints(font, points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

int FontPoints(const QFont& font)
{
    // A font sized by SetFontPoints has a pixel size; any other font falls back to its point size,
    // rounded.
    if (font.pixelSize() > 0)
        return PointsFromPixels(font.pixelSize());
    return static_cast<int>(std::lround(font.pointSizeF()));
}

void SetFontPoints(QFont& font, int points)
{
    // The size is stored in pixels so the screen's DPI does not change it.
    font.setPixelSize(PixelsFromPoints(points >= 1 ? points : kDefaultPoints));
}

} // namespace platform
