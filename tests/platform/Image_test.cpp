// The picture control: formats by extension and their errors, placement, transparency, animated
// GIFs and touches, checked on rendered pixels.
#include "platform/Image.h"
#include "support/Colours.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using platform::EFOpenError;
using platform::EInvalidGraphic;
using platform::TImage;
using platform::TPicture;
using testsupport::TestFolder;

namespace {

// Pure colours keep the rendered samples far apart, so the tolerance in Near cannot mistake one
// for another.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kMagenta(255, 0, 255);

// Encodes through QImageWriter into memory; an unsupported format throws, so a case cannot pass
// with empty bytes.
QByteArray Encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw std::runtime_error("cannot encode " + std::string(format));
    return bytes;
}

// RGB32 has no alpha, so the fill is fully opaque unless another format is given.
QImage Solid(int w, int h, const QColor& color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(color);
    return image;
}

// Left half one colour, right half another.
QImage Halves(
    int w, int h, const QColor& left, const QColor& right, QImage::Format format = QImage::Format_RGB32)
{
    QImage image = Solid(w, h, right, format);
    QPainter p(&image);
    // Source mode writes the left colour as it is, so a transparent left half replaces the fill
    // instead of letting it show through.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, w / 2, h, left);
    return image;
}

// A GIF built by hand (Qt writes none): palette red, blue, green, black; each frame one palette
// index over the whole picture, with its delay in centiseconds and a transparent index or -1.
struct GifFrame {
    int index;
    int delay;
    int transparent;
};

// Writes the header, the screen size, a 4-colour global palette and an optional loop block. Then,
// for each frame, it writes a graphic control block and a full-size image of one index, followed
// by the trailer.
QByteArray MakeGif(int w, int h, const std::vector<GifFrame>& frames, bool loopForever = true)
{
    QByteArray g("GIF89a");
    auto word = [&](int v) {
        g.append(char(v & 0xFF));
        g.append(char((v >> 8) & 0xFF));
    };
    word(w);
    word(h);
    g.append(char(0x81)); // global palette of 4 entries
    g.append('\0');
    // Background colour index and aspect ratio, both zero.
    g.append('\0');
    const unsigned char palette[12] = { 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0 };
    g.append(reinterpret_cast<const char*>(palette), 12);
    if (loopForever) {
        g.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        word(0);
        g.append('\0');
    }
    for (const GifFrame& f : frames) {
        // Graphic control extension: a flag that turns on transparency only when an index is
        // given, the delay, the transparent index, then the block terminator.
        g.append("\x21\xF9\x04", 3);
        g.append(char(f.transparent >= 0 ? 1 : 0));
        word(f.delay);
        g.append(char(f.transparent >= 0 ? f.transparent : 0));
        g.append('\0');
        // Image descriptor at (0, 0) covering the whole picture, with no local palette.
        g.append(',');
        word(0);
        word(0);
        word(w);
        word(h);
        g.append('\0');
        g.append(char(2)); // LZW minimum code size
        // 3-bit codes; a clear code before every second pixel keeps the code width fixed.
        QByteArray data;
        unsigned acc = 0;
        int bits = 0;
        // Packs 3-bit codes from the lowest bit up and flushes every completed byte, the bit order
        // GIF uses.
        auto put = [&](int code) {
            acc |= unsigned(code) << bits;
            bits += 3;
            while (bits >= 8) {
                data.append(char(acc & 0xFF));
                acc >>= 8;
                bits -= 8;
            }
        };
        for (int i = 0; i < w * h; ++i) {
            // With a minimum code size of 2, code 4 is the clear code and the pixel's palette
            // index is its own code.
            if (i % 2 == 0)
                put(4);
            put(f.index);
        }
        // Code 5 ends the image data; any leftover bits go out in one last partial byte.
        put(5);
        if (bits > 0)
            data.append(char(acc & 0xFF));
        // The data is cut into sub-blocks of at most 255 bytes, each led by its length, and a zero
        // length ends them.
        for (qsizetype i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            g.append(char(block.size()));
            g.append(block);
        }
        g.append('\0');
    }
    // The trailer byte ends the file.
    g.append(';');
    return g;
}

// A parent of a known colour with one picture control on it.
struct Stage {
    QWidget parent;
    TImage* image;

    // The control covers the whole parent, so any pixel it leaves unpainted shows the parent's
    // background colour.
    explicit Stage(QSize size = { 100, 100 }, const QColor& background = kGreen)
    {
        parent.resize(size);
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, background);
        parent.setPalette(p);
        parent.setAutoFillBackground(true);
        image = new TImage(&parent);
        image->setGeometry(0, 0, size.width(), size.height());
        parent.show();
    }

    // Renders the parent and the control together and reads the pixel from that image.
    QColor At(int x, int y) { return parent.grab().toImage().pixelColor(x, y); }
};

std::string Name(const QColor& c) { return c.name().toStdString(); }

// Scaled pictures blend neighbouring pixels a little more than the screen does.
bool Near(const QColor& a, const QColor& b) { return testsupport::Near(a, b, 12); }

} // namespace

TEST(Image, EveryFormatLoadsByItsExtension)
{
    TestFolder dir;
    const QImage blue = Solid(8, 6, kBlue);
    struct Case {
        QString file;
        QByteArray bytes;
        TPicture::Format format;
    };
    // Extensions match in any case, as d.JPEG and f.Gif show, and a one-frame GIF is not animated.
    const Case cases[] = {
        { "a.bmp", Encode(blue, "bmp"), TPicture::Format::Bitmap },
        { "b.ico", Encode(blue, "ico"), TPicture::Format::Icon },
        { "c.jpg", Encode(blue, "jpeg"), TPicture::Format::Jpeg },
        { "d.JPEG", Encode(blue, "jpeg"), TPicture::Format::Jpeg },
        { "e.png", Encode(blue, "png"), TPicture::Format::Png },
        { "f.Gif", MakeGif(8, 6, { { 1, 0, -1 } }), TPicture::Format::Gif },
    };
    for (const Case& c : cases) {
        // The stage is 20 x 20 around an 8 x 6 picture, so (3, 3) falls on the picture drawn at
        // the top left and (15, 15) falls outside it.
        Stage stage({ 20, 20 });
        stage.image->LoadFromFile(dir.write(c.file, c.bytes));
        const TPicture& picture = stage.image->Picture();
        EXPECT_EQ(picture.format(), c.format) << c.file.toStdString();
        EXPECT_EQ(picture.Width(), 8) << c.file.toStdString();
        EXPECT_EQ(picture.Height(), 6) << c.file.toStdString();
        EXPECT_FALSE(picture.Animated()) << c.file.toStdString();
        EXPECT_TRUE(Near(stage.At(3, 3), kBlue)) << c.file.toStdString() << " " << Name(stage.At(3, 3));
        EXPECT_TRUE(Near(stage.At(15, 15), kGreen)) << c.file.toStdString(); // not stretched
    }
}

TEST(Image, FileErrors)
{
    TestFolder dir;
    const QByteArray png = Encode(Solid(4, 4, kRed), "png");
    struct Case {
        QString file;
        QByteArray bytes;
        bool invalidGraphic; // else a file that cannot be opened
        QString message; // exact, when given
    };
    // An unknown extension is named in the message exactly as written, with "(.)" when the file
    // name has none; a dot in a folder name does not count. Files whose contents do not decode
    // throw the same EInvalidGraphic with some other message.
    const Case cases[] = {
        { "Forward.txt", png, true, "Unknown picture file extension (.txt)" },
        { "Forward", png, true, "Unknown picture file extension (.)" },
        { "Forward.TXT", png, true, "Unknown picture file extension (.TXT)" },
        { "my.pics/Forward", png, true, "Unknown picture file extension (.)" },
        { "damaged.png", "not a picture", true, {} },
        { "empty.gif", "", true, {} },
        { "png-named.jpg", png, true, {} }, // the extension decides the format
        { "drawing.wmf", "metafile", true, {} },
    };
    for (const Case& c : cases) {
        TImage image;
        const QString path = dir.write(c.file, c.bytes);
        try {
            image.LoadFromFile(path);
            // Reached only if LoadFromFile returned without throwing.
            ADD_FAILURE() << "no error for " << c.file.toStdString();
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(c.invalidGraphic) << c.file.toStdString();
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            } else {
                EXPECT_FALSE(e.message().startsWith("Unknown picture file extension")) << e.what();
            }
        }
    }
    TImage image;
    // A missing file throws EFOpenError instead, because it cannot be opened at all.
    EXPECT_THROW(image.LoadFromFile(dir.path("missing.png")), EFOpenError);
}

TEST(Image, FailedLoadKeepsThePictureAndLookupIgnoresCase)
{
    TestFolder dir;
    dir.write("Skin/Forward.PNG", Encode(Solid(10, 10, kRed), "png"));
    dir.write("Skin/Bad.png", "junk");
    Stage stage({ 10, 10 });
    // The lower-case path finds Skin/Forward.PNG, so lookup ignores case in both folder and file
    // names.
    stage.image->LoadFromFile(dir.path("skin/forward.png"));
    EXPECT_TRUE(Near(stage.At(5, 5), kRed));
    // The failed load leaves the red picture on show.
    EXPECT_THROW(stage.image->LoadFromFile(dir.path("Skin/Bad.png")), EInvalidGraphic);
    EXPECT_TRUE(Near(stage.At(5, 5), kRed));
    // Clear empties the picture, and the parent's green shows again.
    stage.image->Clear();
    EXPECT_TRUE(stage.image->Picture().Empty());
    EXPECT_TRUE(Near(stage.At(5, 5), kGreen));
}

TEST(Image, PlacementTable)
{
    struct Case {
        QSize picture;
        bool stretch, center, proportional;
        QRect dest; // in a 100 x 100 control
    };
    // Traces in the 100 x 100 control: centring 40 x 20 gives (100 - 40) / 2 = 30 and (100 - 20) /
    // 2 = 40. Proportional stretching scales by the smaller of 100 / 40 and 100 / 20, giving 100 x
    // 50, centred at y 25. Proportional alone only shrinks, so 200 x 50 becomes 100 x 25. A
    // centred 300 x 100 starts at (100 - 300) / 2 = -100 and overhangs both sides.
    const Case cases[] = {
        { { 40, 20 }, false, false, false, { 0, 0, 40, 20 } },
        { { 40, 20 }, false, true, false, { 30, 40, 40, 20 } },
        { { 40, 20 }, true, false, false, { 0, 0, 100, 100 } },
        { { 40, 20 }, true, false, true, { 0, 0, 100, 50 } },
        { { 40, 20 }, true, true, true, { 0, 25, 100, 50 } },
        { { 20, 40 }, true, true, true, { 25, 0, 50, 100 } },
        { { 40, 20 }, false, false, true, { 0, 0, 40, 20 } }, // small pictures do not grow
        { { 200, 50 }, false, false, true, { 0, 0, 100, 25 } }, // large ones shrink
        { { 300, 100 }, false, true, false, { -100, 0, 300, 100 } },
        { { 60, 180 }, false, true, true, { 33, 0, 33, 100 } }, // 33.3 cut to 33, centred by (100-33)/2
    };
    TestFolder dir;
    for (const Case& c : cases) {
        TImage image;
        image.resize(100, 100);
        // The same file name is rewritten for each case, and each load takes the new picture.
        image.LoadFromFile(
            dir.write("p.png", Encode(Solid(c.picture.width(), c.picture.height(), kRed), "png")));
        image.SetStretch(c.stretch);
        image.SetCenter(c.center);
        image.SetProportional(c.proportional);
        // DestRect is read after all three flags are set, so it reflects their combination.
        EXPECT_EQ(image.DestRect(), c.dest) << c.picture.width() << "x" << c.picture.height() << " "
                                            << c.stretch << c.center << c.proportional;
    }
}

TEST(Image, StretchedAndCentredPixels)
{
    TestFolder dir;
    // A 10 x 10 picture, red on the left half and blue on the right.
    const QString file = dir.write("Halves.png", Encode(Halves(10, 10, kRed, kBlue), "png"));
    Stage stage({ 100, 60 });
    stage.image->LoadFromFile(file);
    // Stretched to 100 x 60, the left half spans x 0 to 49, so (10, 50) is red and (90, 5) is
    // blue.
    stage.image->SetStretch(true);
    EXPECT_TRUE(Near(stage.At(10, 50), kRed));
    EXPECT_TRUE(Near(stage.At(90, 5), kBlue));
    stage.image->SetStretch(false);
    // Centred and unscaled, the picture covers x 45 to 54 and y 25 to 34. x 46 lies in the red
    // half and x 53 in the blue one, while (10, 30) and (50, 10) fall outside on the green.
    stage.image->SetCenter(true);
    EXPECT_TRUE(Near(stage.At(46, 30), kRed));
    EXPECT_TRUE(Near(stage.At(53, 30), kBlue));
    EXPECT_TRUE(Near(stage.At(10, 30), kGreen));
    EXPECT_TRUE(Near(stage.At(50, 10), kGreen));
}

TEST(Image, TransparencyByFormat)
{
    TestFolder dir;
    // Left half the colour that is made see-through, right half red.
    const QString bmp = dir.write("key.bmp", Encode(Halves(20, 20, kMagenta, kRed), "bmp"));
    const QString png
        = dir.write("alpha.png", Encode(Halves(20, 20, Qt::transparent, kRed, QImage::Format_ARGB32), "png"));
    // The GIF fills every pixel with index 1, blue, and marks that same index transparent.
    const QString gif = dir.write("key.gif", MakeGif(20, 20, { { 1, 0, 1 } }));
    // A one-colour JPEG, which shows no transparency even when asked.
    const QString jpg = dir.write("photo.jpg", Encode(Solid(20, 20, kBlue), "jpeg"));
    struct Case {
        QString file;
        bool transparent;
        QColor left;
    };
    // (4, 10) lies in the left half of each picture; with transparency on, the parent's green
    // shows there for every format but JPEG.
    const Case cases[] = {
        { bmp, true, kGreen },
        { bmp, false, kMagenta }, // the bottom-left pixel's colour
        { png, true, kGreen },
        { png, false, kGreen }, // alpha is always kept
        { gif, true, kGreen },
        { gif, false, kBlue }, // the transparent entry's own colour
        { jpg, true, kBlue },
    };
    for (const Case& c : cases) {
        Stage stage({ 20, 20 });
        // Here the property is set before loading; the last part of the test sets it after.
        stage.image->SetTransparent(c.transparent);
        stage.image->LoadFromFile(c.file);
        EXPECT_TRUE(Near(stage.At(4, 10), c.left))
            << c.file.toStdString() << " " << c.transparent << " " << Name(stage.At(4, 10));
        // Only the BMP and PNG have a red right half; the GIF and JPEG are one colour throughout.
        if (c.file == bmp || c.file == png) {
            EXPECT_TRUE(Near(stage.At(15, 10), kRed));
        }
    }
    // Switching the property afterwards redraws.
    Stage stage({ 20, 20 });
    stage.image->LoadFromFile(bmp);
    EXPECT_TRUE(Near(stage.At(4, 10), kMagenta));
    // Turning transparency on after the load makes the magenta key see-through without loading
    // again.
    stage.image->SetTransparent(true);
    EXPECT_TRUE(Near(stage.At(4, 10), kGreen));
}

TEST(Image, AnimatedGifPlaysAndLoops)
{
    TestFolder dir;
    // Red 150 ms, blue with a delay of 10 ms (shown the common 100 ms), green 120 ms.
    const QString file = dir.write("anim.gif", MakeGif(6, 6, { { 0, 15, -1 }, { 1, 1, -1 }, { 2, 12, -1 } }));
    Stage stage({ 6, 6 });
    stage.image->LoadFromFile(file);
    const TPicture& picture = stage.image->Picture();
    // Delays are the stored centiseconds times ten, except that 1 centisecond is shown as 100 ms.
    // The loop-forever block reads as a loop count of -1.
    ASSERT_TRUE(picture.Animated());
    EXPECT_EQ(picture.FrameCount(), 3);
    EXPECT_EQ(picture.FrameDelay(0), 150);
    EXPECT_EQ(picture.FrameDelay(1), 100);
    EXPECT_EQ(picture.FrameDelay(2), 120);
    EXPECT_EQ(picture.LoopCount(), -1);
    EXPECT_TRUE(Near(stage.At(3, 3), kRed));
    // Each wait allows 5 seconds, far longer than any frame delay, and the last wait checks that
    // the final frame leads back to the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.image->CurrentFrameIndex() == 1; }, 5000));
    EXPECT_TRUE(Near(stage.At(3, 3), kBlue));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.image->CurrentFrameIndex() == 2; }, 5000));
    EXPECT_TRUE(Near(stage.At(3, 3), kGreen));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage.image->CurrentFrameIndex() == 0; }, 5000));
    EXPECT_TRUE(Near(stage.At(3, 3), kRed));

    // A hidden control does not animate; a cleared one forgets the animation.
    stage.image->hide();
    // 250 ms is longer than any frame delay, so an unchanged index shows the animation paused
    // while hidden.
    const int frame = stage.image->CurrentFrameIndex();
    QTest::qWait(250);
    EXPECT_EQ(stage.image->CurrentFrameIndex(), frame);
    stage.image->show();
    // Showing the control again resumes the animation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stage.image->CurrentFrameIndex() != frame; }, 5000));
    stage.image->Clear();
    EXPECT_FALSE(stage.image->Picture().Animated());
}

TEST(Image, AnimationWithoutLoopingStopsOnItsLastFrame)
{
    TestFolder dir;
    // The loop block is left out here and put in by hand with its own count.
    QByteArray gif = MakeGif(4, 4, { { 0, 10, -1 }, { 1, 10, -1 } }, false);
    // A loop count of 1: the animation plays twice.
    gif.insert(6 + 7 + 12, QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x01\x00\x00", 19));
    Stage stage({ 4, 4 });
    stage.image->LoadFromFile(dir.write("twice.gif", gif));
    EXPECT_EQ(stage.image->Picture().LoopCount(), 1);
    // Counts frame index changes while polling; the wait ends once three have been seen.
    int changes = 0;
    int last = 0;
    (void)QTest::qWaitFor(
        [&] {
            if (stage.image->CurrentFrameIndex() != last) {
                last = stage.image->CurrentFrameIndex();
                ++changes;
            }
            return changes == 3;
        },
        5000);
    EXPECT_EQ(changes, 3); // 0 -> 1 -> 0 -> 1, then it stays
    // 200 ms is two frame delays, so an animation still running would have moved on.
    QTest::qWait(200);
    // The animation ends on its last frame, blue, rather than going back to the first.
    EXPECT_EQ(stage.image->CurrentFrameIndex(), 1);
    EXPECT_TRUE(Near(stage.At(2, 2), kBlue));
}

TEST(Image, AutoSizeFollowsThePicture)
{
    TestFolder dir;
    TImage image;
    image.resize(5, 5);
    image.SetAutoSize(true);
    // With auto size on, the load resizes the control from 5 x 5 to the picture's 30 x 20.
    image.LoadFromFile(dir.write("p.png", Encode(Solid(30, 20, kRed), "png")));
    EXPECT_EQ(image.size(), QSize(30, 20));
    // Clearing keeps the last size instead of shrinking the control.
    image.Clear();
    EXPECT_EQ(image.size(), QSize(30, 20));
}

TEST(Image, AnAutoSizedPictureTakesItsSizeInALayout)
{
    TestFolder dir;
    QWidget page;
    auto* image = new TImage;
    image->SetAutoSize(true);
    auto* layout = new QVBoxLayout(&page);
    // AlignHCenter keeps the layout from widening the control to the page, and the stretch below
    // takes the spare height, so the control's own size hint sets its size.
    layout->addWidget(image, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // A picture set before the page is shown, then another one the next layout must keep.
    int width = 300;
    for (const QSize size : { QSize(73, 44), QSize(30, 20) }) {
        image->LoadFromFile(dir.write("p.png", Encode(Solid(size.width(), size.height(), kRed), "png")));
        // The page grows 10 pixels wider each round, so a new layout pass runs over the control.
        page.resize(width += 10, 200);
        page.show();
        // Sending posted events and activating the layout apply the layout now, before the size is
        // checked.
        QApplication::sendPostedEvents();
        layout->activate();
        EXPECT_EQ(image->size(), size);
    }
}

namespace {

// Records what a parent receives when its child passes a touch on.
class RecordingParent : public QWidget {
public:
    // Press positions in the parent's own coordinates.
    std::vector<QPoint> presses;
    int releases = 0;

protected:
    // The event position is local to the receiving widget.
    void mousePressEvent(QMouseEvent* e) override { presses.push_back(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

} // namespace

TEST(Image, TouchSignals)
{
    RecordingParent parent;
    parent.resize(200, 200);
    auto* image = new TImage(&parent);
    image->setGeometry(50, 50, 100, 80);
    parent.show();

    std::vector<std::string> events;
    // Each signal appends a line, so the tests compare the exact order of the signals.
    QObject::connect(image, &TImage::Clicked, [&] { events.push_back("click"); });
    QObject::connect(image, &TImage::DoubleClicked, [&] { events.push_back("dblclick"); });
    // Buttons are written as their Qt values: 1 for left and 2 for right.
    QObject::connect(image, &TImage::MousePressed, [&](Qt::MouseButton b, QPoint p) {
        events.push_back(
            "down " + std::to_string(int(b)) + " " + std::to_string(p.x()) + "," + std::to_string(p.y()));
    });
    QObject::connect(image, &TImage::MouseReleased, [&](Qt::MouseButton b, QPoint p) {
        events.push_back(
            "up " + std::to_string(int(b)) + " " + std::to_string(p.x()) + "," + std::to_string(p.y()));
    });

    // An empty picture still takes touches.
    ASSERT_TRUE(image->Picture().Empty());
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(7, 9));
    // Click is emitted between the press and the release signals.
    EXPECT_EQ(events, (std::vector<std::string> { "down 1 7,9", "click", "up 1 7,9" }));

    events.clear();
    QTest::mouseClick(image, Qt::RightButton, {}, QPoint(3, 4));
    // Only the left button produces a click.
    EXPECT_EQ(events, (std::vector<std::string> { "down 2 3,4", "up 2 3,4" }));

    // Released outside: no click.
    events.clear();
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
    // (120, 5) is past the 100-pixel width, so the release is still reported but no click follows.
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(120, 5));
    EXPECT_EQ(events, (std::vector<std::string> { "down 1 5,5", "up 1 120,5" }));

    events.clear();
    // A double click as the system delivers it: the second press arrives as the double click.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(2, 2));
    // The second press is sent by hand as a double-click event; it gives dblclick followed by an
    // ordinary down.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), image->mapToGlobal(QPointF(2, 2)),
        Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(image, &dbl);
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "down 1 2,2", "click", "up 1 2,2", "dblclick", "down 1 2,2", "up 1 2,2" }));
    // While enabled, the control keeps every touch from its parent.
    EXPECT_TRUE(parent.presses.empty());

    // Disabled, the touch reaches the parent at the same spot.
    events.clear();
    image->setEnabled(false);
    // The parent receives the press at the control's offset plus the touch point: (10, 20) + (50,
    // 50) = (60, 70).
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(parent.presses.size(), 1u);
    EXPECT_EQ(parent.presses[0], QPoint(60, 70));
    EXPECT_EQ(parent.releases, 1);
}
