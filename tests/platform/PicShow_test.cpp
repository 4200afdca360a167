// The transition control: style names, the look of every style mid-run, running to completion
// shown and hidden, and the control's rules (no picture, stop, restart, no touches).
#include "platform/Exception.h"
#include "platform/PicShow.h"
#include "platform/PicShowStyles.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <QCryptographicHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::PicShow;
namespace styles = platform::PicShowStyles;

namespace {

// Two pictures with texture in both directions, so moved, scaled and revealed parts all show.
QImage Pattern(QSize size, bool second)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The two pictures run their red and green ramps in opposite directions. Blue is a
            // checker of 5-by-7 cells at 60 or 200, so the pictures differ at every pixel and show
            // texture both ways.
            const int r = second ? 255 - x * 255 / size.width() : x * 255 / size.width();
            const int g = second ? y * 255 / size.height() : 255 - y * 255 / size.height();
            const int b = ((x / 5 + y / 7) % 2) * (second ? 200 : 60);
            image.setPixel(x, y, qRgb(r, g, b));
        }
    return image;
}

QByteArray Hash(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int y = 0; y < rgb.height(); ++y)
        h.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return h.result();
}

// Share of pixels where two pictures differ noticeably.
double DifferentShare(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            // A pixel differs when its three channel differences add up to more than 24.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24)
                ++differ;
        }
    return static_cast<double>(differ) / (x.width() * x.height());
}

} // namespace

TEST(PicShowStyles, NamesCoverEveryStyleOnceAndNothingElse)
{
    QSet<QString> names;
    // 172 distinct non-empty names, with 0 and 173 empty, show that the styles run from 1 to 172
    // with one name each.
    for (int n = 1; n <= PicShow::kStyleCount; ++n) {
        const QString name = PicShow::StyleName(n);
        EXPECT_FALSE(name.isEmpty()) << n;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 172);
    EXPECT_TRUE(PicShow::StyleName(0).isEmpty());
    EXPECT_TRUE(PicShow::StyleName(173).isEmpty());
    // The default paging styles are a pair of opposite pushes.
    EXPECT_EQ(PicShow::StyleName(51), "Push right");
    EXPECT_EQ(PicShow::StyleName(52), "Push left");
}

TEST(PicShowStyles, EveryStyleIsNoCutAndLooksUnlikeEveryOther)
{
    const QSize size(80, 60);
    const QImage from = Pattern(size, false), to = Pattern(size, true);
    QSet<QByteArray> looks;
    for (int n = 1; n <= styles::kStyleCount; ++n) {
        const styles::Renderer r(n, from, to);
        // Frame 0 must be exactly the first picture and frame 1 exactly the second.
        EXPECT_EQ(Hash(r.Frame(0)), Hash(from)) << n;
        EXPECT_EQ(Hash(r.Frame(1)), Hash(to)) << n;
        // Mid-run the picture is a mix of both or a third thing: neither end of a cut.
        for (double p : {0.3, 0.5, 0.7}) {
            const QImage mid = r.Frame(p);
            EXPECT_GT(DifferentShare(mid, from), 0.05) << n << " " << PicShow::StyleName(n).toStdString() << " at " << p;
            EXPECT_GT(DifferentShare(mid, to), 0.05) << n << " " << PicShow::StyleName(n).toStdString() << " at " << p;
        }
        // Two moments of a run tell any style from any other.
        looks.insert(Hash(r.Frame(0.3)) + Hash(r.Frame(0.7)));
    }
    EXPECT_EQ(looks.size(), styles::kStyleCount);
}

class PicShowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(100, 100);
        show.resize(64, 48);
        // The 32-by-24 picture is stretched over the 64-by-48 control.
        show.SetStretch(true);
        show.SetPicture(Pattern(QSize(32, 24), true));
    }
    QWidget window; // not shown unless a test shows it
    // The control is created with the window as parent and is deleted with it.
    PicShow& show = *new PicShow(&window);
};

TEST_F(PicShowTest, EveryStyleRunsToCompletionShownAndHidden)
{
    QWidget other;
    other.resize(100, 100);
    PicShow& visible = *new PicShow(&other);
    visible.resize(64, 48);
    visible.SetStretch(true);
    other.show();
    for (PicShow* s : {&show, &visible}) {
        s->SetDelay(1);
        // A delay of 1 and a step of 40 end each run within a few ticks.
        s->SetStep(40);
        s->SetTag(7);
        QSignalSpy spy(s, &PicShow::Complete);
        for (int n = 1; n <= PicShow::kStyleCount; ++n) {
            s->SetStyle(n);
            s->SetPicture(Pattern(QSize(32, 24), n % 2 == 0));
            s->Execute();
            EXPECT_TRUE(s->Busy());
            if (s->isVisible())
                s->repaint(); // draws a mid-run frame of this style
            // The run may already have ended during the repaint, so the count is checked before
            // waiting.
            ASSERT_TRUE(spy.count() == n || spy.wait(2000)) << n;
            EXPECT_FALSE(s->Busy());
        }
        EXPECT_EQ(spy.count(), PicShow::kStyleCount);
        // Complete carries the control that sent it.
        EXPECT_EQ(qvariant_cast<PicShow*>(spy.at(0).at(0)), s);
        EXPECT_EQ(s->Tag(), 7);
    }
}

TEST_F(PicShowTest, ShowsTheTransitionMidRunAndThePictureAtTheEnd)
{
    window.show();
    show.SetStyle(1); // wipe from the left
    show.SetColor(Qt::blue);
    show.SetDelay(15);
    show.SetStep(2);
    const QImage before = show.grab().toImage();
    show.Execute();
    // The run starts slowly, at a step of 2 every 15, until it is at least 30 percent done.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return show.Progress() > 0.3; }));
    show.SetStep(100); // finish quickly after the mid-run look is taken
    const QImage mid = show.grab().toImage();
    QSignalSpy spy(&show, &PicShow::Complete);
    ASSERT_TRUE(spy.wait(5000));
    const QImage after = show.grab().toImage();
    // Before the run, the control shows its own blue colour.
    EXPECT_EQ(QColor(before.pixel(40, 20)), QColor(Qt::blue));
    EXPECT_NE(QColor(mid.pixel(2, 20)), QColor(Qt::blue));  // the left edge is revealed
    EXPECT_EQ(QColor(mid.pixel(62, 20)), QColor(Qt::blue)); // the right edge not yet
    EXPECT_NE(QColor(after.pixel(62, 20)), QColor(Qt::blue));
}

TEST_F(PicShowTest, WithoutAPictureNothingRunsAndNothingCompletes)
{
    QSignalSpy spy(&show, &PicShow::Complete);
    show.ClearPicture();
    show.Execute();
    // Without a picture, Execute starts nothing and Stop emits no Complete.
    EXPECT_FALSE(show.Busy());
    show.Stop();
    EXPECT_FALSE(spy.wait(100));
}

TEST_F(PicShowTest, EveryStepEndsAndStopCompletesAtOnce)
{
    QSignalSpy spy(&show, &PicShow::Complete);
    show.SetDelay(1);
    // A zero, a negative or an oversized step each still reaches the end and emits Complete.
    for (int step : {0, -5, 1000}) {
        show.SetStep(step);
        show.Execute();
        ASSERT_TRUE(spy.wait(5000)) << step;
    }
    show.SetStep(1);
    show.SetDelay(1000);
    show.Execute();
    // With a delay of 1000 the run has not ended, so Stop ends it at once. That is the fourth
    // Complete after the three runs above.
    show.Stop();
    EXPECT_FALSE(show.Busy());
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(PicShowTest, ExecuteWhileBusyRestartsWithOneCompletion)
{
    QSignalSpy spy(&show, &PicShow::Complete);
    show.SetDelay(5);
    show.SetStep(20);
    show.SetExactTiming(true);
    show.Execute();
    // The second Execute restarts the running transition, and only one Complete follows.
    show.Execute();
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_FALSE(spy.wait(200));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(PicShowTest, TakesNoTouches)
{
    struct Recorder : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } parent;
    parent.resize(100, 100);
    PicShow& child = *new PicShow(&parent);
    child.resize(50, 50);
    child.SetPicture(show.Picture());
    parent.show();
    QTest::mouseClick(&child, Qt::LeftButton, {}, QPoint(10, 10));
    // A click sent straight to the control is not passed on to the parent, while the parent counts
    // its own click below.
    EXPECT_EQ(parent.presses, 0);
    QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_EQ(parent.presses, 1);
}

TEST_F(PicShowTest, APictureThatCannotBeReadThrowsAndKeepsThePicture)
{
    testsupport::TestFolder folder;
    const QString bad = folder.write("broken.png", "not a picture");
    // A file that is not a picture and a missing file both throw platform::Exception, and the
    // current picture stays.
    EXPECT_THROW(show.LoadPicture(bad), platform::Exception);
    EXPECT_THROW(show.LoadPicture(folder.path("missing.png")), platform::Exception);
    EXPECT_TRUE(show.HasPicture());
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString good = folder.path("red.png");
    ASSERT_TRUE(red.save(good));
    show.LoadPicture(good);
    // A readable file replaces the picture, here with the 4-by-4 one.
    EXPECT_EQ(show.Picture().size(), QSize(4, 4));
}
