// The configuration program's mouse areas and their preview, the skin choice with its preview
// window, and the About page's donation picture and cursor.
#include "config/MousePreview.h"
#include "config/Preview.h"
#include "config/conf.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Panel.h"
#include "platform/Process.h"
#include "platform/SpinEdit.h"
#include "shared/CSelectOnRunTime.h"
#include "support/ConfigFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Fixture for the mouse-area, skin and About tests. SetUp lays out the program folder, each test
// may add settings or skins, and only then calls Start, because the form reads everything in its
// constructor.
class ConfPages : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ConfigFakes fakes;
    // Members are destroyed in reverse order of declaration, so both preview windows go before the
    // form they were built with.
    std::unique_ptr<conf::TForm1> form;
    std::unique_ptr<Preview::TForm2> preview;
    std::unique_ptr<MousePreview::TForm4> mousePreview;

    void SetUp() override
    {
        // The Default skin folder, the three list files and TestImage1.png are read at start-up; a
        // missing one is reported in an error dialog, as the start-up tests check. Empty list
        // files are enough here.
        folder.makeFolder("Skins/Default");
        for (const char* list : { "ExecuteableExt.txt", "ImageExt.txt", "ImageLocation.txt" })
            folder.write(list, "");
        folder.WritePicture("TestImage1.png", Qt::blue, QSize(32, 24));
    }

    void Start()
    {
        // Settings written after this line are not seen, since the constructor reads them.
        form = std::make_unique<conf::TForm1>(folder.path(), fakes.services());
        preview = std::make_unique<Preview::TForm2>(form.get());
        mousePreview = std::make_unique<MousePreview::TForm4>(form.get());
        // The form reaches its preview windows only through these two pointers, so clicks on the
        // preview controls need them set.
        form->Form2 = preview.get();
        form->Form4 = mousePreview.get();
    }

    // Types text into the skin list as a user would: every keystroke changes the skin.
    void TypeSkin(const QString& text)
    {
        // Clearing first makes the typed text replace the current skin instead of being appended
        // to it.
        form->SkinsComboBox->lineEdit()->clear();
        QTest::keyClicks(form->SkinsComboBox->lineEdit(), text);
    }

    // Runs action once the preview window runs its modal loop (the opening animation before it
    // processes events too).
    void WhenPreviewIsModal(std::function<void()> action)
    {
        // The timer is a child of the form, so it is destroyed with the form even if the preview
        // never turns modal.
        auto* poll = new QTimer(form.get());
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, action] {
            // Being the active modal widget is not enough, because the opening animation also
            // processes events before the modal loop starts. A loop level of zero means that loop
            // is not running yet.
            if (QApplication::activeModalWidget() != preview.get() || QThread::currentThread()->loopLevel() == 0)
                return;
            poll->deleteLater();
            poll->stop();
            // The action runs inside the modal loop. It must close the preview, or the caller's
            // PreviewImageClick never returns.
            action();
        });
        poll->start(10);
    }
};

// The small screen is 140 x 105. An area reaching past an edge is moved back inside: 130 + 20 =
// 150 > 140 gives x = 140 - 20 = 120. An area larger than the screen is cut to 140 x 105 at 0,0.
TEST_F(ConfPages, AnAreaIsPutBackInsideTheSmallScreenAndSelectedAtItsClick)
{
    struct Case {
        QRect stored, expected;
    } cases[] = {
        { { 130, 0, 20, 20 }, { 120, 0, 20, 20 } }, // partly outside on the right
        { { 0, 95, 20, 20 }, { 0, 85, 20, 20 } }, // partly below
        { { -5, -7, 20, 20 }, { 0, 0, 20, 20 } },
        { { 10, 10, 200, 150 }, { 0, 0, 140, 105 } }, // larger than the screen
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(c.stored.x()).arg(c.stored.y()).arg(c.stored.width())
                         .arg(c.stored.height()).toStdString());
        form->KillPanel->setGeometry(c.stored);
        form->KillPanelClick(form->KillPanel);
        EXPECT_EQ(form->KillPanel->geometry(), c.expected);
        EXPECT_EQ(form->SelectOnRunTime->SelectControl(), form->KillPanel);
    }
}

// Stored values far outside the screen are held inside it. KillLeft 99999 gives 120. StartLeft -40
// gives 0. StartTop 2147483647, the largest int, gives 85 = 105 - 20 without overflowing. PreTop
// -99999 gives 0, and PreHeight 300 is cut to 105.
TEST_F(ConfPages, StoredAreasOffTheSmallScreenAreHeldInsideClickableAndSavedSo)
{
    folder.WriteSettings({ { "KillLeft", "99999" }, { "StartLeft", "-40" }, { "StartTop", "2147483647" },
        { "PreLeft", "50" }, { "PreTop", "-99999" }, { "PreWidth", "30" }, { "PreHeight", "300" } });
    Start();
    const struct {
        platform::TPanel* area;
        QRect held;
        const char* prefix;
    } cases[] = {
        { form->KillPanel, { 120, 0, 20, 20 }, "Kill" },
        { form->StartPanel, { 0, 85, 20, 20 }, "Start" },
        { form->PrePanel, { 50, 0, 30, 105 }, "Pre" },
    };
    // The area panels sit on TabSheet8. The window has to be active before the click below can
    // reach it.
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(c.area->geometry(), c.held);
        ASSERT_TRUE(c.area->isVisible());
        // A click on the area's middle in the window reaches it and selects it.
        const QPoint middle = c.area->mapTo(form.get(), c.area->rect().center());
        // Clicking through the window handle lets hit-testing pick the widget at that point, so an
        // area covered by another widget would fail here.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(form->SelectOnRunTime->SelectControl(), c.area);
        EXPECT_EQ(c.area->geometry(), c.held);
    }

    // BitBtn1 saves. The default of -1 tells a missing key apart from a saved value.
    form->BitBtn1->click();
    const platform::IniFile saved(folder.path("Kalvo.ini"));
    for (const auto& c : cases) {
        const QString prefix = QLatin1String(c.prefix);
        EXPECT_EQ(saved.ReadInteger("Options", prefix + "Left", -1), c.held.left()) << c.prefix;
        EXPECT_EQ(saved.ReadInteger("Options", prefix + "Top", -1), c.held.top()) << c.prefix;
        EXPECT_EQ(saved.ReadInteger("Options", prefix + "Width", -1), c.held.width()) << c.prefix;
        EXPECT_EQ(saved.ReadInteger("Options", prefix + "Height", -1), c.held.height()) << c.prefix;
    }
}

// A width of 0 and a height of -4 become 1, so the area keeps one clickable pixel.
TEST_F(ConfPages, StoredAreasOfNoSizeStillTakeClicks)
{
    folder.WriteSettings({ { "KillWidth", "0" }, { "KillHeight", "-4" } });
    Start();
    EXPECT_EQ(form->KillPanel->width(), 1);
    EXPECT_EQ(form->KillPanel->height(), 1);
}

// With no keys, each area is 20 x 20 in a corner: Start at 140 - 20 = 120, and Pre at 120, 105 -
// 20 = 85.
TEST_F(ConfPages, MissingKeysPlaceTheAreasInTheirCorners)
{
    Start();
    EXPECT_EQ(form->KillPanel->geometry(), QRect(0, 0, 20, 20));
    EXPECT_EQ(form->StartPanel->geometry(), QRect(120, 0, 20, 20));
    EXPECT_EQ(form->PrePanel->geometry(), QRect(120, 85, 20, 20));
}

// Both axes scale by the same factor here: 1024 / 140 and 768 / 105 are both 7.314... The values
// are rounded, so 20 gives 146 and 120 gives 878.
TEST_F(ConfPages, ThePreviewShowsTheAreasScaledToItsSize)
{
    Start();
    form->XSpinEdit->SetValue(1024);
    form->YSpinEdit->SetValue(768);
    form->ScreenPanelClick();
    EXPECT_TRUE(mousePreview->isVisible());
    EXPECT_EQ(mousePreview->size(), QSize(1024, 768));
    EXPECT_EQ(mousePreview->windowTitle(), "Preview 1024x768");
    EXPECT_EQ(mousePreview->KillPanel->geometry(), QRect(0, 0, 146, 146)); // 20 x 7.314...
    EXPECT_EQ(mousePreview->Label1->text(), "Kill\nTop: 0\nLeft: 0\nWidth: 146\nHeight: 146");
    // 120 x 7.314... = 877.7 and 85 x 7.314... = 621.7
    EXPECT_EQ(mousePreview->PrePanel->geometry(), QRect(878, 622, 146, 146));
    EXPECT_TRUE(mousePreview->Label3->text().startsWith("Pre\nTop: 622\n"));

    form->XSpinEdit->SetValue(800);
    form->YSpinEdit->SetValue(600);
    // A second click while the preview is open takes the new size and title.
    form->ScreenPanelClick();
    EXPECT_EQ(mousePreview->windowTitle(), "Preview 800x600");
    EXPECT_EQ(mousePreview->size(), QSize(800, 600));

    // A click on an area does nothing; one on the background closes the preview.
    QTest::mouseClick(mousePreview->KillPanel, Qt::LeftButton);
    EXPECT_TRUE(mousePreview->isVisible());
    QTest::mouseClick(mousePreview->Panel1, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_FALSE(mousePreview->isVisible());
}

TEST_F(ConfPages, TheCurrentResolutionFillsThePreviewSize)
{
    Start();
    form->GetCurrentResButtonClick();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(form->XSpinEdit->Value(), screen.width());
    EXPECT_EQ(form->YSpinEdit->Value(), screen.height());
}

// The preview window takes the size of the skin's Preview picture. Its caption is the skin name
// padded with two spaces, followed by the picture size.
TEST_F(ConfPages, ThePreviewWindowShowsTheSkinsPictureAtItsOwnSize)
{
    folder.makeFolder("Skins/Big");
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder.path("Skins/Big/Preview.jpg"), "JPG"));
    folder.WriteSettings({ { "SelectedSkin", "Big" } });
    Start();
    EXPECT_TRUE(form->PreviewImage->isEnabled());

    QSize shownSize;
    QString caption;
    WhenPreviewIsModal([&] {
        shownSize = preview->size();
        caption = preview->windowTitle();
        QTest::mouseClick(preview->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    });
    form->PreviewImageClick();
    EXPECT_EQ(shownSize, QSize(1024, 768));
    EXPECT_EQ(caption, "  Big  (1024 x 768)");
    EXPECT_FALSE(preview->isVisible()) << "a click on the picture closes it";

    // The picture removed after the choice: a small empty window, 0 x 0 by its caption.
    QFile::remove(folder.path("Skins/Big/Preview.jpg"));
    WhenPreviewIsModal([&] {
        caption = preview->windowTitle();
        shownSize = preview->size();
        preview->reject();
    });
    form->PreviewImageClick();
    EXPECT_EQ(caption, "  Big  (0 x 0)");
    EXPECT_EQ(shownSize, Preview::kEmptyPreviewSize);
}

// Each keystroke counts as a skin change. The partial name "Smal", a name with no folder, and
// "../Outside" all fall back to the limits 12 and 10 with no preview. "../Outside" is refused even
// though it has a skin.ini, whose 7 would otherwise show.
TEST_F(ConfPages, TypingASkinReloadsItsPreviewAndLimitsAtEveryKey)
{
    folder.makeFolder("Skins/Small");
    folder.WritePicture("Skins/Small/Preview.png", Qt::red, QSize(40, 30));
    folder.WriteIni("Skins/Small/skin.ini", { { "MainWindow", { { "MaxNumberOfImages", "6" }, { "MaxNumberOfConfigs", "3" } } } });
    // A skin outside the skins folder must never be read.
    folder.makeFolder("Outside");
    folder.WritePicture("Outside/Preview.png", Qt::red, QSize(40, 30));
    folder.WriteIni("Outside/skin.ini", { { "MainWindow", { { "MaxNumberOfImages", "7" } } } });
    Start();

    TypeSkin("Small");
    EXPECT_TRUE(form->PreviewImage->isEnabled());
    EXPECT_EQ(form->MaxImagesSpinEdit->Value(), 6);
    EXPECT_EQ(form->MaxConfigsSpinEdit->Value(), 3);
    // ConfigCount is still the start-up value even though MaxConfigsSpinEdit now shows 3.
    EXPECT_EQ(form->ConfigCount, 10) << "a skin change leaves the config count to the save";

    for (const QString& name : { QStringLiteral("Smal"), QStringLiteral("Nothing"), QStringLiteral("../Outside") }) {
        SCOPED_TRACE(name.toStdString());
        TypeSkin(name);
        EXPECT_FALSE(form->PreviewImage->isEnabled());
        EXPECT_TRUE(form->PreviewImage->Picture().Empty());
        EXPECT_EQ(form->MaxImagesSpinEdit->Value(), 12);
        EXPECT_EQ(form->MaxConfigsSpinEdit->Value(), 10);
    }

    // A choice from the list counts as a change too.
    const int small = form->SkinsComboBox->findText("Small");
    ASSERT_GE(small, 0);
    form->SkinsComboBox->setCurrentIndex(small);
    // QComboBox emits textActivated only on a user's choice, never on setCurrentIndex, so the test
    // emits it itself.
    emit form->SkinsComboBox->textActivated("Small");
    EXPECT_EQ(form->MaxImagesSpinEdit->Value(), 6);
}

// The donation picture starts the found opener once with the donation address. With no opener,
// nothing starts. No .html file may be left in the program folder either way.
TEST_F(ConfPages, TheDonationPictureOpensThePageOnceAndLeavesNoFile)
{
    Start();
    form->Image1Click();
    const QString opener = platform::Process::FindExecutable("xdg-open");
    if (opener.isEmpty()) {
        EXPECT_TRUE(fakes.processes.calls.isEmpty()) << "no opener: nothing starts";
    } else {
        EXPECT_EQ(fakes.processes.calls, QStringList({ "RunProgram " + opener + " " + conf::kDonationAddress }));
    }
    EXPECT_EQ(QDir(folder.path()).entryList({ "*.html" }, QDir::Files), QStringList());

    EXPECT_EQ(form->Image1->size(), QSize(73, 44));
    // WA_SetCursor being false means the picture has no cursor of its own. The pointing hand is
    // set on enter and removed again on leave.
    EXPECT_FALSE(form->Image1->testAttribute(Qt::WA_SetCursor));
    form->Image1MouseEnter();
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::PointingHandCursor);
    form->Image1MouseLeave();
    EXPECT_FALSE(form->Image1->testAttribute(Qt::WA_SetCursor));
}

} // namespace
