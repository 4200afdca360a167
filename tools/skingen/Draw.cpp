// Drawing primitives of the default skin: its palette, fonts, button bodies and glyphs.
#include "Draw.h"

#include <QFontInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

namespace skingen {

bool FontAvailable()
{
    // QFontInfo reports the family actually matched. If the system substitutes another face for
    // kFontFamily, the names differ and this returns false.
    return QFontInfo(SkinFont(20)).family() == kFontFamily;
}

// Pixel sizes rather than points keep text sizes independent of the screen's DPI, and no hinting
// keeps glyph outlines unsnapped to the pixel grid.
QFont SkinFont(int pixelSize, bool bold)
{
    QFont f(kFontFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QImage NewImage(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so the fill is needed before anything is drawn with
    // alpha.
    img.fill(Qt::transparent);
    return img;
}

void Antialiased(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QRectF DrawBody(QPainter& p, const QRectF& area, qreal radius, const Body& body, bool pressed)
{
    p.save();
    Antialiased(p);
    // Leaves 2 px on each side. An unpressed face leaves 1 px above and 3 px below for the shadow;
    // a pressed one swaps this to 3 and 1, moving it down 2 px. For example, a 100×40 area gives a
    // face from y 1 to 37 unpressed and from y 3 to 39 pressed.
    const QRectF face = area.adjusted(2, pressed ? 3 : 1, -2, pressed ? -1 : -3);
    // Shadow: a few widening, fading outlines below the face.
    if (!pressed) {
        p.setPen(Qt::NoPen);
        // Three passes with i = 3, 2, 1. Each outline is shifted down i px and widened by i/2 on
        // each side. The 34-alpha fills overlap, so the shadow is darkest right under the face and
        // fades outward.
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 34));
            p.drawRoundedRect(face.translated(0, i).adjusted(-i * 0.5, 0, i * 0.5, i * 0.3),
                              radius + i * 0.5, radius + i * 0.5);
        }
    }
    const QColor top = pressed ? body.top.darker(135) : body.top;
    const QColor bottom = pressed ? body.bottom.darker(125) : body.bottom;
    QLinearGradient grad(face.topLeft(), face.bottomLeft());
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    p.setBrush(grad);
    p.setPen(QPen(pressed ? body.edge.darker(150) : body.edge, 1.5));
    // Insetting by half the 1.5 px pen keeps the whole stroke inside face.
    p.drawRoundedRect(face.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    if (!pressed) {
        // Gloss: a light band over the upper half that fades out downwards.
        QPainterPath clip;
        // The clip is inset 2 px so the gloss stays inside the rim, with the radius reduced to
        // match.
        clip.addRoundedRect(face.adjusted(2, 2, -2, -2), radius - 1.5, radius - 1.5);
        p.setClipPath(clip);
        QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 70));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // Only the top half is filled. The gloss gradient already reaches alpha 0 at face's
        // vertical centre.
        p.drawRect(QRectF(face.left(), face.top(), face.width(), face.height() / 2));
    } else {
        // Inner shadow along the top edge of a pushed-in face.
        QPainterPath clip;
        clip.addRoundedRect(face.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        p.setClipPath(clip);
        // The shade darkens only the top 8 px of the face; below that the gradient is fully
        // transparent.
        QLinearGradient shade(face.topLeft(), QPointF(face.left(), face.top() + 8));
        shade.setColorAt(0, QColor(0, 0, 0, 90));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawRect(face);
    }
    // restore also drops the clip path, so later drawing by the caller is not clipped. The
    // returned face already includes the 2 px pressed offset.
    p.restore();
    return face;
}

static QPen GlyphPen(const QColor& c, qreal width)
{
    // Round caps and joins keep line ends and corners soft at any stroke width.
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawChevron(QPainter& p, const QRectF& r, bool pointsRight, const QColor& c)
{
    p.save();
    Antialiased(p);
    // Sizing from the shorter side keeps each glyph square inside non-square rectangles. Negating
    // dx mirrors the chevron. For a 50×50 rectangle the tip sits 8 px right of centre, the arms
    // reach 15 px up and down, and the pen is 7 px wide.
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center();
    const qreal dx = s * 0.16 * (pointsRight ? 1 : -1);
    const qreal dy = s * 0.30;
    QPainterPath path;
    path.moveTo(m.x() - dx, m.y() - dy);
    path.lineTo(m.x() + dx, m.y());
    path.lineTo(m.x() - dx, m.y() + dy);
    p.setPen(GlyphPen(c, s * 0.14));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void DrawPowerSymbol(QPainter& p, const QRectF& r, const QColor& c, qreal penWidth)
{
    p.save();
    Antialiased(p);
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center() + QPointF(0, s * 0.04);
    const qreal radius = s * 0.32;
    const QRectF ring(m.x() - radius, m.y() - radius, 2 * radius, 2 * radius);
    p.setPen(GlyphPen(c, penWidth));
    p.setBrush(Qt::NoBrush);
    // Qt angles run counter-clockwise from three o'clock in 1/16 degree: leave a gap at the top.
    p.drawArc(ring, 90 * 16 + 38 * 16, 360 * 16 - 76 * 16);
    // The stem starts above the ring (1.25 radii up) and ends just above centre, so it crosses the
    // gap.
    p.drawLine(QPointF(m.x(), m.y() - radius * 1.25), QPointF(m.x(), m.y() - radius * 0.15));
    p.restore();
}

void DrawNextSong(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    Antialiased(p);
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center();
    const qreal h = s * 0.22, w = s * 0.18;
    p.setPen(GlyphPen(c, s * 0.03));
    p.setBrush(c);
    for (int i = 0; i < 2; ++i) {
        // The first triangle's tip and the second's base share x = m.x − 0.15w. With s = 100
        // centred at 50, the triangles span 29.3–47.3 and 47.3–65.3, and the bar starts at 67.1
        // and is 6 px wide.
        const qreal x = m.x() - w * 1.15 + i * w;
        QPolygonF tri{QPointF(x, m.y() - h), QPointF(x + w, m.y()), QPointF(x, m.y() + h)};
        p.drawPolygon(tri);
    }
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(m.x() + w * 0.95, m.y() - h, s * 0.06, 2 * h), 1.5, 1.5);
    p.restore();
}

void DrawReturnArrow(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    Antialiased(p);
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center();
    const qreal pen = s * 0.1;
    // A hook: up from the lower right, round to the left, ending in an arrow head pointing left.
    QPainterPath path;
    const qreal right = m.x() + s * 0.24, left = m.x() - s * 0.2;
    const qreal top = m.y() - s * 0.14, bottom = m.y() + s * 0.24;
    path.moveTo(right - s * 0.02, bottom);
    path.lineTo(right - s * 0.02, top + s * 0.12);
    // A quadratic curve with its control point at the corner rounds the turn from the upward
    // stroke into the leftward one.
    path.quadTo(right - s * 0.02, top, right - s * 0.14, top);
    path.lineTo(left, top);
    p.setPen(GlyphPen(c, pen));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPainterPath head;
    head.moveTo(left + s * 0.14, top - s * 0.14);
    head.lineTo(left, top);
    head.lineTo(left + s * 0.14, top + s * 0.14);
    p.drawPath(head);
    p.restore();
}

void DrawPictureIcon(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    Antialiased(p);
    // The pen is at least 2 px wide, and the frame is inset by one pen width so the stroke stays
    // within r.
    const qreal pen = qMax<qreal>(2, r.width() * 0.045);
    p.setPen(GlyphPen(c, pen));
    p.setBrush(Qt::NoBrush);
    const QRectF frame = r.adjusted(pen, pen, -pen, -pen);
    p.drawRoundedRect(frame, frame.width() * 0.08, frame.width() * 0.08);
    // Sun and two hills.
    const qreal sun = frame.width() * 0.09;
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.3),
                  sun, sun);
    QPainterPath hills;
    // The hills are one closed, filled polygon whose base sits 1.5 pen widths above the frame's
    // bottom edge, clear of the stroke.
    const qreal base = frame.bottom() - pen * 1.5;
    hills.moveTo(frame.left() + pen * 1.5, base);
    hills.lineTo(frame.left() + frame.width() * 0.36, frame.top() + frame.height() * 0.42);
    hills.lineTo(frame.left() + frame.width() * 0.56, frame.top() + frame.height() * 0.66);
    hills.lineTo(frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.52);
    hills.lineTo(frame.right() - pen * 1.5, base);
    hills.closeSubpath();
    p.drawPath(hills);
    p.restore();
}

void DrawRestart(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    Antialiased(p);
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center();
    const qreal radius = s * 0.3;
    const QRectF ring(m.x() - radius, m.y() - radius, 2 * radius, 2 * radius);
    p.setPen(GlyphPen(c, s * 0.1));
    p.setBrush(Qt::NoBrush);
    // Draws from 60° counter-clockwise through 280°, ending at 340°, which leaves an 80° gap on
    // the right side.
    p.drawArc(ring, 60 * 16, 280 * 16);
    // Arrow head at the arc's start (upper right), pointing along the turn.
    const qreal a = qDegreesToRadians(60.0);
    // y is subtracted because screen y grows downward while Qt's arc angles turn
    // counter-clockwise. This puts the tip where the arc begins.
    const QPointF tip(m.x() + radius * qCos(a), m.y() - radius * qSin(a));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal h = s * 0.16;
    QPolygonF head{tip + QPointF(-h * 0.2, -h * 0.9), tip + QPointF(h * 0.95, h * 0.05),
                   tip + QPointF(-h * 0.45, h * 0.75)};
    p.drawPolygon(head);
    p.restore();
}

void DrawMoon(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    Antialiased(p);
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center();
    const qreal radius = s * 0.32;
    QPainterPath moon;
    moon.addEllipse(m, radius, radius);
    QPainterPath bite;
    // Subtracting a slightly smaller circle offset up and to the right leaves a crescent open
    // toward the upper right.
    bite.addEllipse(m + QPointF(radius * 0.55, -radius * 0.45), radius * 0.85, radius * 0.85);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(moon.subtracted(bite));
    p.restore();
}

void DrawExit(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    Antialiased(p);
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center();
    p.setPen(GlyphPen(c, s * 0.09));
    p.setBrush(Qt::NoBrush);
    // An open door frame on the left and an arrow leaving it to the right.
    QPainterPath door;
    door.moveTo(m.x() - s * 0.02, m.y() - s * 0.3);
    door.lineTo(m.x() - s * 0.3, m.y() - s * 0.3);
    door.lineTo(m.x() - s * 0.3, m.y() + s * 0.3);
    door.lineTo(m.x() - s * 0.02, m.y() + s * 0.3);
    p.drawPath(door);
    p.drawLine(QPointF(m.x() - s * 0.1, m.y()), QPointF(m.x() + s * 0.3, m.y()));
    QPainterPath head;
    head.moveTo(m.x() + s * 0.16, m.y() - s * 0.14);
    head.lineTo(m.x() + s * 0.3, m.y());
    head.lineTo(m.x() + s * 0.16, m.y() + s * 0.14);
    p.drawPath(head);
    p.restore();
}

void DrawSnowflake(QPainter& p, const QRectF& r, const QColor& c)
{
    p.save();
    Antialiased(p);
    const qreal s = qMin(r.width(), r.height());
    const QPointF m = r.center();
    const qreal arm = s * 0.32;
    p.setPen(GlyphPen(c, s * 0.07));
    for (int i = 0; i < 6; ++i) {
        // Arms sit at 90° + 60°·i. The sine is negated as in the other glyphs because screen y
        // points down.
        const qreal a = qDegreesToRadians(90.0 + i * 60.0);
        const QPointF dir(qCos(a), -qSin(a));
        const QPointF end = m + dir * arm;
        p.drawLine(m, end);
        // Two small barbs on each arm.
        const QPointF mid = m + dir * (arm * 0.62);
        for (int side = -1; side <= 1; side += 2) {
            // Each barb leaves the arm at 62% of its length, angled 40° to either side, and is 32%
            // of the arm long.
            const qreal b = a + side * qDegreesToRadians(40.0);
            p.drawLine(mid, mid + QPointF(qCos(b), -qSin(b)) * (arm * 0.32));
        }
    }
    p.restore();
}

void DrawFittedText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold,
                    const QColor& c, Qt::Alignment align)
{
    p.save();
    Antialiased(p);
    QFont f = SkinFont(pixelSize, bold);
    // Shrinks by 1 px at a time until the text fits the width. It stops at 8 px even if the text
    // is still too wide, and the remaining overflow is then drawn past r.
    while (f.pixelSize() > 8 && QFontMetricsF(f).horizontalAdvance(text) > r.width())
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(c);
    // TextSingleLine keeps line breaks in the text from wrapping it onto a second line.
    p.drawText(r, int(align) | Qt::TextSingleLine, text);
    p.restore();
}

} // namespace skingen
