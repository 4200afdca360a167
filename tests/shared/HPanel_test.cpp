// The two-colour bevel panel, pixel by pixel: bevel rings with their corners, border rings, fill,
// caption placement, and repainting only on a changed colour.
#include "shared/HPanel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using HPanel::THPanel;
using namespace platform;

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0), kGrey(128, 128, 128);

// grab() renders the widget without it being shown; the conversion gives the same format Expected
// builds, so pixels compare one to one.
QImage Shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The expected picture: ring d (0 at the edge) of a w x h panel; on each ring the right column
// and the bottom row (with the top-right and bottom-left corners) take the bottom colour, the
// rest of the left column and the top row the top colour.
struct Ring {
    QColor top, bottom;
};
QImage Expected(int w, int h, const std::vector<Ring>& rings, const QColor& fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // d is the distance to the nearest edge. For example, in a 100 x 50 panel pixel (99,0)
            // has d = 0 and x == w - 1, so it takes the bottom colour: the top-right corner
            // belongs to the shadow side.
            const int d = std::min({x, y, w - 1 - x, h - 1 - y});
            QColor c = fill;
            // Pixels deeper than the last ring keep the fill colour, so an empty ring list expects
            // a plain filled panel.
            if (d < static_cast<int>(rings.size())) {
                const bool bottomEdge = x == w - 1 - d || y == h - 1 - d;
                c = bottomEdge ? rings[d].bottom : rings[d].top;
            }
            img.setPixelColor(x, y, c);
        }
    return img;
}

// The first differing pixel, for a readable failure.
std::string Diff(const QImage& a, const QImage& b)
{
    // An empty string means the images match, which is why every test compares the result with "".
    if (a.size() != b.size())
        return "sizes differ";
    // Scanning row by row reports the first difference in reading order, with the shot's colour
    // first and the expected colour second.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1,%2): %3 instead of %4")
                    .arg(x).arg(y).arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name()).toStdString();
    return "";
}

// Counts paint events, so a test can tell whether a setter repainted and when.
class CountingPanel : public THPanel {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        THPanel::paintEvent(e);
    }
};

} // namespace

TEST(THPanel, Defaults)
{
    THPanel p;
    EXPECT_EQ(p.LightColor(), clBtnHighlight);
    EXPECT_EQ(p.ShadowColor(), clBtnShadow);
    EXPECT_EQ(p.BevelOuter(), TBevelCut::bvRaised);
    EXPECT_EQ(p.BevelInner(), TBevelCut::bvNone);
    EXPECT_EQ(p.BevelWidth(), 1);
    EXPECT_EQ(p.BorderWidth(), 0);
    EXPECT_EQ(p.Alignment(), TAlignment::taCenter);
    EXPECT_TRUE(p.Caption().isEmpty());
}

// With light and shadow both red, a bevel width of 5 gives five solid red rings around the grey
// fill.
TEST(THPanel, SolidFrameOfTheBevelWidth)
{
    THPanel p;
    p.resize(100, 50);
    p.SetLightColor(clRed);
    p.SetShadowColor(clRed);
    p.SetColor(QColorToColor(kGrey));
    p.SetBevelWidth(5);
    EXPECT_EQ(Diff(Shot(p), Expected(100, 50, std::vector<Ring>(5, {kRed, kRed}), kGrey)), "");
    // With the outer bevel set to bvNone, no frame is drawn, only the fill.
    p.SetBevelOuter(TBevelCut::bvNone);
    EXPECT_EQ(Diff(Shot(p), Expected(100, 50, {}, kGrey)), "");
    p.SetBevelOuter(TBevelCut::bvRaised);
    // A raised bevel of width 0 also leaves only the fill.
    p.SetBevelWidth(0); // a frame thickness of 0
    EXPECT_EQ(Diff(Shot(p), Expected(100, 50, {}, kGrey)), "");
}

// From the edge inwards: two outer bevel rings, two border rings in the panel colour (black here),
// two inner bevel rings, then the fill. Raised puts light on the top and left and shadow on the
// bottom and right; lowered swaps them.
TEST(THPanel, RaisedAndLoweredWithBorderAndInnerBevel)
{
    THPanel p;
    p.resize(40, 30);
    p.SetLightColor(QColorToColor(kRed));
    p.SetShadowColor(QColorToColor(kBlue));
    p.SetColor(clBlack);
    p.SetBevelWidth(2);
    p.SetBorderWidth(2);
    p.SetBevelInner(TBevelCut::bvLowered);
    const Ring raised{kRed, kBlue}, lowered{kBlue, kRed}, border{kBlack, kBlack};
    EXPECT_EQ(Diff(Shot(p), Expected(40, 30, {raised, raised, border, border, lowered, lowered}, kBlack)), "");

    // Spelled out for the outer ring of a raised bevel: the corners.
    const QImage shot = Shot(p);
    // Only the top-left corner takes the light colour; the top-right and bottom-left corners go to
    // the shadow side, like the bottom-right one.
    EXPECT_EQ(shot.pixelColor(0, 0), kRed);
    EXPECT_EQ(shot.pixelColor(39, 0), kBlue);
    EXPECT_EQ(shot.pixelColor(0, 29), kBlue);
    EXPECT_EQ(shot.pixelColor(39, 29), kBlue);

    p.SetBevelOuter(TBevelCut::bvLowered);
    p.SetBevelInner(TBevelCut::bvSpace); // drawn like raised
    EXPECT_EQ(Diff(Shot(p), Expected(40, 30, {lowered, lowered, border, border, raised, raised}, kBlack)), "");
    EXPECT_EQ(Shot(p).pixelColor(0, 0), kBlue);
    EXPECT_EQ(Shot(p).pixelColor(39, 0), kRed);
}

// Only one line of text is drawn. Every non-black pixel inside the frame must fall within the font
// height, centred between y = 3 and y = 57.
TEST(THPanel, CaptionIsOneLineHighCentredVerticallyInsideTheFrames)
{
    THPanel p;
    p.resize(120, 60);
    p.SetLightColor(QColorToColor(kRed));
    p.SetShadowColor(QColorToColor(kRed));
    p.SetBevelWidth(3);
    p.SetColor(clBlack);
    p.SetFontColor(QColorToColor(kGreen));
    QFont f = p.font();
    f.setPixelSize(16);
    p.setFont(f);
    p.SetCaption("W\nsecond line");
    const int h = QFontMetrics(f).height();
    // Truncating centre of the inner height: for example, with h = 19 this gives (60 - 19) / 2 =
    // 20.
    const int top = (3 + 57 - h) / 2;

    for (TAlignment a : {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify}) {
        p.SetAlignment(a);
        const QImage shot = Shot(p);
        int minX = 1000, maxX = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Pixels within 3 of any edge are frame and must stay red: the caption never
                // paints over it.
                const bool frame = std::min({x, y, 119 - x, 59 - y}) < 3;
                if (frame) {
                    ASSERT_EQ(c, kRed) << x << "," << y;
                } else if (c != kBlack) {
                    ASSERT_TRUE(y >= top && y < top + h) << "text outside its line at " << x << "," << y;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        ASSERT_GE(maxX, 0) << "no caption drawn";
        const int width = QFontMetrics(f).horizontalAdvance("W");
        if (a == TAlignment::taLeftJustify) {
            // The left-aligned caption starts within 2 pixels of the inner left edge at x = 3.
            EXPECT_LE(minX, 3 + 2);
        } else if (a == TAlignment::taRightJustify) {
            // The right-aligned caption ends within 2 pixels of the inner right edge at x = 116.
            EXPECT_GE(maxX, 116 - 2);
        } else {
            // The centred caption's drawn extent sits about the panel's middle, 59.5, with a
            // tolerance that grows with the width of "W", the first line.
            EXPECT_NEAR((minX + maxX) / 2.0, 59.5, 2.0 + width / 4.0);
        }
    }
}

TEST(THPanel, OnlyAChangedColourRepaints)
{
    CountingPanel p;
    p.resize(30, 20);
    // Showing the panel and processing events lets the first paints finish, so before is a settled
    // baseline.
    p.show();
    QApplication::processEvents();
    const int before = p.paints;
    // Setting the current colour again does not paint.
    p.SetLightColor(p.LightColor());
    p.SetShadowColor(p.ShadowColor());
    EXPECT_EQ(p.paints, before);
    p.SetLightColor(clRed);
    // The count rises before any events are processed, so a changed colour paints at once rather
    // than being queued.
    EXPECT_EQ(p.paints, before + 1) << "a changed colour repaints at once";
    p.SetShadowColor(clRed);
    EXPECT_EQ(p.paints, before + 2);
    p.SetShadowColor(clRed);
    // Processing events after a repeated unchanged colour shows that no paint was queued either.
    QApplication::processEvents();
    EXPECT_EQ(p.paints, before + 2);
}
