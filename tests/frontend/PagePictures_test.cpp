// The game pictures of a page as decoded once at their shown size: every slot and both ends of its
// transition show the very pixels a full-size picture scaled at paint time gave, and a picture
// file changed on disk shows its new content at the next fill, also when its page was decoded
// ahead.
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/PicShow.h"
#include "platform/PictureLoader.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

constexpr int kSlots = 4;
constexpr int kStyle = 7;

// Gradients and noise: any other scaling than the one on screen shows in the pixels.
QImage Photo(int seed, QSize size = QSize(640, 480))
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random { quint32(seed) };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(40));
            image.setPixel(x, y, qRgb((x + seed * 30 + noise) & 0xFF, (y * 2 + noise) & 0xFF, ((x ^ y) + seed) & 0xFF));
        }
    return image;
}

// Empty when the two pictures are equal, else how they differ.
std::string Difference(const QImage& shown, const QImage& expected)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height()).toStdString();
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at %2,%3: %4 instead of %5")
        .arg(count).arg(first.x()).arg(first.y())
        .arg(a.pixel(first), 8, 16).arg(b.pixel(first), 8, 16).toStdString();
}

struct Case {
    const char* name;
    const char* format;
    bool transitions;
    bool keyboard;
};

class PagePicturesTest : public ::testing::TestWithParam<Case> {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    std::unique_ptr<frontend::Program> program;

    void TearDown() override
    {
        if (program && program->Form1) {
            program->Form1->hide();
            program->Form1->close();
        }
    }

    QString Picture(int game, const char* format) const
    {
        return folder.path(QStringLiteral("pics/%1.%2").arg(game).arg(QString::fromLatin1(format).toLower()));
    }

    void WritePhoto(int game, const char* format, int seed, QSize size = QSize(640, 480)) const
    {
        QDir().mkpath(folder.path("pics"));
        ASSERT_TRUE(Photo(seed, size).save(Picture(game, format), format, 85));
    }

    // kSlots slots of odd sizes, two pages of games with pictures.
    touch::TForm1& Start(const Case& c)
    {
        folder.MakeConfigs(1);
        folder.WritePicture("Skins/Default/Dummy.png", Qt::gray);
        folder.WriteSettings({ { "EnableSound", "0" }, { "HideLabels", "0" }, { "HideTaskbar", "0" },
            { "HideDesktopIcons", "0" }, { "HideMouse", "0" }, { "ClickAnimationDelay", "0" },
            { "EnableScreensaverCheck", "0" }, { "EnableTransitions", c.transitions ? "1" : "0" },
            { "ForwardTransition", QString::number(kStyle) }, { "BackwardTransition", QString::number(kStyle) },
            { "EnableKeyboardNavigation", c.keyboard ? "1" : "0" }, { "FrameThickness", "4" } });
        QList<QPair<QString, KeyValues>> skin
            = { { "MainWindow", { { "NumberOfImages", QString::number(kSlots) } } } };
        for (int n = 1; n <= kSlots; ++n)
            skin.append({ QStringLiteral("Image%1").arg(n, 2, 10, QChar('0')),
                { { "Left", QString::number(10 + (n - 1) * 150) }, { "Top", "10" },
                    { "Width", QString::number(97 + n * 9) }, { "Height", QString::number(71 + n * 5) } } });
        folder.WriteIni("Skins/Default/skin.ini", skin);
        for (int g = 1; g <= 2 * kSlots; ++g) {
            WritePhoto(g, c.format, g);
            folder.WriteGame(1, QStringLiteral("Game %1").arg(g), { { "Image", Picture(g, c.format) } });
        }
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList(), fakes.services());
        touch::TForm1& form = *program->Form1;
        form.show();
        form.LoadImages();
        FinishTransitions(form);
        return form;
    }

    static void FinishTransitions(touch::TForm1& form)
    {
        for (int n = 1; n <= kSlots; ++n)
            form.PicShow[n]->Stop();
    }

    // What slot n showed when the picture control decoded the whole file and scaled it itself.
    static QImage FullSizeStill(const touch::TForm1& form, int n, const QString& file)
    {
        platform::TImage reference;
        reference.SetStretch(true);
        reference.resize(form.GImage[n]->size());
        reference.LoadFromFile(file);
        return reference.grab().toImage();
    }
};

TEST_P(PagePicturesTest, ThePageShowsThePixelsOfTheFullSizePictures)
{
    const Case c = GetParam();
    touch::TForm1& form = Start(c);
    for (int round = 0; round < 2; ++round) {
        for (int n = 1; n <= kSlots; ++n) {
            const int game = form.GImage[n]->Tag();
            ASSERT_TRUE(form.GImage[n]->isVisible()) << n;
            EXPECT_TRUE(form.GImage[n]->Picture().IsPrepared()) << n;
            EXPECT_EQ(Difference(form.GImage[n]->grab().toImage(), FullSizeStill(form, n, Picture(game, c.format))), "")
                << "slot " << n << " game " << game;
        }
        // The next page comes from the pictures decoded ahead.
        form.Pictures->WaitIdle();
        form.PageForward();
        FinishTransitions(form);
    }
    // The selection frame moved by a key shrinks one slot's picture and gives another its room.
    if (c.keyboard) {
        form.MoveKeyboardFrame(kSlots);
        for (int n : { 1, kSlots })
            EXPECT_EQ(Difference(form.GImage[n]->grab().toImage(),
                          FullSizeStill(form, n, Picture(form.GImage[n]->Tag(), c.format))),
                "")
                << "slot " << n << " after the frame moved";
    }
}

class TransitionEndsTest : public PagePicturesTest { };

TEST_P(TransitionEndsTest, BothEndsOfATransitionShowThePixelsOfTheFullSizePictures)
{
    const Case c = GetParam();
    touch::TForm1& form = Start(c);
    form.Pictures->WaitIdle();
    form.PageForward();
    for (int n = 1; n <= kSlots; ++n) {
        platform::PicShow& slot = *form.PicShow[n];
        ASSERT_TRUE(slot.Busy()) << n;
        // The transition control as it was: whole files given, scaled by the control.
        platform::PicShow reference;
        reference.SetStretch(true);
        reference.SetColor(Qt::black);
        reference.SetStyle(kStyle);
        reference.resize(slot.size());
        reference.LoadPicture(Picture(n, c.format));
        reference.Execute();
        reference.Stop();
        reference.LoadPicture(Picture(n + kSlots, c.format));
        reference.Execute();
        EXPECT_EQ(Difference(slot.grab().toImage(), reference.grab().toImage()), "") << "start of slot " << n;
        slot.Stop();
        reference.Stop();
        EXPECT_EQ(Difference(slot.grab().toImage(), reference.grab().toImage()), "") << "end of slot " << n;
    }
}

const Case kStill[] = { { "PngStill", "PNG", false, false }, { "JpegStill", "JPEG", false, true } };
const Case kTransitions[]
    = { { "PngTransitions", "PNG", true, true }, { "JpegTransitions", "JPEG", true, false } };

std::string CaseName(const ::testing::TestParamInfo<Case>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(Still, PagePicturesTest, ::testing::ValuesIn(kStill), CaseName);
INSTANTIATE_TEST_SUITE_P(Transitions, PagePicturesTest, ::testing::ValuesIn(kTransitions), CaseName);
INSTANTIATE_TEST_SUITE_P(Transitions, TransitionEndsTest, ::testing::ValuesIn(kTransitions), CaseName);

class ChangedPictureTest : public PagePicturesTest { };

// A picture rewritten in place (another size) or replaced by a new file of the same size shows
// its new content at the next fill: on the page shown, and on a page already decoded ahead.
TEST_F(ChangedPictureTest, AChangedFileShowsItsNewContentAtTheNextFill)
{
    const Case c { "Png", "PNG", true, false };
    touch::TForm1& form = Start(c);
    form.Pictures->WaitIdle();

    WritePhoto(1, c.format, 101, QSize(320, 200)); // in place, another size
    const QString replacement = folder.path("pics/new.png");
    ASSERT_TRUE(Photo(102).save(replacement, "PNG"));
    ASSERT_TRUE(QFile::remove(Picture(kSlots + 2, c.format)));
    ASSERT_TRUE(QFile::rename(replacement, Picture(kSlots + 2, c.format))); // a page ahead, same size

    form.PageForward();
    FinishTransitions(form);
    EXPECT_EQ(Difference(form.GImage[2]->grab().toImage(), FullSizeStill(form, 2, Picture(kSlots + 2, c.format))), "");
    form.PageBackward();
    FinishTransitions(form);
    EXPECT_EQ(Difference(form.GImage[1]->grab().toImage(), FullSizeStill(form, 1, Picture(1, c.format))), "");
    EXPECT_EQ(Difference(form.GImage[2]->grab().toImage(), FullSizeStill(form, 2, Picture(2, c.format))), "");

    // A file gone since it was decoded leaves its slot empty, as a missing file always did.
    ASSERT_TRUE(QFile::remove(Picture(3, c.format)));
    form.LoadImages();
    EXPECT_TRUE(form.GImage[3]->CurrentFrame().isNull());
}

} // namespace
