// The skin applied to the main window: picture lookup, the run-time slot and config controls, the
// layout file's rules, the default file and scaling to the screen.
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/Exception.h"
#include "platform/FlashMovie.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/VideoWindow.h"
#include "shared/HPanel.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

using Sections = QList<QPair<QString, KeyValues>>;

// Each test writes its own settings and layout and may start the program more than once. Every
// start goes through Start, which first closes the previous window.
class SkinLoadingTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    // The screen size the window reads. Tests set display.size before Start to scale to a given
    // screen.
    FakeDisplay display;
    std::unique_ptr<frontend::Program> program;

    void SetUp() override { folder.MakeConfigs(1); }
    void TearDown() override { Close(); }

    // Hidden first: a visible window closes with its half-second animation.
    void Close()
    {
        if (program && program->Form1) {
            program->Form1->hide();
            program->Form1->close();
        }
    }

    void Settings(const KeyValues& extra = {}, const KeyValues& names = {})
    {
        // The first of two equal keys counts: the test's own come first.
        KeyValues options = extra;
        // Labels and config labels stay shown and sound stays off unless a test sets those keys
        // itself.
        options += { { "HideLabels", "0" }, { "HideConfigLabels", "0" }, { "EnableSound", "0" } };
        folder.WriteSettings(options, names);
    }

    void Skin(const Sections& sections) { folder.WriteIni("Skins/Default/skin.ini", sections); }

    touch::TForm1& Start(const QStringList& arguments = {})
    {
        Close();
        frontend::Services services = fakes.services();
        // The fake display replaces the services' own, so the test controls the screen size.
        services.display = &display;
        program = std::make_unique<frontend::Program>(App(), folder.path(), arguments, services);
        return *program->Form1;
    }

    touch::TForm1& Form() { return *program->Form1; }
    // isVisibleTo the window tells whether a control would show, without the window being shown.
    bool Shown(const QWidget* w) { return w->isVisibleTo(program->Form1.get()); }
};

QColor CentreColour(const platform::TImage& image)
{
    // An empty control has a null frame and yields an invalid QColor, which a case expects as
    // "empty".
    const QImage& frame = image.CurrentFrame();
    return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
}

} // namespace

TEST_F(SkinLoadingTest, PictureLookupFallsBackToTheSkinRootInTheSharedOrder)
{
    Settings();
    Skin({ { "MainWindow", { { "NumberOfImages", "1" } } } });
    touch::TForm1& form = Start();
    // The page folder is searched first, then SkinFolder, the skin root.
    const QString page = form.PageFolder();

    struct Case {
        const char* name;
        QStringList pageFiles, rootFiles; // "name:colour"; colour "junk" writes bytes no decoder takes
        QString mask;
        QColor expected; // invalid: the control ends empty
        QString error = {}; // the picture layer's error that reaches the caller ("*": any)
    };
    // "lime" names the same colour as Qt::green. The sorted case expects it because Forward.bmp
    // sorts before Forward.png.
    const Case cases[] = {
        { "page folder first", { "Backward.png:red" }, { "Backward.png:blue" }, "Backward.*", Qt::red },
        { "root when the page folder has none", {}, { "Backward.png:blue" }, "Backward.*", Qt::blue },
        { "neither: empty", {}, {}, "Backward.*", QColor() },
        { "first in sorted order", { "Forward.png:red", "Forward.bmp:lime" }, {}, "Forward.*", Qt::green },
        { "letter case of the name", { "FORWARD.PNG:blue" }, {}, "Forward.*", Qt::blue },
        // A refused first match is not passed over: its error reaches the caller, and the
        // control keeps what it showed.
        { "undecodable first match", { "Forward.bmp:junk", "Forward.png:red" }, {}, "Forward.*", Qt::white,
            "*" },
        { "unknown extension first", { "Forward.abc:junk", "Forward.png:red" }, {}, "Forward.*", Qt::white,
            "Unknown picture file extension (.abc)" },
    };
    for (const Case& c : cases) {
        // Each case starts from an empty page folder and a root with no Backward or Forward files,
        // so no file from an earlier case can be found.
        QDir(page).removeRecursively();
        for (const QString& f : QDir(form.SkinFolder()).entryList({ "Backward*", "Forward*", "FORWARD*" }))
            QFile::remove(form.SkinFolder() + "/" + f);
        const auto write = [&](const QString& dir, const QStringList& files) {
            QDir().mkpath(dir);
            for (const QString& spec : files) {
                const QString name = spec.section(':', 0, 0), colour = spec.section(':', 1);
                // Bytes that no decoder takes, under a picture file name.
                if (colour == "junk") {
                    QFile junk(dir + "/" + name);
                    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
                    junk.write("not a picture");
                    continue;
                }
                QImage image(16, 16, QImage::Format_RGB32);
                image.fill(QColor(colour));
                // A name ending in .bmp is saved as BMP; every other name, FORWARD.PNG included,
                // is saved as PNG.
                ASSERT_TRUE(image.save(dir + "/" + name, name.endsWith(".bmp") ? "BMP" : "PNG"));
            }
        };
        QDir().mkpath(page);
        write(page, c.pageFiles);
        write(form.SkinFolder(), c.rootFiles);
        platform::TImage image;
        image.resize(16, 16);
        // Every case starts with white shown. That separates a kept picture (white) from a cleared
        // one (invalid) and a newly loaded one.
        image.LoadFromFile(folder.WritePicture("old.png", Qt::white)); // what was shown before goes
        QString error;
        try {
            // LoadImage may throw the picture layer's exception. Its message is compared with the
            // case's error, and an empty expected error means nothing may be thrown.
            form.LoadImage(image, page, c.mask);
        } catch (const platform::Exception& e) {
            error = e.message();
        }
        EXPECT_EQ(CentreColour(image), c.expected) << c.name;
        if (c.error == "*")
            EXPECT_FALSE(error.isEmpty()) << c.name;
        else
            EXPECT_EQ(error, c.error) << c.name;
    }
}

// A skin file that is no picture is reported when the window is made; the window is made all the
// same.
TEST_F(SkinLoadingTest, AButtonFileThatIsNoPictureIsReportedAtStartUp)
{
    Settings();
    Skin({ { "MainWindow", { { "NumberOfImages", "1" } } } });
    // A .txt file matches the Forward.* lookup but has an extension no picture loader knows.
    folder.write("Skins/Default/Forward.txt", "a note, not a picture");
    Start();
    ASSERT_FALSE(fakes.dialogs.shown.isEmpty());
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Unknown picture file extension (.txt)");
    EXPECT_EQ(fakes.dialogs.shown[0].icon, platform::DialogIcon::Error);
    // The error is reported and start-up goes on; EndProgram stays false.
    EXPECT_FALSE(Form().EndProgram);
}

// Bounds no display can show are held to the screen: nothing is scaled past it, the window
// paints and Esc still quits.
TEST_F(SkinLoadingTest, HugeBoundsAreHeldToTheScreen)
{
    // Run once laid out as written and once scaled to the screen.
    for (const bool autoResize : { false, true }) {
        SCOPED_TRACE(autoResize ? "AutoResize" : "as laid out");
        Settings({ { "AutoResize", autoResize ? "1" : "0" }, { "EnableTransitions", "0" } });
        // The values reach 2000000000 and the ends of int, so sums such as left plus width, and
        // any scaling, would pass the range of int.
        Skin({ { "MainWindow",
                   { { "Width", "2000000000" }, { "Height", "2000000000" }, { "NumberOfImages", "2" } } },
            { "Image01", BoundsKeys(0, 0, 20000, 15000) },
            { "Image02", BoundsKeys(-2000000000, 2000000000, 2000000000, 2000000000) },
            { "PageLabel", BoundsKeys(0, 0, 2000000000, 40) },
            { "Label01", BoundsKeys(INT_MIN, INT_MIN, INT_MIN, INT_MIN) },
            { "Label02", BoundsKeys(INT_MAX, INT_MAX, INT_MAX, INT_MAX) } });
        folder.WritePicture("Skins/Default/Background.png", Qt::blue);
        folder.WritePictureGame(1, 1, Qt::red);
        touch::TForm1& form = Start();
        const QRect screen(QPoint(0, 0), form.ScreenSize());
        form.show();
        form.LoadImages();
        // grab paints the window into a pixmap; a null result would mean the window could not be
        // painted.
        EXPECT_FALSE(form.grab().isNull());
        // Every child widget is checked against the screen, including those the layout does not
        // name.
        for (const QWidget* control : form.findChildren<QWidget*>()) {
            EXPECT_LE(control->width(), screen.width()) << control->objectName().toStdString();
            EXPECT_LE(control->height(), screen.height()) << control->objectName().toStdString();
            EXPECT_LE(std::abs(control->x()), screen.width()) << control->objectName().toStdString();
            EXPECT_LE(std::abs(control->y()), screen.height()) << control->objectName().toStdString();
        }
        EXPECT_LE(form.width(), screen.width());
        // Esc must still reach the window and set Quitting.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(program->Form5->Quitting);
    }
}

TEST_F(SkinLoadingTest, EmptyButtonsAndDisabledSlotPicturesStillTakeTouches)
{
    Settings();
    Skin({ { "MainWindow", { { "NumberOfImages", "2" } } }, { "Image01", BoundsKeys(10, 10, 80, 60) } });
    touch::TForm1& form = Start();
    form.show();
    // This skin has no Forward picture, so ForwardImage shows nothing, yet it must still emit
    // Clicked.
    ASSERT_TRUE(form.ForwardImage->Picture().Empty());
    QSignalSpy forward(form.ForwardImage, &platform::TImage::Clicked);
    QTest::mouseClick(form.ForwardImage, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(forward.count(), 1);

    // An enabled slot picture reports its own click; a disabled one's reaches the slot frame.
    QSignalSpy picture(form.GImage[1], &platform::TImage::Clicked);
    QSignalSpy frame(form.GameImage[1], &platform::TPanel::clicked);
    QTest::mouseClick(form.GImage[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(picture.count(), 1);
    EXPECT_EQ(frame.count(), 0);
    // While disabled, the slot picture emits nothing; the same click is counted on the frame
    // instead.
    form.GImage[1]->setEnabled(false);
    QTest::mouseClick(form.GImage[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(picture.count(), 1);
    EXPECT_EQ(frame.count(), 1);

    // Each control reaches its handler (a connection to the window exists for each signal).
    const auto bound = [&](QObject* sender, const char* signal) {
        // disconnect returns true only if at least one connection from that signal to the window
        // existed. It also removes those connections, which is why these checks come last.
        return QObject::disconnect(sender, signal, &form, nullptr);
    };
    EXPECT_TRUE(bound(form.GImage[2], SIGNAL(Clicked())));
    EXPECT_TRUE(bound(form.GameImage[2], SIGNAL(clicked())));
    EXPECT_TRUE(bound(form.GameLabel[2], SIGNAL(Clicked())));
    EXPECT_TRUE(bound(form.ShockWaveWindow[2], SIGNAL(Click(platform::FlashMovie*))));
    EXPECT_TRUE(bound(form.VideoWindow[2], SIGNAL(Click(platform::VideoWindow*))));
    EXPECT_TRUE(bound(form.PicShow[2], SIGNAL(Complete(platform::PicShow*))));
    EXPECT_TRUE(bound(form.FilterGraph[2], SIGNAL(DSEvent(platform::FilterGraph*, int, qintptr, qintptr))));
    EXPECT_TRUE(bound(form.ConfigImage[2], SIGNAL(Clicked())));
    EXPECT_TRUE(bound(form.ConfigImage[2], SIGNAL(DoubleClicked())));
    EXPECT_TRUE(bound(form.ConfigLabel[2], SIGNAL(Clicked())));
    EXPECT_TRUE(bound(form.PowerOffImage, SIGNAL(Clicked())));
    EXPECT_TRUE(bound(form.PageImage, SIGNAL(DoubleClicked())));
    EXPECT_TRUE(bound(form.ConfigBackwardImage, SIGNAL(DoubleClicked())));
    EXPECT_TRUE(bound(form.PageLabel, SIGNAL(Clicked())));
    EXPECT_TRUE(bound(form.Mp3InfoLabel, SIGNAL(Clicked())));
}

TEST_F(SkinLoadingTest, NineSlotSetsWithTheirNamesTagsAndStacking)
{
    // Keyboard navigation puts the bevel on slot 1. FrameThickness 4 and FrameColor 255 come back
    // as BevelWidth and LightColor.
    Settings({ { "EnableKeyboardNavigation", "1" }, { "FrameThickness", "4" }, { "FrameColor", "255" } });
    Skin({ { "MainWindow",
        { { "MaxNumberOfImages", "9" }, { "MaxNumberOfConfigs", "3" }, { "NumberOfImages", "9" } } } });
    touch::TForm1& form = Start();
    // The tables are indexed from 1: nine sets need ten entries with entry 0 null, and three
    // configs need four.
    EXPECT_EQ(form.GImage.size(), 10u);
    EXPECT_EQ(form.ConfigImage.size(), 4u);
    EXPECT_EQ(form.GImage[0], nullptr);
    for (const char* prefix :
        { "GameLabel", "GameImage", "GImage", "PicShow", "ShockWaveWindow", "FilterGraph", "VideoWindow" }) {
        EXPECT_NE(form.findChild<QObject*>(QString(prefix) + "9"), nullptr) << prefix;
        EXPECT_EQ(form.findChild<QObject*>(QString(prefix) + "10"), nullptr) << prefix;
    }
    EXPECT_EQ(form.findChild<QObject*>("ConfigImage4"), nullptr);

    // QObject::children lists siblings in stacking order, bottom first, so a higher index is drawn
    // above a lower one.
    const QObjectList& top = form.children();
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(form.GImage[n]->objectName(), QStringLiteral("GImage%1").arg(n));
        EXPECT_EQ(form.GImage[n]->Tag(), n);
        EXPECT_EQ(form.GameLabel[n]->Tag(), n);
        EXPECT_EQ(form.PicShow[n]->Tag(), n);
        EXPECT_EQ(form.ShockWaveWindow[n]->Tag(), n);
        EXPECT_EQ(form.VideoWindow[n]->Tag(), n);
        EXPECT_EQ(form.GameImage[n]->property("Tag").toInt(), n);
        EXPECT_EQ(form.VideoWindow[n]->GetFilterGraph(), form.FilterGraph[n]);
        // Inside the frame from the bottom: picture, transition, Flash player, video.
        const QObjectList& inside = form.GameImage[n]->children();
        EXPECT_LT(inside.indexOf(form.GImage[n]), inside.indexOf(form.PicShow[n]));
        EXPECT_LT(inside.indexOf(form.PicShow[n]), inside.indexOf(form.ShockWaveWindow[n]));
        EXPECT_LT(inside.indexOf(form.ShockWaveWindow[n]), inside.indexOf(form.VideoWindow[n]));
        // Frames above every label and picture of the window, later slots' labels included.
        EXPECT_GT(top.indexOf(form.GameImage[n]), top.indexOf(form.GameLabel[9]));
        EXPECT_GT(top.indexOf(form.GameImage[n]), top.indexOf(form.ConfigLabel[3]));
        EXPECT_GT(top.indexOf(form.GameLabel[n]), top.indexOf(form.ConfigBackwardImage));
        // Only the keyboard selection's frame shows a bevel.
        EXPECT_EQ(form.GameImage[n]->BevelOuter(),
            n == 1 ? platform::TBevelCut::bvRaised : platform::TBevelCut::bvNone);
        EXPECT_EQ(form.GameImage[n]->BevelWidth(), 4);
        EXPECT_EQ(form.GameImage[n]->LightColor(), 255);
    }
    // Config picture 1 lies above ConfigBackwardImage and below its own label.
    EXPECT_GT(top.indexOf(form.ConfigImage[1]), top.indexOf(form.ConfigBackwardImage));
    EXPECT_LT(top.indexOf(form.ConfigImage[1]), top.indexOf(form.ConfigLabel[1]));

    // A limit far beyond 99 makes no more than 99 sets.
    Skin({ { "MainWindow", { { "MaxNumberOfImages", "5000" }, { "MaxNumberOfConfigs", "-3" } } } });
    touch::TForm1& big = Start();
    // 99 sets plus the unused entry 0 make 100. A negative config limit leaves only entry 0 and no
    // configs.
    EXPECT_EQ(big.GImage.size(), 100u);
    EXPECT_EQ(big.Limits.MaxNumberOfImages, 99);
    EXPECT_EQ(big.ConfigImage.size(), 1u);
    EXPECT_EQ(big.NumberOfConfigs, 0);
}

TEST_F(SkinLoadingTest, LayoutPlacesSlotsLabelsAndButtons)
{
    // Step 7 and style 33 come from settings; only the run outside skin mode may take them.
    Settings({ { "TransitionSpeed", "7" }, { "ForwardTransition", "33" } });
    folder.WritePicture("Skins/Default/Background.png", Qt::blue);
    // With top first, Image01 (10, 20, 200, 150) becomes QRect(20, 10, 200, 150), and Label02
    // (300, 310, 120, 30) becomes QRect(310, 300, 120, 30).
    Skin({ { "MainWindow", { { "Width", "800" }, { "Height", "600" }, { "NumberOfImages", "2" } } },
        { "GameLabels", { { "Alignment", "2" } } },
        { "PageLabel",
            { { "Alignment", "7" }, { "Top", "5" }, { "Left", "6" }, { "Width", "70" },
                { "Height", "20" } } },
        { "Image01", BoundsKeys(10, 20, 200, 150) }, { "Label02", BoundsKeys(300, 310, 120, 30) },
        { "ConfigBackwardImage", BoundsKeys(1, 2, 3, 4) },
        { "DisplayFont",
            { { "Font Name", "DejaVu Sans" }, { "Font Size", "20" }, { "Font Color", "255" } } } });
    touch::TForm1& form = Start({ "SKINMODE" });
    EXPECT_EQ(form.size(), QSize(800, 600));
    EXPECT_EQ(form.BackgroundImage->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(form.OverlayImage->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(20, 10, 200, 150));
    EXPECT_EQ(form.GameImage[2]->geometry(), QRect(100, 100, 100, 100)); // missing keys: defaults
    EXPECT_EQ(form.GameLabel[2]->geometry(), QRect(310, 300, 120, 30));
    EXPECT_EQ(form.GameLabel[1]->Alignment(), platform::taRightJustify);
    EXPECT_EQ(form.PageLabel->Alignment(), platform::taLeftJustify); // 7 keeps what it had
    EXPECT_EQ(form.PageLabel->geometry(), QRect(6, 5, 70, 20));
    EXPECT_EQ(form.ConfigBackwardImage->geometry(), QRect(2, 1, 3, 4));
    EXPECT_EQ(form.ForwardImage->geometry(), QRect(100, 100, 100, 100));
    // The slot media fill the frame; the transition takes the settings' step and style.
    EXPECT_EQ(form.GImage[1]->geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(form.VideoWindow[1]->geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(form.PicShow[1]->geometry(), QRect(0, 0, 200, 150));
    EXPECT_EQ(form.ShockWaveWindow[1]->geometry(), QRect(0, 0, 200, 150));
    // Skin mode reads no option but the skin: no step, no style.
    EXPECT_EQ(form.PicShow[1]->Step(), 0);
    // The game labels take the window's font, which is the display font.
    EXPECT_EQ(form.GameLabel[1]->font().family(), "DejaVu Sans");
    EXPECT_EQ(form.GameLabel[1]->font().pixelSize(), platform::PixelsFromPoints(20));
    // Font Color 255 in the layout comes back as Qt::red.
    EXPECT_EQ(form.GameLabel[1]->FontColor(), QColor(Qt::red));
    EXPECT_EQ(form.FontPanel1->Caption(), "DejaVu Sans");

    // Outside skin mode: pictures shown and enabled, the settings' transition.
    touch::TForm1& run = Start();
    EXPECT_TRUE(Shown(run.GImage[1]));
    EXPECT_TRUE(run.GImage[1]->isEnabled());
    // Slot 3 lies past NumberOfImages 2 and shows no picture.
    EXPECT_FALSE(Shown(run.GImage[3]));
    EXPECT_EQ(run.PicShow[1]->Step(), 7);
    EXPECT_EQ(run.PicShow[1]->Style(), 33);
    // PageLastIndex equals the slot count here, 2.
    EXPECT_EQ(run.PageLastIndex, 2);
}

TEST_F(SkinLoadingTest, HideLabelsOnlyOutsideSkinMode)
{
    Skin({ { "MainWindow", { { "NumberOfImages", "3" } } } });
    // Three runs: labels hidden outside skin mode; HideLabels ignored in skin mode; labels not
    // hidden at all.
    for (const auto& [hide, arguments, shown] : { std::tuple { "1", QStringList {}, false },
             { "1", QStringList { "SKINMODE" }, true }, { "0", QStringList {}, true } }) {
        Settings({ { "HideLabels", hide } });
        touch::TForm1& form = Start(arguments);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(Shown(form.GameLabel[n]), shown) << hide << arguments.join("").toStdString();
            // A label's enabled state follows whether it is shown.
            EXPECT_EQ(form.GameLabel[n]->isEnabled(), shown);
        }
        EXPECT_FALSE(Shown(form.GameLabel[4]));
        EXPECT_TRUE(Shown(form.GameImage[3]));
        // No slot picture shows in skin mode, so a touch on a slot reaches its frame.
        EXPECT_EQ(Shown(form.GImage[1]), arguments.isEmpty());
    }
}

TEST_F(SkinLoadingTest, ConfigButtonsOnlyForMoreThanOneConfig)
{
    // Config02 gets the name Racing from the settings' names; Config01 has none, so its caption is
    // empty.
    Settings({}, { { "Config02", "Racing" } });
    folder.WritePicture("Skins/Default/ConfigImages/inactive/1.png", Qt::green);
    QImage magenta(8, 8, QImage::Format_RGB32);
    magenta.fill(Qt::magenta);
    // 3.bmp sits in the skin root, not in ConfigImages, and is still found for config 3.
    ASSERT_TRUE(magenta.save(folder.path("Skins/Default/3.bmp"), "BMP"));
    // Counts 0, 1 and 3. Buttons and labels show only when there is more than one config, and then
    // only up to the count.
    for (int configs : { 0, 1, 3 }) {
        Skin({ { "MainWindow", { { "NumberOfConfigs", QString::number(configs) } } },
            { "ConfigImage02", BoundsKeys(40, 50, 60, 70) }, { "ConfigLabels", { { "Alignment", "0" } } } });
        touch::TForm1& form = Start();
        // Checked up to index 10: the layout sets no MaxNumberOfConfigs, and the tables reach that
        // index.
        for (int n = 1; n <= 10; ++n) {
            const bool shown = configs > 1 && n <= configs;
            EXPECT_EQ(Shown(form.ConfigImage[n]), shown) << configs << " configs, button " << n;
            EXPECT_EQ(Shown(form.ConfigLabel[n]), shown) << configs << " configs, label " << n;
        }
        EXPECT_EQ(form.ConfigLabel[2]->Caption(), "Racing");
        EXPECT_EQ(form.ConfigLabel[1]->Caption(), "");
        if (configs == 3) {
            // ConfigImage02 (40, 50, 60, 70) becomes QRect(50, 40, 60, 70), top first.
            EXPECT_EQ(form.ConfigImage[2]->geometry(), QRect(50, 40, 60, 70));
            EXPECT_EQ(form.ConfigImage[3]->geometry(), QRect(40, 40, 50, 50)); // 10n + 10
            // ConfigLabel3 has no section and takes (0, 0, 100, 16).
            EXPECT_EQ(form.ConfigLabel[3]->geometry(), QRect(0, 0, 100, 16));
            EXPECT_EQ(form.ConfigLabel[3]->Alignment(), platform::taLeftJustify);
            EXPECT_EQ(CentreColour(*form.ConfigImage[3]), QColor(Qt::magenta)); // root fallback
        }
    }
}

TEST_F(SkinLoadingTest, PerConfigLayoutAfterTheCommonOneAndCountsHeldToTheLimits)
{
    Settings();
    Skin({ { "MainWindow", { { "NumberOfImages", "12" } } } });
    touch::TForm1& form = Start();
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(Shown(form.GameImage[n])) << n;

    // A per-config layout with six slots and bounds for slot 3 only.
    const QString page = folder.WriteIni("Skins/Default/PageImages/Config02/skin.ini",
        { { "MainWindow", { { "NumberOfImages", "6" } } }, { "Image03", BoundsKeys(1, 2, 3, 4) } });
    const QRect kiosk = form.geometry();
    // Loading a later file replaces the counts and bounds it holds.
    form.LoadSkin(page);
    EXPECT_EQ(form.geometry(), kiosk); // the started kiosk window keeps covering the screen
    EXPECT_EQ(form.NumberOfImages, 6);
    EXPECT_EQ(form.PageLastIndex, 6);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(Shown(form.GameImage[n]), n <= 6) << n;
    // Image03 (1, 2, 3, 4) becomes QRect(2, 1, 3, 4).
    EXPECT_EQ(form.GameImage[3]->geometry(), QRect(2, 1, 3, 4));
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(100, 100, 100, 100)); // never the common file's

    // Counts beyond the limits (possible in a per-config file) stop at the tables' ends; 300 is
    // kept in eight bits first, as 44.
    const struct {
        const char* images;
        const char* configs;
        int numberOfImages, numberOfConfigs;
    } cases[]
        = { { "40", "50", 12, 10 }, { "300", "-4", 12, 0 }, { "0", "2", 0, 2 }, { "256", "10", 0, 10 } };
    // 40 stops at twelve slots and 50 at ten configs. 300 ends at 12, and -4 configs give 0. 256
    // kept in eight bits is 0, so no slot shows.
    for (const auto& c : cases) {
        folder.WriteIni("Skins/Default/PageImages/Config02/skin.ini",
            { { "MainWindow", { { "NumberOfImages", c.images }, { "NumberOfConfigs", c.configs } } } });
        form.LoadSkin(page);
        EXPECT_EQ(form.NumberOfImages, c.numberOfImages) << c.images;
        EXPECT_EQ(form.NumberOfConfigs, c.numberOfConfigs) << c.configs;
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(Shown(form.GameImage[n]), n <= c.numberOfImages) << c.images << " slot " << n;
    }
    // No slots: one page and nothing to page to.
    EXPECT_EQ(touch::PageCountFor(30, form.NumberOfImages), 1);
}

TEST_F(SkinLoadingTest, AutoResizeScalesBoundsAndFontsRoundingHalvesToEven)
{
    Settings({ { "AutoResize", "1" }, { "FrameThickness", "3" }, { "EnableKeyboardNavigation", "1" } });
    // Writes a 1024 by 768 layout with one slot at the given left, and the same size for both
    // fonts.
    const auto skin = [&](int fontSize, int left) {
        Skin({ { "MainWindow", { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "1" } } },
            { "Image01", BoundsKeys(100, left, 200, 150) },
            { "DisplayFont", { { "Font Size", QString::number(fontSize) } } },
            { "ConfigDisplayFont", { { "Font Size", QString::number(fontSize) } } } });
    };
    struct Case {
        QSize screen;
        int fontSize, left;
        QRect slot;
        int points;
    };
    // Row one scales 1.25 across and 1024/768 down: left 100 becomes 125, top 100 becomes 133.33
    // then 133, width 200 becomes 250, height 150 becomes 200. The font gives 14 × 1024/768 ≈
    // 18.67, which becomes 19 (14 × 1.25 would be 17.5, giving 18). Row two scales 1.5 both ways;
    // row three not at all.
    const Case cases[] = {
        { { 1280, 1024 }, 14, 100, QRect(125, 133, 250, 200), 19 },
        { { 1536, 1152 }, 15, 101, QRect(152, 150, 300, 225), 22 }, // 151.5 and 22.5 go to even
        { { 1024, 768 }, 14, 100, QRect(100, 100, 200, 150), 14 },
    };
    for (const Case& c : cases) {
        display.size = c.screen;
        skin(c.fontSize, c.left);
        touch::TForm1& form = Start();
        EXPECT_EQ(form.GameImage[1]->geometry(), c.slot) << c.screen.width();
        form.show(); // a hidden frame places its filling children when it is shown
        EXPECT_EQ(form.BackgroundImage->size(), c.screen);
        // The games font panel, the window and the config font panel all get the same scaled size.
        EXPECT_EQ(platform::FontPoints(form.FontPanel1->font()), c.points);
        EXPECT_EQ(platform::FontPoints(form.font()), c.points);
        EXPECT_EQ(platform::FontPoints(form.FontPanel2->font()), c.points);
        // The selection frame keeps its width in screen pixels; the picture fills inside it.
        EXPECT_EQ(form.GameImage[1]->BevelWidth(), 3);
        // The frame is 250 by 200 on the first screen, so a 3-pixel border gives (3, 3, 244, 194).
        EXPECT_EQ(form.GImage[1]->geometry(), QRect(3, 3, c.slot.width() - 6, c.slot.height() - 6));
    }

    // A layout of no size is not scaled (and does not fail).
    display.size = { 1280, 1024 };
    // Width 0 leaves no ratio to scale by, so the bounds stay as written.
    Skin({ { "MainWindow", { { "Width", "0" }, { "Height", "768" }, { "NumberOfImages", "1" } } },
        { "Image01", BoundsKeys(100, 100, 200, 150) } });
    touch::TForm1& form = Start();
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(100, 100, 200, 150));
}

TEST_F(SkinLoadingTest, MissingLayoutIsWrittenInTheDefaultOrder)
{
    Settings();
    // An empty skin folder: with no skin.ini, the program writes its default layout there.
    QDir().mkpath(folder.path("Skins/Default"));
    touch::TForm1& form = Start();
    // The default layout's counts are 12 slots and 10 configs.
    EXPECT_EQ(form.NumberOfImages, 12);
    EXPECT_EQ(form.NumberOfConfigs, 10);
    EXPECT_EQ(form.PageLastIndex, 12);
    EXPECT_TRUE(form.GImage[12]->isEnabled());
    EXPECT_FALSE(Shown(form.GImage[12]));
    EXPECT_TRUE(form.ConfigImage[10]->isEnabled());

    QFile file(folder.path("Skins/Default/skin.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList sections;
    const QString text = QString::fromUtf8(file.readAll());
    // The pattern needs \r before each line end, so the written file must use CRLF line endings.
    static const QRegularExpression header(R"(^\[(.*)\]\r$)", QRegularExpression::MultilineOption);
    for (auto it = header.globalMatch(text); it.hasNext();)
        sections << it.next().captured(1);
    QStringList expected = { "MainWindow", "DisplayFont" };
    for (int n = 1; n <= 12; ++n)
        expected << QStringLiteral("Image%1").arg(n, 2, 10, QChar('0'))
                 << QStringLiteral("Label%1").arg(n, 2, 10, QChar('0'));
    for (int n = 1; n <= 10; ++n)
        expected << QStringLiteral("ConfigImage%1").arg(n, 2, 10, QChar('0'))
                 << QStringLiteral("ConfigLabel%1").arg(n, 2, 10, QChar('0'));
    expected << "PageLabel"
             << "Mp3InfoLabel"
             << "BackwardImage"
             << "ForwardImage"
             << "PowerOffImage"
             << "NextMp3Image"
             << "ConfigBackwardImage"
             << "PageImage";
    EXPECT_EQ(sections, expected);
    EXPECT_TRUE(text.startsWith(
        "[MainWindow]\r\nWidth=1024\r\nHeight=768\r\nNumberOfImages=12\r\nNumberOfConfigs=10\r\n"));
    EXPECT_TRUE(
        text.contains("[DisplayFont]\r\nFont Name=Bodoni MT\r\nFont Size=14\r\nFont Color=65535\r\n"));
    // Writing the default raises no dialog.
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());

    // A skin that cannot be written to: the refused write is reported and the window goes on
    // (without a Default skin, which would stand in for a skin folder that is not there).
    Settings({ { "SelectedSkin", "Missing" } });
    // A plain file sits where the Missing skin's folder would be, so no skin.ini can be written
    // under it.
    folder.write("Skins/Missing", "a file where the skin folder should be");
    QDir(folder.path("Skins/Default")).removeRecursively();
    touch::TForm1& other = Start();
    // Only the refused write is reported.
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_TRUE(fakes.dialogs.shown[0].text.startsWith("Unable to write to "))
        << fakes.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(fakes.dialogs.shown[0].icon, platform::DialogIcon::Error);
    EXPECT_FALSE(other.EndProgram);
}

// The page pictures follow one set of rules wherever they are loaded: a hidden power-off or
// next-song button gets no picture, at start-up and when a layout is applied again alike.
TEST_F(SkinLoadingTest, HiddenButtonsGetNoPictureWhereverThePageIsLoaded)
{
    Skin({ { "MainWindow", { { "NumberOfImages", "1" } } } });
    folder.WritePicture("Skins/Default/PowerOff.png", Qt::red);
    folder.WritePicture("Skins/Default/NextMp3.png", Qt::green);
    folder.WritePicture("Skins/Default/Forward.png", Qt::blue);
    // Both settings are tried, and each starts a new program.
    for (const bool hide : { false, true }) {
        SCOPED_TRACE(hide ? "hidden" : "shown");
        Settings({ { "HidePoweroffImage", hide ? "1" : "0" }, { "HideNextMp3Image", hide ? "1" : "0" } });
        touch::TForm1& form = Start();
        // Load 0 checks the pictures at start-up; load 1 applies the common layout again through
        // LoadSkin.
        for (int load = 0; load < 2; ++load) {
            if (load == 1)
                form.LoadSkin(SkinFile::CommonFile(form.ProgramFolder, form.SkinName));
            EXPECT_EQ(form.PowerOffImage->CurrentFrame().isNull(), hide) << load;
            EXPECT_EQ(form.NextMp3Image->CurrentFrame().isNull(), hide) << load;
            // The Forward button is never hidden and gets its picture on both loads.
            EXPECT_FALSE(form.ForwardImage->CurrentFrame().isNull()) << load;
        }
    }
}
