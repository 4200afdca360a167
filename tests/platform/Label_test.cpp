// The text control, the 96-DPI font sizes and the stored colour numbers it is drawn with.
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/Label.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

TEST(Colors, BgrTable)
{
    struct Case {
        int bgr;
        QColor color;
    };
    const Case cases[] = {
        { 0x000000FF, QColor(255, 0, 0) },
        { 0x0000FF00, QColor(0, 255, 0) },
        { 0x00FF0000, QColor(0, 0, 255) },
        { 0x00804020, QColor(0x20, 0x40, 0x80) },
        { 0x00FFFFFF, Qt::white },
        { 0, Qt::black },
    };
    for (const Case& c : cases) {
        // Each case is checked both ways, so the conversion must round-trip.
        EXPECT_EQ(ColorToQColor(c.bgr), c.color) << std::hex << c.bgr;
        EXPECT_EQ(QColorToColor(c.color), c.bgr) << std::hex << c.bgr;
    }
    // The top byte 0x7F is ignored when reading a colour.
    EXPECT_EQ(ColorToQColor(0x7F0000FF), QColor(255, 0, 0)); // the top byte is no colour
    // A colour given as HSV still converts by its RGB value, pure red.
    EXPECT_EQ(QColorToColor(QColor::fromHsv(0, 255, 255)), 0x000000FF);
}

TEST(Fonts, PointsAt96Dpi)
{
    // Pixels are points times 96/72, rounded to the nearest, so 8 points give 10.67, that is 11,
    // and 19 points give 25.33, that is 25.
    const std::pair<int, int> cases[]
        = { { 8, 11 }, { 10, 13 }, { 14, 19 }, { 15, 20 }, { 19, 25 }, { 22, 29 }, { 36, 48 } };
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(PixelsFromPoints(points), pixels) << points;
        EXPECT_EQ(FontFromPoints("DejaVu Sans", points).pixelSize(), pixels) << points;
    }
    // FontPoints recovers every size from 1 to 200 from the pixel size, so rounding never lands
    // two sizes on one pixel count.
    for (int points = 1; points <= 200; ++points)
        EXPECT_EQ(FontPoints(FontFromPoints("DejaVu Sans", points)), points);

    // The flags after the size are bold, italic, underline and strike-out, as the checks below
    // show.
    const QFont font = FontFromPoints("DejaVu Serif", 12, true, false, true, true);
    EXPECT_EQ(font.family(), "DejaVu Serif");
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    // A size of 0 falls back to 8 points, which is 11 pixels.
    EXPECT_EQ(FontFromPoints("DejaVu Sans", 0).pixelSize(), 11); // no size: the default 8 points

    QFont scaled = font;
    SetFontPoints(scaled, 19);
    // SetFontPoints changes only the size; the bold flag stays.
    EXPECT_EQ(scaled.pixelSize(), 25);
    EXPECT_TRUE(scaled.bold());
}

namespace {

// A green parent with black text and a 15-point font, holding a label filled white over its whole
// area.
struct Stage {
    QWidget parent;
    TLabel* label;

    Stage()
    {
        parent.resize(200, 60);
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, Qt::green);
        p.setColor(QPalette::WindowText, Qt::black);
        parent.setPalette(p);
        parent.setAutoFillBackground(true);
        parent.setFont(FontFromPoints("DejaVu Sans", 15));
        label = new TLabel(&parent);
        label->setGeometry(0, 0, 200, 60);
        label->SetColor(Qt::white);
        parent.show();
    }

    QImage Grab() { return parent.grab().toImage(); }

    // The bounding box of the pixels of one colour.
    QRect Ink(const QColor& color)
    {
        const QImage image = Grab();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

} // namespace

TEST(Label, AlignmentAndLayoutTable)
{
    struct Case {
        TAlignment alignment;
        TTextLayout layout;
        // centerX and centerY say where the ink sits on that axis.
        int centerX; // -1 left edge, 1 right edge, 0 middle
        int centerY;
    };
    const Case cases[] = {
        { taLeftJustify, tlTop, -1, -1 },
        { taRightJustify, tlCenter, 1, 0 },
        { taCenter, tlCenter, 0, 0 },
        { taCenter, tlBottom, 0, 1 },
        { taLeftJustify, tlBottom, -1, 1 },
    };
    for (const Case& c : cases) {
        Stage stage;
        stage.label->SetCaption("MMM");
        stage.label->SetAlignment(c.alignment);
        stage.label->SetLayout(c.layout);
        const QRect ink = stage.Ink(Qt::black);
        ASSERT_FALSE(ink.isEmpty());
        // Ink starting within the first fifth is -1, and ink reaching into the last fifth is 1. A
        // middle within 3 pixels of the centre is 0, and anything else is 99, which no case
        // expects. Across 200 pixels the fifths end at 40 and start at 160.
        const auto where = [](int low, int high, int size) {
            if (low < size / 5)
                return -1;
            if (high > size - size / 5)
                return 1;
            return std::abs((low + high) / 2 - size / 2) <= 3 ? 0 : 99;
        };
        EXPECT_EQ(where(ink.left(), ink.right(), 200), c.centerX) << c.alignment << c.layout;
        EXPECT_EQ(where(ink.top(), ink.bottom(), 60), c.centerY) << c.alignment << c.layout;
    }
}

TEST(Label, BackgroundColourAndTransparency)
{
    Stage stage;
    stage.label->SetCaption("x");
    // (190, 50) lies outside the text, so it shows the label's own white fill, and green once the
    // label is transparent.
    EXPECT_EQ(stage.Grab().pixelColor(190, 50), QColor(Qt::white));
    stage.label->SetTransparent(true);
    EXPECT_EQ(stage.Grab().pixelColor(190, 50), QColor(Qt::green));
}

TEST(Label, FontAndColourComeFromTheParentUntilSet)
{
    Stage stage;
    stage.label->SetCaption("MMM");
    const QRect parentFont = stage.Ink(Qt::black);
    // The parent's 15 points give 20 pixels.
    EXPECT_EQ(stage.label->font().pixelSize(), 20);

    QPalette p = stage.parent.palette();
    // 0x0000FF is red in the stored order, and the label's text follows the parent's palette.
    p.setColor(QPalette::WindowText, ColorToQColor(0x0000FF));
    stage.parent.setPalette(p);
    EXPECT_FALSE(stage.Ink(Qt::red).isEmpty());

    // 0xFF0000 is blue; the colour and font set on the label override the parent's.
    stage.label->SetFontColor(ColorToQColor(0xFF0000));
    stage.label->setFont(FontFromPoints("DejaVu Sans", 30));
    const QRect ownFont = stage.Ink(Qt::blue);
    EXPECT_TRUE(stage.Ink(Qt::red).isEmpty());
    // The label's own 30-point font must draw clearly taller ink than the 15-point font it
    // inherited.
    EXPECT_GT(ownFont.height(), parentFont.height() * 3 / 2);
}

TEST(Label, AccelCharsAndDisabledLook)
{
    Stage stage;
    stage.label->SetCaption("A&B");
    stage.label->SetShowAccelChar(false);
    const QImage literal = stage.Grab();
    stage.label->SetCaption("A&&B");
    stage.label->SetShowAccelChar(true);
    // With accel characters off, "A&B" is drawn as is; with them on, "A&&B" draws the same single
    // "&".
    EXPECT_EQ(stage.Grab(), literal); // "&&" shows one "&"
    stage.label->SetCaption("A&B");
    EXPECT_NE(stage.Grab(), literal); // "&B" underlines B

    stage.label->setEnabled(false);
    // A disabled label draws its text in grey, not in its black.
    EXPECT_TRUE(stage.Ink(Qt::black).isEmpty());
    EXPECT_FALSE(stage.Ink(QColor(0xA0, 0xA0, 0xA0)).isEmpty());
}

TEST(Label, ClicksAndDisabledPassOn)
{
    struct Parent : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } parent;
    parent.resize(100, 100);
    auto* label = new TLabel(&parent);
    label->setGeometry(10, 10, 50, 20);
    label->SetTag(7);
    parent.show();
    QSignalSpy clicked(label, &TLabel::Clicked);

    // Only the left-button click counts. The right click, and the press released at x 80, outside
    // the label's 50-pixel width, do not.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(80, 5));
    EXPECT_EQ(clicked.count(), 1);
    // While enabled, the label takes the presses and the parent sees none.
    EXPECT_EQ(parent.presses, 0);

    label->setEnabled(false);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1);
    // Disabled, the label emits nothing and the press reaches the parent.
    EXPECT_EQ(parent.presses, 1);
    EXPECT_EQ(label->Tag(), 7);
}
