// Every picture of the default skin and of the program folder, drawn for the skin's layouts.
#include "Pictures.h"

#include "Draw.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace skingen {
namespace {

// Page-number pictures exist for this many pages; later pages show the page label only.
constexpr int kPageNumberPictures = 99;

// Turns a layout rectangle into a rectangle of the same size at the origin, because each control's
// picture is drawn in its own coordinates.
QRectF Local(const QRect& bounds)
{
    return QRectF(0, 0, bounds.width(), bounds.height());
}

// Appends in call order, so the list keeps the order the pictures were drawn in. A path added
// twice stays in the list twice, and Find then returns the first one.
void Add(PictureList& out, const QString& path, QImage img)
{
    out.emplace_back(path, std::move(img));
}

const QImage& Find(const PictureList& list, const QString& path)
{
    // A linear search by exact path, where the first entry with that name wins.
    for (const auto& [name, img] : list)
        if (name == path)
            return img;
    // On a miss the caller gets one shared empty image. It lives for the whole run, so the
    // returned reference stays valid.
    static const QImage none;
    return none;
}

// Breaks the steps of a slow 8-bit gradient with a faint, fixed noise of one level.
void Dither(QImage& img)
{
    // A fixed seed makes the noise the same on every run, so regenerated pictures keep the same
    // pixels when the layout is unchanged.
    quint32 seed = 0x9E3779B9u;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // A linear congruential step. The arithmetic wraps modulo 2^32 on the unsigned type.
            seed = seed * 1664525u + 1013904223u;
            const int d = int(seed >> 30) - 1; // -1, 0, 1 or 2: mostly -1..1
            // The top two bits give 0..3, so d is -1..2. A 2 leaves the pixel untouched, so about
            // a quarter of the pixels keep their value and the rest move by -1, 0 or +1 on all
            // three channels together.
            if (d > 1)
                continue;
            const QRgb c = line[x];
            // Each channel is clamped to 0..255 so black and white do not wrap around, and alpha
            // is kept as it was.
            line[x] = qRgba(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                            qBound(0, qBlue(c) + d, 255), qAlpha(c));
        }
    }
}

// ---- main window ------------------------------------------------------------------------

QImage Background(const SkinLayout& s)
{
    // An opaque format, because the main window's background has no transparent parts.
    QImage img(s.size, QImage::Format_RGB32);
    QPainter p(&img);
    Antialiased(p);
    QLinearGradient base(0, 0, 0, s.size.height());
    base.setColorAt(0, palette::BackTop);
    base.setColorAt(1, palette::BackBottom);
    p.fillRect(img.rect(), base);
    // A wide soft light from the top centre gives the page depth.
    QRadialGradient glow(QPointF(s.size.width() / 2.0, s.size.height() * 0.28), s.size.width() * 0.6);
    glow.setColorAt(0, QColor(0x3c, 0x6a, 0xb8, 70));
    glow.setColorAt(1, QColor(0x3c, 0x6a, 0xb8, 0));
    p.fillRect(img.rect(), glow);

    // Top and bottom bars: they hold the config buttons and the page and music controls.
    int topBar = 0, bottomBar = s.size.height();
    // Each config button pushes the top bar to 13 px below its lowest pixel row. QRect::bottom()
    // is that last row, so a button at y 10 with height 50 ends at 59 and the bar becomes 72 px
    // tall.
    for (const QRect& r : s.configImage)
        topBar = qMax(topBar, r.bottom() + 13);
    // The power and config-return buttons only deepen the top bar when they are laid out and start
    // in the top quarter of the window.
    for (const QRect& r : {s.powerOff, s.configBackward})
        if (!r.isEmpty() && r.top() < s.size.height() / 4)
            topBar = qMax(topBar, r.bottom() + 13);
    // Controls that start in the bottom quarter pull the bottom bar up to 12 px above the highest
    // of them. With none there, bottomBar stays at the window height and no bar is drawn.
    for (const QRect& r : {s.backward, s.forward, s.pageImage, s.nextMp3, s.mp3InfoLabel})
        if (r.top() > s.size.height() * 3 / 4)
            bottomBar = qMin(bottomBar, r.top() - 12);
    // Fills the bar with the bar colour, fading from alpha 215 to 185, then draws a 2 px edge line
    // across the whole width at edgeY, on the side that faces the page.
    auto bar = [&](const QRectF& r, qreal edgeY) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(palette::Bar.red(), palette::Bar.green(), palette::Bar.blue(), 215));
        g.setColorAt(1, QColor(palette::Bar.red(), palette::Bar.green(), palette::Bar.blue(), 185));
        p.fillRect(r, g);
        p.setPen(QPen(QColor(palette::BarEdge.red(), palette::BarEdge.green(),
                             palette::BarEdge.blue(), 170), 2));
        p.drawLine(QPointF(0, edgeY), QPointF(s.size.width(), edgeY));
    };
    // Each bar is drawn only when some control moved its edge, so a layout with no top or bottom
    // controls gets a plain page.
    if (topBar > 0)
        bar(QRectF(0, 0, s.size.width(), topBar), topBar - 1);
    if (bottomBar < s.size.height())
        bar(QRectF(0, bottomBar, s.size.width(), s.size.height() - bottomBar), bottomBar + 1);

    // A well around each slot and its label, so a page of slots reads as one clean grid.
    for (int i = 0; i < s.image.size(); ++i) {
        // The well spans the slot and its label together, with a 6 px margin on the sides and top
        // and 4 px below.
        const QRectF well = QRectF(s.image[i].united(s.label[i])).adjusted(-6, -6, 6, 4);
        p.setPen(Qt::NoPen);
        // The shadow is four rounded rectangles drawn from widest to narrowest, each at alpha 26
        // and shifted 2 px down. They overlap, so the shadow is darkest next to the well and fades
        // out over 4 px.
        for (int k = 4; k >= 1; --k) {
            p.setBrush(QColor(0, 0, 0, 26));
            p.drawRoundedRect(well.adjusted(-k, -k + 2, k, k + 2), 12 + k, 12 + k);
        }
        // Shades the well from a 35% lighter top down to the plain well colour at the bottom.
        QLinearGradient g(well.topLeft(), well.bottomLeft());
        g.setColorAt(0, palette::Well.lighter(135));
        g.setColorAt(1, palette::Well);
        p.setBrush(g);
        p.setPen(QPen(palette::WellEdge, 1.5));
        p.drawRoundedRect(well, 12, 12);
        // The label's plate: a darker strip under the slot.
        const QRectF plate = QRectF(s.label[i]).adjusted(4, 1, -4, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRoundedRect(plate, 6, 6);
    }
    // The song label's plate.
    if (!s.mp3InfoLabel.isEmpty()) {
        p.setBrush(QColor(0, 0, 0, 90));
        p.setPen(QPen(QColor(palette::WellEdge.red(), palette::WellEdge.green(),
                             palette::WellEdge.blue(), 200), 1.2));
        // Inset by half a pixel so the outline sits on the label's edge pixels instead of
        // straddling the rectangle's border.
        p.drawRoundedRect(QRectF(s.mp3InfoLabel).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
    // The painter is ended first so that none is active on the image while Dither writes its
    // scanlines directly.
    p.end();
    Dither(img);
    return img;
}

// Mostly clear: a gentle vignette and a sheen along the top; it lies over the background only.
QImage Overlay(const SkinLayout& s)
{
    QImage img = NewImage(s.size.width(), s.size.height());
    QPainter p(&img);
    Antialiased(p);
    const QPointF centre(s.size.width() / 2.0, s.size.height() / 2.0);
    // The radius is half the window's diagonal, so the corners reach the last stop. For 800x600 it
    // is 500 px: the first 360 px from the centre stay clear, and the darkening reaches alpha 90
    // in the corners.
    QRadialGradient vignette(centre, std::hypot(centre.x(), centre.y()));
    vignette.setColorAt(0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.72, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(img.rect(), vignette);
    // The sheen fades from faint white to nothing over the top 40 px only.
    QLinearGradient sheen(0, 0, 0, 40);
    sheen.setColorAt(0, QColor(255, 255, 255, 26));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, s.size.width(), 40), sheen);
    return img;
}

QImage PageButton(const QRect& bounds, bool forward, bool pressed)
{
    QImage img = NewImage(bounds.width(), bounds.height());
    QPainter p(&img);
    // DrawBody paints the body with corner radius 14 and returns the face rectangle the chevron
    // goes into. When pressed, the body is drawn in its down state and the chevron is darkened.
    const QRectF face = DrawBody(p, Local(bounds), 14, kButton, pressed);
    DrawChevron(p, face, forward, pressed ? palette::Glyph.darker(120) : palette::Glyph);
    return img;
}

QImage RoundButton(const QRect& bounds, const Body& body, bool pressed,
                   void (*glyph)(QPainter&, const QRectF&, const QColor&))
{
    QImage img = NewImage(bounds.width(), bounds.height());
    QPainter p(&img);
    // A round button is drawn in a centred square whose side is the shorter side of the bounds. An
    // 80x56 rectangle gets a 56 px square starting at x 12.
    const qreal side = qMin(bounds.width(), bounds.height());
    const QRectF square((bounds.width() - side) / 2.0, (bounds.height() - side) / 2.0, side, side);
    // A corner radius 2 px under half the side makes the body nearly a circle.
    const QRectF face = DrawBody(p, square, side / 2.0 - 2, body, pressed);
    glyph(p, face, pressed ? palette::Glyph.darker(125) : palette::Glyph);
    return img;
}

void PowerGlyph(QPainter& p, const QRectF& r, const QColor& c)
{
    // Passes DrawPowerSymbol a tenth of r's shorter side as its last argument, so the symbol
    // scales with the button.
    DrawPowerSymbol(p, r, c, qMin(r.width(), r.height()) * 0.1);
}

QImage PageNumber(const QRect& bounds, int page)
{
    QImage img = NewImage(bounds.width(), bounds.height());
    QPainter p(&img);
    Antialiased(p);
    // The face is inset 3 px so its 2 px outline stays inside the picture.
    const QRectF face = Local(bounds).adjusted(3, 3, -3, -3);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, QColor(0x14, 0x1e, 0x35, 235));
    g.setColorAt(1, QColor(0x0a, 0x10, 0x1e, 235));
    p.setBrush(g);
    p.setPen(QPen(palette::AccentTop, 2));
    p.drawRoundedRect(face, 12, 12);
    // The top 30% of the face holds the caption, with a font 17% of the face height but at least 8
    // px. The number below gets a font half the face height. For a 66 px high picture the face is
    // 60 px, the caption area 18 px, the caption font 10 px and the number 30 px.
    const qreal capH = face.height() * 0.3;
    QFont caption = SkinFont(qMax(8, int(face.height() * 0.17)), true);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(caption);
    p.setPen(palette::Muted);
    p.drawText(QRectF(face.left(), face.top() + 3, face.width(), capH), Qt::AlignCenter, "PAGE");
    DrawFittedText(p, QRectF(face.left() + 4, face.top() + capH, face.width() - 8, face.height() - capH - 2),
                   QString::number(page), int(face.height() * 0.5), true, palette::Text);
    return img;
}

QImage ConfigButton(const QRect& bounds, int n, bool active)
{
    QImage img = NewImage(bounds.width(), bounds.height());
    QPainter p(&img);
    // A radius 3 px under half the height makes the ends almost round, so the body is a pill at
    // any width.
    const qreal radius = bounds.height() / 2.0 - 3;
    const QRectF face = DrawBody(p, Local(bounds), radius, active ? kAccent : kDim, false);
    Antialiased(p);
    // The badge is a circle 12 px smaller than the face's height and 6 px in from its top-left
    // corner, so it sits at the left end of the pill.
    const qreal d = face.height() - 12;
    const QRectF badge(face.left() + 6, face.top() + 6, d, d);
    // The active button shows a white disc with its number in the accent colour. The inactive one
    // shows only an outlined, nearly clear disc with muted digits.
    if (active) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 240));
        p.drawEllipse(badge);
        DrawFittedText(p, badge, QString::number(n), int(d * 0.55), true, palette::AccentBottom);
    } else {
        p.setPen(QPen(palette::DimEdge.lighter(130), 1.5));
        p.setBrush(QColor(255, 255, 255, 18));
        // The ellipse is shrunk by half the 1.5 px pen so the outline stays inside the badge.
        p.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
        DrawFittedText(p, badge, QString::number(n), int(d * 0.55), true, palette::Muted);
    }
    return img;
}

QImage Dummy()
{
    // A fixed 320x240 picture, which Preview scales into each slot that has no game.
    QImage img(320, 240, QImage::Format_RGB32);
    QPainter p(&img);
    Antialiased(p);
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, QColor(0x2a, 0x32, 0x46));
    g.setColorAt(1, QColor(0x18, 0x1d, 0x2b));
    p.fillRect(img.rect(), g);
    const QColor ink(0x5d, 0x68, 0x84);
    DrawPictureIcon(p, QRectF(112, 52, 96, 76), ink);
    DrawFittedText(p, QRectF(0, 146, 320, 36), "No picture", 24, true, ink.lighter(125));
    return img;
}

// ---- PIN pad and shutdown menu ------------------------------------------------------------

// A window whose colour key is magenta: the outline is drawn without smoothing, so no pixel
// mixes magenta into the panel's edge and the window's cut-out is clean.
QImage KeyedPanel(const QRect& bounds, QPainterPath& inside)
{
    // The whole image is filled with the key colour first, so everything outside the rounded
    // panel, such as its corners, stays key.
    QImage img(bounds.size(), QImage::Format_RGB32);
    img.fill(palette::Key);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF panel = Local(bounds);
    QLinearGradient g(panel.topLeft(), panel.bottomLeft());
    g.setColorAt(0, QColor(0x22, 0x31, 0x52));
    g.setColorAt(1, QColor(0x0c, 0x12, 0x22));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(panel, 18, 18);
    // Inside the solid outline, smoothing only mixes panel colours.
    Antialiased(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette::BarEdge, 2));
    // An inner border 3 px in from the edge. Smoothing is on here because both sides of this line
    // are panel colours.
    p.drawRoundedRect(panel.adjusted(3, 3, -3, -3), 15, 15);
    // Adds to the caller's path, without clearing it, the area 4 px inside the panel edge, just
    // inside the border.
    inside.addRoundedRect(panel.adjusted(4, 4, -4, -4), 14, 14);
    return img;
}

QImage PadDisplay(const QRect& bounds)
{
    QImage img = NewImage(bounds.width(), bounds.height());
    QPainter p(&img);
    Antialiased(p);
    // Inset 1 px so the 2 px outline fits inside the picture.
    const QRectF face = Local(bounds).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(0x4a, 0x6c, 0xa6), 2));
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, QColor(0x03, 0x06, 0x0d));
    g.setColorAt(1, QColor(0x0b, 0x14, 0x26));
    p.setBrush(g);
    p.drawRoundedRect(face, 10, 10);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.drawLine(QPointF(face.left() + 12, face.bottom() - 2), QPointF(face.right() - 12, face.bottom() - 2));
    return img;
}

QImage PadKey(const QRect& bounds, const QString& text, const Body& body, bool pressed)
{
    QImage img = NewImage(bounds.width(), bounds.height());
    QPainter p(&img);
    const QRectF face = DrawBody(p, Local(bounds), 12, body, pressed);
    // Single characters are the digit keys and get a font half the face height. Longer text such
    // as "Enter" gets 38%, so it fits the same key shape.
    const bool digit = text.size() == 1;
    DrawFittedText(p, face, text, digit ? int(face.height() * 0.5) : int(face.height() * 0.38), true,
                   pressed ? palette::Glyph.darker(120) : palette::Glyph);
    return img;
}

QImage MenuButton(const QRect& bounds, const QString& text, const Body& body,
                  void (*glyph)(QPainter&, const QRectF&, const QColor&))
{
    QImage img = NewImage(bounds.width(), bounds.height());
    QPainter p(&img);
    const QRectF face = DrawBody(p, Local(bounds), 12, body, false);
    // The icon is a square 72% of the face height, placed 10 px from the face's left edge and
    // centred vertically.
    const qreal icon = face.height() * 0.72;
    const QRectF iconBox(face.left() + 10, face.center().y() - icon / 2, icon, icon);
    glyph(p, iconBox, palette::Glyph);
    // The text starts 10 px right of the icon and stops 6 px before the face's right edge, aligned
    // left.
    DrawFittedText(p, QRectF(iconBox.right() + 10, face.top(), face.right() - iconBox.right() - 16, face.height()),
                   text, int(face.height() * 0.36), true, palette::Glyph, Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

// ---- program folder ------------------------------------------------------------------------

QImage NothingFound()
{
    // A fixed 800x600 picture. Like the background it is opaque and is dithered after the painter
    // ends.
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    Antialiased(p);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, palette::BackTop);
    g.setColorAt(1, palette::BackBottom);
    p.fillRect(img.rect(), g);
    const QColor ink(0x6c, 0x7c, 0xa0);
    DrawPictureIcon(p, QRectF(320, 150, 160, 124), ink);
    DrawFittedText(p, QRectF(40, 310, 720, 60), "Nothing to show", 44, true, palette::Text);
    DrawFittedText(p, QRectF(40, 372, 720, 40), "No game pictures or videos were found.", 22, false,
                   palette::Muted);
    DrawFittedText(p, QRectF(40, 410, 720, 40), "Touch the screen to return.", 22, false, palette::Muted);
    p.end();
    Dither(img);
    return img;
}

QImage TestImage(int n)
{
    QImage img(320, 240, QImage::Format_RGB32);
    QPainter p(&img);
    Antialiased(p);
    // Picture 1 is blue with circles, and any other number is orange with slanted stripes.
    const bool first = n == 1;
    QLinearGradient g(0, 0, 320, 240);
    g.setColorAt(0, first ? QColor(0x2f, 0x8c, 0xff) : QColor(0xff, 0xb2, 0x2e));
    g.setColorAt(1, first ? QColor(0x12, 0x2a, 0x6b) : QColor(0xc2, 0x3b, 0x16));
    p.fillRect(img.rect(), g);
    // Different shapes on each, so every step of a transition can be told apart.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    if (first) {
        // Four circles rising to the right, each 70 px further right, 40 px higher and 6 px larger
        // in radius than the one before.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(60 + i * 70, 200 - i * 40), 34 + i * 6, 34 + i * 6);
    } else {
        // Stripes start every 60 px along the top edge. Each is 28 px wide and leans 240 px to the
        // left over the picture's height.
        for (int i = -2; i < 8; ++i) {
            QPolygonF stripe{QPointF(i * 60, 0), QPointF(i * 60 + 28, 0), QPointF(i * 60 - 212, 240),
                             QPointF(i * 60 - 240, 240)};
            p.drawPolygon(stripe);
        }
    }
    // A darker disc behind the number keeps the white digits readable on both colourings.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QPointF(160, 106), 66, 66);
    DrawFittedText(p, QRectF(94, 40, 132, 132), QString::number(n), 92, true, Qt::white);
    DrawFittedText(p, QRectF(0, 188, 320, 36), QString("Test picture %1").arg(n), 22, true, Qt::white);
    return img;
}

// ---- preview -------------------------------------------------------------------------------

QImage SampleGame(const QSize& size, int n, const QString& name)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    Antialiased(p);
    // The colours depend on n: the first hue is n*47+200 and the second 50 degrees further, both
    // modulo 360, with the second more saturated and darker. For n 3 the hues are 341 and 31.
    const QColor a = QColor::fromHsv((n * 47 + 200) % 360, 170, 230);
    const QColor b = QColor::fromHsv((n * 47 + 250) % 360, 200, 90);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    const qreal w = size.width(), h = size.height();
    // n modulo 3 picks the shape, so neighbouring slots differ: 0 gives a circle, 1 a triangle and
    // 2 a rounded square.
    switch (n % 3) {
    case 0: p.drawEllipse(QPointF(w * 0.7, h * 0.4), h * 0.3, h * 0.3); break;
    case 1: p.drawPolygon(QPolygonF{QPointF(w * 0.2, h * 0.8), QPointF(w * 0.5, h * 0.2), QPointF(w * 0.8, h * 0.8)}); break;
    default: p.drawRoundedRect(QRectF(w * 0.25, h * 0.25, w * 0.5, h * 0.5), 10, 10); break;
    }
    DrawFittedText(p, QRectF(8, h * 0.62, w - 16, h * 0.3), name.toUpper(), int(h * 0.14), true,
                   QColor(255, 255, 255, 230));
    return img;
}

QImage Preview(const PictureList& pics, const QString& skin, const SkinLayout& s)
{
    QImage img(s.size, QImage::Format_RGB32);
    QPainter p(&img);
    Antialiased(p);
    // Builds the screen from pictures already in pics. Find gives an empty image for any path not
    // drawn yet, so this has to run after all of them.
    p.drawImage(0, 0, Find(pics, skin + "/Background.png"));
    p.drawImage(0, 0, Find(pics, skin + "/Overlay.png"));
    // Draws each text on one line, vertically centred, in the skin's font spec for that kind of
    // label.
    auto label = [&](const QRect& r, const QString& text, const FontSpec& f, Qt::Alignment align) {
        p.setFont(SkinFont(f.pixelSize, f.bold));
        p.setPen(f.color);
        p.drawText(r, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    };
    // The preview shows page 1, so the backward button is left out and the page picture is
    // "1.png".
    label(s.pageLabel, "Page 1 of 2", s.pageNo, Qt::AlignLeft);
    p.drawImage(s.forward.topLeft(), Find(pics, skin + "/Forward.png"));
    p.drawImage(s.powerOff.topLeft(), Find(pics, skin + "/PowerOff.png"));
    p.drawImage(s.pageImage.topLeft(), Find(pics, skin + "/1.png"));
    label(s.mp3InfoLabel, "1987 - Arcade Nights : The Pixels - Night Drive", s.mp3, Qt::AlignHCenter);
    p.drawImage(s.nextMp3.topLeft(), Find(pics, skin + "/NextMp3.png"));
    static const char* const kConfigs[] = {"Arcade", "Racing", "Puzzle", "Classics", "Sports",
                                           "Shooters", "Pinball", "Music", "Party", "Retro"};
    for (int c = 0; c < s.configImage.size(); ++c) {
        // The first config is shown active and all others inactive. Their pictures are numbered
        // from 1.
        const QString pic = QString("%1/ConfigImages/%2/%3.png").arg(skin, c == 0 ? "active" : "inactive").arg(c + 1);
        p.drawImage(s.configImage[c].topLeft(), Find(pics, pic));
        // The first ten configs get sample names, and later ones get "Config n".
        label(s.configLabel[c], c < 10 ? kConfigs[c] : QString("Config %1").arg(c + 1), s.config,
              Qt::AlignHCenter);
    }
    static const char* const kGames[] = {"Star Racer", "Block Drop", "Neon Pinball", "Space Rocks",
                                         "Maze Chase", "Road Rally", "Cave Diver", "Snow Board",
                                         "Sky Patrol", "Tank Duel"};
    const QImage& dummy = Find(pics, skin + "/Dummy.png");
    for (int i = 0; i < s.image.size(); ++i) {
        // The first ten slots get generated game art at exactly the slot size. Later slots show
        // Dummy.png scaled into the slot, with an empty label.
        const bool game = i < 10;
        const QString name = game ? kGames[i] : QString();
        if (game)
            p.drawImage(s.image[i], SampleGame(s.image[i].size(), i, name));
        else
            p.drawImage(QRectF(s.image[i]), dummy);
        label(s.label[i], name, s.display, Qt::AlignHCenter);
    }
    return img;
}

} // namespace

void DrawSkinPictures(PictureList& out, const QString& skinPath, const SkinLayout& s,
                      const PadLayout& pad, const MenuLayout& menu)
{
    // Every path is relative, built from the skin folder plus "/".
    const QString root = skinPath + "/";
    Add(out, root + "Background.png", Background(s));
    Add(out, root + "Overlay.png", Overlay(s));
    // The loop draws each button's normal picture and then its pressed one, whose name has "Down"
    // before ".png".
    for (bool down : {false, true}) {
        const QString d = down ? "Down" : "";
        Add(out, root + "Backward" + d + ".png", PageButton(s.backward, false, down));
        Add(out, root + "Forward" + d + ".png", PageButton(s.forward, true, down));
        Add(out, root + "PowerOff" + d + ".png", RoundButton(s.powerOff, kPower, down, PowerGlyph));
        // The press picture's designed name is spelled "NextMP3Down".
        Add(out, root + (down ? "NextMP3Down.png" : "NextMp3.png"),
            RoundButton(s.nextMp3, kButton, down, DrawNextSong));
        // A layout with no config-return button still gets 56x56 pictures for it.
        const QRect back = s.configBackward.isEmpty() ? QRect(0, 0, 56, 56) : s.configBackward;
        Add(out, root + "ConfigBackward" + d + ".png", RoundButton(back, kButton, down, DrawReturnArrow));
    }
    // One picture per page number from 1 to 99, all the size of the page picture's slot.
    for (int page = 1; page <= kPageNumberPictures; ++page)
        Add(out, root + QString::number(page) + ".png", PageNumber(s.pageImage, page));
    for (int c = 0; c < s.configImage.size(); ++c) {
        // Config pictures are numbered from 1 and drawn in both states at their config button's
        // size.
        Add(out, root + QString("ConfigImages/active/%1.png").arg(c + 1), ConfigButton(s.configImage[c], c + 1, true));
        Add(out, root + QString("ConfigImages/inactive/%1.png").arg(c + 1), ConfigButton(s.configImage[c], c + 1, false));
    }
    Add(out, root + "Dummy.png", Dummy());

    const QString pin = root + "PincodeImages/";
    QPainterPath padInside;
    Add(out, pin + "Background.png", KeyedPanel(pad.background, padInside));
    Add(out, pin + "Display.png", PadDisplay(pad.display));
    for (bool down : {false, true}) {
        const QString d = down ? "Down" : "";
        for (int k = 0; k <= 9; ++k)
            Add(out, pin + QString::number(k) + d + ".png", PadKey(pad.key[k], QString::number(k), kButton, down));
        Add(out, pin + "Enter" + d + ".png", PadKey(pad.enter, "Enter", kAccent, down));
    }

    const QString sd = root + "ShutdownImages/";
    QPainterPath menuInside;
    QImage menuBack = KeyedPanel(menu.background, menuInside);
    {
        // The menu's title sits above the first button.
        QPainter p(&menuBack);
        const int firstTop = menu.button[0].top();
        // The title is only drawn when the first button leaves at least 30 px above it. The title
        // box runs from y 6 down to 4 px above the button, and the divider sits 6 px above it.
        if (firstTop >= 30) {
            DrawFittedText(p, QRectF(8, 6, menu.background.width() - 16, firstTop - 10), "Power", 18, true,
                           palette::Text);
            p.setPen(QPen(palette::WellEdge, 1));
            p.drawLine(QPointF(16, firstTop - 6), QPointF(menu.background.width() - 16, firstTop - 6));
        }
    }
    Add(out, sd + "Background.png", menuBack);
    // Buttons are matched to layout slots by index, in the order Quit, Shutdown, Reboot, Standby,
    // Hibernate.
    Add(out, sd + "Quit.png", MenuButton(menu.button[0], "Quit", kButton, DrawExit));
    Add(out, sd + "Shutdown.png", MenuButton(menu.button[1], "Shut down", kPower, PowerGlyph));
    Add(out, sd + "Reboot.png", MenuButton(menu.button[2], "Restart", kButton, DrawRestart));
    Add(out, sd + "Standby.png", MenuButton(menu.button[3], "Standby", kDim, DrawMoon));
    Add(out, sd + "Hibernate.png", MenuButton(menu.button[4], "Hibernate", kDim, DrawSnowflake));

    // Preview goes last because it reads the pictures already in out. It runs fully before Add
    // appends, so the references Find returned are not invalidated by the append.
    Add(out, root + "Preview.png", Preview(out, skinPath, s));
}

void DrawProgramFolderPictures(PictureList& out)
{
    // Program-folder pictures have no skin prefix.
    Add(out, "NothingFound.png", NothingFound());
    Add(out, "TestImage1.png", TestImage(1));
    Add(out, "TestImage2.png", TestImage(2));
}

PictureList Assembled(const PictureList& pics, const QString& skinPath, const PadLayout& pad,
                      const MenuLayout& menu)
{
    const QString pin = skinPath + "/PincodeImages/", sd = skinPath + "/ShutdownImages/";
    // The window's colour key shows as a dark desktop, as on the screen.
    auto keyed = [](QImage img) {
        // After conversion to ARGB32, every pixel exactly equal to the key colour becomes dark
        // grey. Pixels that only come close to the key are left as they are.
        img = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == palette::Key)
                    img.setPixelColor(x, y, QColor(0x30, 0x30, 0x30));
        return img;
    };
    auto centred = [](QPainter& p, const QRect& r, const QImage& img) {
        // Centres the picture in r using integer division, so an odd leftover puts the extra pixel
        // on the right or bottom. For example, an 80 px picture in an 81 px slot gets offset 0.
        p.drawImage(r.left() + (r.width() - img.width()) / 2, r.top() + (r.height() - img.height()) / 2, img);
    };
    QImage padImg = keyed(Find(pics, pin + "Background.png"));
    {
        QPainter p(&padImg);
        centred(p, pad.display, Find(pics, pin + "Display.png"));
        // The entered PIN is shown as four asterisks, in a 32 px Courier font, over the display
        // picture.
        QFont f("Courier");
        f.setPixelSize(32);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(pad.display, Qt::AlignCenter, "****");
        for (int k = 0; k <= 9; ++k)
            centred(p, pad.key[k], Find(pics, pin + QString::number(k) + (k == 5 ? "Down" : "") + ".png"));
        centred(p, pad.enter, Find(pics, pin + "Enter.png"));
    }
    QImage menuImg = keyed(Find(pics, sd + "Background.png"));
    {
        QPainter p(&menuImg);
        const char* const names[] = {"Quit", "Shutdown", "Reboot", "Standby", "Hibernate"};
        for (int i = 0; i < 5; ++i)
            centred(p, menu.button[i], Find(pics, sd + names[i] + ".png"));
    }
    // The two results are named by caption, not by a file path.
    return {{"assembled: PIN pad", padImg}, {"assembled: shutdown menu", menuImg}};
}

QImage ContactSheet(const PictureList& pictures)
{
    // Cells are 200 px square with a 30 px caption strip below, eight to a row, and thumbnails are
    // at most 176 px.
    constexpr int kCell = 200, kThumb = 176, kCaption = 30, kColumns = 8;
    std::vector<const std::pair<QString, QImage>*> shown;
    for (const auto& entry : pictures) {
        // Pages beyond 12 look like the first twelve.
        bool ok = false;
        // Reads the file name without its extension as a number. "Skins/Default/37.png" gives 37
        // and is skipped, while names like "5Down" fail toInt and are kept.
        const int page = entry.first.section('/', -1).section('.', 0, 0).toInt(&ok);
        // Numbered files under PincodeImages and ConfigImages are kept whatever their number.
        if (ok && page > 12 && !entry.first.contains("Pincode") && !entry.first.contains("ConfigImages"))
            continue;
        shown.push_back(&entry);
    }
    // Rounds up, so 17 pictures take 3 rows.
    const int rows = int(shown.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * (kCell + kCaption), QImage::Format_RGB32);
    QPainter p(&sheet);
    Antialiased(p);
    // A 10 px checkerboard of two greys, alternating by the parity of (x+y)/10, shows through
    // transparent parts.
    for (int y = 0; y < sheet.height(); y += 10)
        for (int x = 0; x < sheet.width(); x += 10)
            p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(0x9a, 0x9a, 0x9a) : QColor(0xc8, 0xc8, 0xc8));
    for (size_t i = 0; i < shown.size(); ++i) {
        const int cx = int(i % kColumns) * kCell, cy = int(i / kColumns) * (kCell + kCaption);
        const QImage& img = shown[i]->second;
        const QSize fit = img.size().scaled(kThumb, kThumb, Qt::KeepAspectRatio);
        // Pictures that fit within 176 px are drawn at their own size. Larger ones are scaled down
        // to fit while keeping their shape, so 800x600 becomes 176x132.
        const QSize size = img.width() <= kThumb && img.height() <= kThumb ? img.size() : fit;
        // The thumbnail is centred in its 200 px cell.
        p.drawImage(QRect(cx + (kCell - size.width()) / 2, cy + (kCell - size.height()) / 2, size.width(),
                          size.height()),
                    img);
        p.fillRect(QRect(cx, cy + kCell, kCell, kCaption), Qt::white);
        // The caption is the last two path parts, such as "active/3.png", so same-named files in
        // different folders can be told apart.
        DrawFittedText(p, QRectF(cx + 2, cy + kCell, kCell - 4, kCaption),
                       shown[i]->first.section('/', -2), 12, false, Qt::black);
    }
    return sheet;
}

} // namespace skingen
