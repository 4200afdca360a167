// Drawing primitives of the default skin: its palette, fonts, button bodies and glyphs.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace skingen {

// The skin's colours; the labels' colours in skin.ini are chosen to sit on these.
namespace palette {
inline const QColor BackTop{0x1d, 0x2b, 0x4a};
inline const QColor BackBottom{0x08, 0x0c, 0x16};
inline const QColor Bar{0x0b, 0x11, 0x20};
inline const QColor BarEdge{0x3b, 0x5b, 0x94};
inline const QColor Well{0x0d, 0x14, 0x26};
inline const QColor WellEdge{0x2c, 0x3f, 0x66};
inline const QColor ButtonTop{0x3b, 0x5c, 0x93};
inline const QColor ButtonBottom{0x1f, 0x33, 0x58};
inline const QColor ButtonEdge{0x6f, 0x93, 0xcf};
inline const QColor AccentTop{0x4d, 0xb2, 0xff};
inline const QColor AccentBottom{0x15, 0x63, 0xd0};
inline const QColor AccentEdge{0xa8, 0xdb, 0xff};
inline const QColor DimTop{0x2a, 0x33, 0x48};
inline const QColor DimBottom{0x19, 0x1f, 0x2f};
inline const QColor DimEdge{0x3c, 0x47, 0x62};
inline const QColor PowerTop{0xe8, 0x4f, 0x55};
inline const QColor PowerBottom{0x9e, 0x1f, 0x2a};
inline const QColor PowerEdge{0xff, 0x9d, 0xa0};
inline const QColor Glyph{0xf5, 0xf8, 0xff};
inline const QColor Text{0xe8, 0xee, 0xfa};
inline const QColor Muted{0x8a, 0x97, 0xb4};
// The colour key of the PIN pad and the shutdown menu: these pixels are see-through.
inline const QColor Key{0xff, 0x00, 0xff};
} // namespace palette

// The skin's typeface; the generator refuses to run without it, so no picture falls back to
// another face.
inline const QString kFontFamily = QStringLiteral("DejaVu Sans");
bool FontAvailable();
QFont SkinFont(int pixelSize, bool bold = false);

// A transparent picture of the given size.
QImage NewImage(int width, int height);
void Antialiased(QPainter& p);

// A button body: soft shadow, vertical gradient, light rim and a gloss on the upper half. A
// pressed body is darker, lower by two pixels and has no gloss, so the press reads at a glance.
struct Body {
    QColor top, bottom, edge;
};
inline const Body kButton{palette::ButtonTop, palette::ButtonBottom, palette::ButtonEdge};
inline const Body kAccent{palette::AccentTop, palette::AccentBottom, palette::AccentEdge};
inline const Body kDim{palette::DimTop, palette::DimBottom, palette::DimEdge};
inline const Body kPower{palette::PowerTop, palette::PowerBottom, palette::PowerEdge};
// Returns the rectangle the glyph goes into (moved down when pressed).
QRectF DrawBody(QPainter& p, const QRectF& area, qreal radius, const Body& body, bool pressed);

// Glyphs, drawn in colour c into the square or rectangle r.
void DrawChevron(QPainter& p, const QRectF& r, bool pointsRight, const QColor& c);
void DrawPowerSymbol(QPainter& p, const QRectF& r, const QColor& c, qreal penWidth);
void DrawNextSong(QPainter& p, const QRectF& r, const QColor& c);
void DrawReturnArrow(QPainter& p, const QRectF& r, const QColor& c);
void DrawPictureIcon(QPainter& p, const QRectF& r, const QColor& c);
void DrawRestart(QPainter& p, const QRectF& r, const QColor& c);
void DrawMoon(QPainter& p, const QRectF& r, const QColor& c);
void DrawExit(QPainter& p, const QRectF& r, const QColor& c);
void DrawSnowflake(QPainter& p, const QRectF& r, const QColor& c);

// Text centred in r, in one line, shrunk until it fits the width.
void DrawFittedText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold,
                    const QColor& c, Qt::Alignment align = Qt::AlignCenter);

} // namespace skingen
