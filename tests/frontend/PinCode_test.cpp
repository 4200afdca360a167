// The PIN pad: digits, stars and the typed value, its sound, its pictures and press pictures, its
// layout file, its colour key and its modal showing.
#include "frontend/PinCode.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "support/FrontEndRun.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace testsupport;

namespace {

const QColor kRed(200, 0, 0), kGreen(0, 180, 0), kBlue(0, 0, 200);

// Reads the top-left pixel, since the test pictures are single colours. A picture-less key gives
// an invalid colour.
QColor ColourOf(const platform::TImage& image)
{
    return image.CurrentFrame().isNull() ? QColor() : image.CurrentFrame().pixelColor(0, 0);
}

// The built-in layout as the pad writes it.
QByteArray BuiltInLayout()
{
    // One row per layout section. The rows are written as CRLF lines in the order Top, Left,
    // Width, Height, and the tests compare the bytes, so both the order and the line ends matter.
    // The Enter key is 148 wide, covering two key widths.
    struct Row {
        const char* section;
        int top, left, width, height;
    };
    const Row rows[] = { { "BackgroundImage", 0, 0, 222, 367 }, { "DisplayImage", 0, 0, 222, 74 },
        { "PinLabel", 0, 0, 222, 74 }, { "Pin1Image", 73, 0, 74, 74 }, { "Pin2Image", 73, 73, 74, 74 },
        { "Pin3Image", 73, 146, 74, 74 }, { "Pin4Image", 146, 0, 74, 74 }, { "Pin5Image", 146, 73, 74, 74 },
        { "Pin6Image", 146, 146, 74, 74 }, { "Pin7Image", 219, 0, 74, 74 }, { "Pin8Image", 219, 73, 74, 74 },
        { "Pin9Image", 219, 146, 74, 74 }, { "Pin0Image", 292, 0, 74, 74 }, { "EnterImage", 292, 73, 148, 74 } };
    QByteArray text;
    for (const Row& r : rows)
        text += QStringLiteral("[%1]\r\nTop=%2\r\nLeft=%3\r\nWidth=%4\r\nHeight=%5\r\n")
                    .arg(r.section)
                    .arg(r.top)
                    .arg(r.left)
                    .arg(r.width)
                    .arg(r.height)
                    .toUtf8();
    return text;
}

// FrontEndRun supplies the program, folder, audio log, fakes and Start. Pad gives the PIN form of
// the started program.
class PinPadTest : public FrontEndRun {
protected:
    PinCode::TForm3& Pad() { return *program->Form3; }

    // 'E' presses Enter; any other character presses the key of its digit value through the same
    // click handler.
    void Type(const QString& keys)
    {
        for (const QChar c : keys)
            Pad().Pin1ImageClick(c == u'E' ? Pad().PinEnterImage : Pad().PinImage[c.digitValue()]);
    }

    // Read as raw bytes, so line ends and section order are part of the comparison.
    QByteArray LayoutText() { return folder.read("Skins/Default/PincodeImages/skin.ini"); }
};

} // namespace

TEST_F(PinPadTest, DigitsShowStarsAndEnterGivesTheirValue)
{
    folder.write("Skins/Default/Sounds/Pincode.wav", "RIFF");
    Start();
    const struct {
        const char* keys;
        const char* stars;
        std::optional<qint32> value;
    } cases[] = {
        { "0123456789E", "********", 1234567 }, // the first eight count
        { "99999999E", "********", 99999999 },
        { "0042E", "****", 42 },
        { "E", "", std::nullopt },
        { "5", "*", std::nullopt }, // no Enter yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The same pad serves every case, so the typed digits, the value, the stars and the sound
        // log are reset first.
        Pad().TypedPin.clear();
        Pad().TypedPinValue.reset();
        Pad().Label1->SetCaption(QString());
        audio.files.clear();
        Type(QString::fromLatin1(c.keys));
        EXPECT_EQ(Pad().Label1->Caption(), QString::fromLatin1(c.stars));
        // Leading zeros drop out of the value: "0042" gives 42, and the first eight of
        // "0123456789" give 1234567. Enter alone, or no Enter, leaves no value.
        EXPECT_EQ(Pad().TypedPinValue, c.value);
        // Every digit sounds, also one past the eighth; Enter does not.
        const qsizetype digits = QString::fromLatin1(c.keys).remove(u'E').size();
        EXPECT_EQ(audio.files, QStringList(digits, QStringLiteral("Pincode.wav")));
    }
}

TEST_F(PinPadTest, ShownModallyItTakesTouchesAndKeypadDigitsUntilEnter)
{
    touch::TForm1& main = Start();
    main.ShowForm();
    PinCode::TForm3& pad = Pad();
    bool typed = false;
    // The single-shot runs inside ShowModal's event loop. A click on 4, keypad 2 and main-row 7
    // give 427, Escape leaves the pad open, and keypad Enter ends it. The flag proves the lambda
    // ran before ShowModal returned.
    QTimer::singleShot(0, &pad, [&] {
        EXPECT_TRUE(pad.isVisible());
        EXPECT_TRUE(pad.Showing());
        QTest::mouseClick(pad.PinImage[4], Qt::LeftButton);
        QTest::keyClick(&pad, Qt::Key_2, Qt::KeypadModifier);
        QTest::keyClick(&pad, Qt::Key_7);
        QTest::keyClick(&pad, Qt::Key_Escape); // no cancel key
        EXPECT_TRUE(pad.Showing());
        typed = true;
        QTest::keyClick(&pad, Qt::Key_Enter, Qt::KeypadModifier);
    });
    pad.ShowModal(&main);
    EXPECT_TRUE(typed);
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(pad.TypedPinValue, 427);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(pad.geometry().center(), screen.center()) << "placed in the middle of the screen";
}

TEST_F(PinPadTest, WithoutItsFolderThePadUsesTheSkinsPicturesAndHasNoPressPictures)
{
    // With no PincodeImages folder the pad takes its key pictures from the skin folder. A key with
    // no picture there, such as 2, stays empty.
    folder.WritePicture("Skins/Default/1.png", kRed);
    folder.WritePicture("Skins/Default/Enter.png", kGreen);
    Start();
    EXPECT_EQ(ColourOf(*Pad().PinImage[1]), kRed);
    EXPECT_EQ(ColourOf(*Pad().PinEnterImage), kGreen);
    EXPECT_TRUE(Pad().PinImage[2]->Picture().Empty());
    EXPECT_FALSE(Pad().PinDownExists);

    // Its first showing makes the folder and the layout file.
    Pad().FormActivate();
    EXPECT_EQ(LayoutText(), BuiltInLayout());
}

// 5Down exists in both rounds, but the press picture flashes only when 0Down also exists. 0Down is
// written before Start, because the pad decides at startup.
TEST_F(PinPadTest, PressPicturesFlashOnlyWhenZeroDownExists)
{
    folder.WritePicture("Skins/Default/PincodeImages/5.png", kBlue);
    folder.WritePicture("Skins/Default/PincodeImages/5Down.png", kGreen);
    for (const bool zeroDown : { false, true }) {
        SCOPED_TRACE(zeroDown);
        if (zeroDown)
            folder.WritePicture("Skins/Default/PincodeImages/0Down.png", kRed);
        Start();
        PinCode::TForm3& pad = Pad();
        EXPECT_EQ(pad.PinDownExists, zeroDown);
        pad.show();
        // Lets the first paint after showing happen before the probe is installed, so the probe
        // records only paints made during the click.
        QTest::qWait(1);
        QList<QColor> painted;
        struct PaintProbe : QObject {
            QList<QColor>& seen;
            explicit PaintProbe(QList<QColor>& s) : seen(s) {}
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    seen << ColourOf(*static_cast<platform::TImage*>(o));
                return false;
            }
        } probe(painted);
        // The probe records the colour of every paint of key 5 during the click; green among them
        // means the press picture flashed.
        pad.PinImage[5]->installEventFilter(&probe);
        pad.Pin1ImageClick(pad.PinImage[5]);
        pad.PinImage[5]->removeEventFilter(&probe);
        EXPECT_EQ(painted.contains(kGreen), zeroDown);
        EXPECT_EQ(ColourOf(*pad.PinImage[5]), kBlue) << "the key ends on its own picture";
        pad.hide();
    }
}

TEST_F(PinPadTest, TheLayoutFileIsReadAtEveryShowingAndRewrittenInItsOrderWhenDeleted)
{
    // "0x10" must be read as 16, and "garbled" must leave Enter's built-in width of 148. Sections
    // or keys the file omits keep their built-in bounds.
    folder.WriteIni("Skins/Default/PincodeImages/skin.ini",
        { { "BackgroundImage", { { "Width", "300" }, { "Height", "400" } } },
            { "Pin1Image", { { "Left", "5" }, { "Top", "0x10" } } }, { "EnterImage", { { "Width", "garbled" } } } });
    Start();
    PinCode::TForm3& pad = Pad();
    pad.FormActivate();
    EXPECT_EQ(pad.size(), QSize(300, 400));
    EXPECT_EQ(pad.PinBackgroundImage->geometry(), QRect(0, 0, 300, 400));
    EXPECT_EQ(pad.PinImage[1]->geometry(), QRect(5, 16, 74, 74));
    // Enter keeps its built-in place: Left 73, Top 292, Width 148, Height 74.
    EXPECT_EQ(pad.PinEnterImage->geometry(), QRect(73, 292, 148, 74));
    EXPECT_EQ(pad.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());

    // Deleted: written again from the bounds in force, in the file's order.
    QFile::remove(folder.path("Skins/Default/PincodeImages/skin.ini"));
    // The rewrite takes the bounds now in force, so the background becomes 300×400 and Pin1 gets
    // Top=16, written in decimal, and Left=5. Everything else is byte for byte the built-in text.
    pad.FormActivate();
    QByteArray expected = BuiltInLayout();
    expected.replace("Width=222\r\nHeight=367", "Width=300\r\nHeight=400");
    expected.replace("[Pin1Image]\r\nTop=73\r\nLeft=0", "[Pin1Image]\r\nTop=16\r\nLeft=5");
    EXPECT_EQ(LayoutText(), expected);
    EXPECT_EQ(pad.size(), QSize(300, 400));
}

TEST_F(PinPadTest, ALayoutFileThatCannotBeWrittenLeavesTheBuiltInLayoutWithoutAMessage)
{
    // A file where the folder should be: neither the folder nor the layout can be made.
    folder.write("Skins/Default/PincodeImages", "not a folder");
    Start();
    for (int showing = 0; showing < 2; ++showing) {
        Pad().FormActivate();
        // Both showings keep the built-in 222×367 and key 0 at Left 0, Top 292.
        EXPECT_EQ(Pad().size(), QSize(222, 367));
        EXPECT_EQ(Pad().PinImage[0]->geometry(), QRect(0, 292, 74, 74));
    }
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(PinPadTest, MagentaPixelsAreSeeThrough)
{
    QImage background(222, 367, QImage::Format_RGB32);
    background.fill(QColor(40, 40, 40));
    // The left 20 columns are pure magenta.
    for (int y = 0; y < 367; ++y)
        for (int x = 0; x < 20; ++x)
            background.setPixelColor(x, y, QColor(255, 0, 255));
    folder.makeFolder("Skins/Default/PincodeImages");
    ASSERT_TRUE(background.save(folder.path("Skins/Default/PincodeImages/Background.png")));
    Start();
    Pad().FormActivate();
    // A point in the magenta strip lies outside the window mask; a point in the dark area lies
    // inside it.
    EXPECT_FALSE(Pad().mask().contains(QPoint(5, 200)));
    EXPECT_TRUE(Pad().mask().contains(QPoint(100, 200)));
}

TEST_F(PinPadTest, APictureThatCannotBeShownIsReportedAndThePadStillWorks)
{
    folder.write("Skins/Default/PincodeImages/Display.png", "not a picture");
    Start();
    // The broken display picture gives exactly one error dialog. Typing still works afterwards:
    // "12E" gives 12.
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].icon, platform::DialogIcon::Error);
    Type("12E");
    EXPECT_EQ(Pad().TypedPinValue, 12);
}
