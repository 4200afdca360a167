// Skin mode and the skin editor: touches select controls, the editor's fields, buttons, fonts and
// pages change the main window, Save writes the layout, and closing the editor ends the program.
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/Properties.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Label.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "shared/CSelectOnRunTime.h"
#include "shared/HPanel.h"
#include "shared/SkinFile.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test gets a fresh program folder with three configs and a Default layout. Nothing starts
// until a test calls Start, so a test can still rewrite the layout first, as the Save test does.
class SkinEditorTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    // Holds the dialog, colour and font answers the tests queue, and records the dialogs shown,
    // the pickers asked and the processes started.
    FrontEndFakes fakes;
    std::unique_ptr<frontend::Program> program;

    void SetUp() override
    {
        // Three configs match NumberOfConfigs=3 in the layout, so the editor's page list holds
        // Common plus Config01 to Config03.
        folder.MakeConfigs(3);
        folder.WriteSettings({ { "SelectedSkin", "Default" } });
        Skin();
    }
    void TearDown() override
    {
        // program stays null if a test fails before Start, and Form1 is checked too, so tear-down
        // works either way.
        if (program && program->Form1) {
            program->Form1->hide();
            program->Form1->close();
        }
    }

    // A common layout of 3 slots and 3 configs.
    void Skin(const QList<QPair<QString, KeyValues>>& extra = {})
    {
        // BoundsKeys takes top, left, width, height: Image01's (10, 20, 100, 80) is the QRect(20,
        // 10, 100, 80) the tests expect. Image03 has no section, so slot 3 takes the default
        // bounds (100, 100, 100, 100).
        QList<QPair<QString, KeyValues>> sections = {
            { "MainWindow",
                { { "Width", "1024" }, { "Height", "768" }, { "NumberOfImages", "3" }, { "NumberOfConfigs", "3" },
                    { "MaxNumberOfImages", "4" }, { "MaxNumberOfConfigs", "3" } } },
            { "Image01", BoundsKeys(10, 20, 100, 80) },
            { "Image02", BoundsKeys(10, 200, 100, 80) },
            { "Label01", BoundsKeys(95, 20, 100, 16) },
            { "ForwardImage", BoundsKeys(700, 900, 50, 40) },
        };
        // Extra sections are appended after the common ones, so a test can add a control such as
        // Image04 without restating the rest.
        sections += extra;
        folder.WriteIni("Skins/Default/skin.ini", sections);
    }

    touch::TForm1& Start()
    {
        // Each call builds a new Program in skin mode on the fakes' services. Reassigning the
        // unique_ptr destroys any earlier one.
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList { "SKINMODE" }, fakes.services());
        return *program->Form1;
    }
    Properties::TForm2& Editor() { return *program->Form2; }
    QString CommonFile() { return folder.path("Skins/Default/skin.ini"); }
    // The config number is padded to two digits: PageFile(3) is
    // Skins/Default/PageImages/Config03/skin.ini.
    QString PageFile(int n) { return folder.path(QStringLiteral("Skins/Default/PageImages/Config%1/skin.ini").arg(n, 2, 10, QChar('0'))); }
};

} // namespace

TEST_F(SkinEditorTest, TouchesSelectForEditingAndActOnNothing)
{
    // Slot 1 holds a game with a runnable program, so a touch that launched it would show up in
    // fakes.processes.
    folder.WriteGame(1, "Game", { { "DisplayName", "G" }, { "Program", "/bin/true" } });
    touch::TForm1& form = Start();
    Properties::TForm2& editor = Editor();
    // The list covers slot frames, a slot label, the page and song labels, every page button, and
    // a config picture and label.
    const QList<QWidget*> controls = { form.GameImage[2], form.GameLabel[1], form.PageLabel, form.Mp3InfoLabel,
        form.ForwardImage, form.BackwardImage, form.PowerOffImage, form.NextMp3Image, form.PageImage,
        form.ConfigBackwardImage, form.ConfigImage[2], form.ConfigLabel[3] };
    for (QWidget* control : controls) {
        control->show();
        control->setEnabled(true);
        // A control with no size gets one, so the click at (2, 2) lands inside it.
        if (control->width() == 0)
            control->resize(30, 30);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
        // The trace names the control in any failure of the checks that follow.
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(form.TouchedControl, control);
        EXPECT_EQ(form.SelectOnRunTime->SelectControl(), control);
        EXPECT_EQ(editor.ComboBox1->currentText(), control->objectName());
        // TopEdit shows y and LeftEdit shows x, the reverse of QRect's argument order.
        EXPECT_EQ(editor.TopEdit->Value(), control->y());
        EXPECT_EQ(editor.LeftEdit->Value(), control->x());
        EXPECT_EQ(editor.WidthEdit->Value(), control->width());
        EXPECT_EQ(editor.HeightEdit->Value(), control->height());
    }
    // Nothing paged, switched config, launched or quit.
    EXPECT_EQ(form.CurrentPage, 1);
    EXPECT_EQ(form.CurrentConfig, 0);
    // A launch of the game in slot 1 would have been recorded here.
    EXPECT_TRUE(fakes.processes.calls.isEmpty());
    EXPECT_FALSE(program->Form5->Quitting);

    // A second touch on the selected control selects it again and refills the fields.
    form.GameImage[2]->move(222, 11);
    QTest::mouseClick(form.GameImage[2], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(form.GameImage[2], Qt::LeftButton, {}, QPoint(2, 2));
    // 222 can only come from a refill after the move, because the fields last showed GameImage2's
    // old position.
    EXPECT_EQ(editor.LeftEdit->Value(), 222);
    // The marker is checked against the frame's parent, so it counts as shown even though the
    // window itself is not shown.
    EXPECT_TRUE(form.SelectOnRunTime->Marker(0)->isVisibleTo(form.GameImage[2]->parentWidget()));

    // After a click into WidthEdit, a selection puts the focus there with its text selected.
    editor.TopEditClick(editor.WidthEdit);
    QTest::mouseClick(form.GameLabel[1], Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(form.LastPositionEdit, editor.WidthEdit);
}

TEST_F(SkinEditorTest, PositionFieldsMoveTheNamedControl)
{
    touch::TForm1& form = Start();
    Properties::TForm2& editor = Editor();
    editor.ComboBox1->setEditText("gameimage1"); // any case
    // The position fields act on whatever control the combo box's text names when each value
    // changes. Left 321 and width 77 leave GameImage1's top 10 and height 80 as laid out.
    editor.LeftEdit->SetValue(321);
    editor.WidthEdit->SetValue(77);
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(321, 10, 77, 80));
    // An emptied field moves nothing until it holds a number again.
    editor.TopEdit->SetText("");
    EXPECT_EQ(form.GameImage[1]->y(), 10);
    editor.TopEdit->SetText("44");
    EXPECT_EQ(form.GameImage[1]->y(), 44);
    // A name of no control of the layout (the editor's own controls are none) changes nothing;
    // the animation delay is no position field.
    editor.ComboBox1->setEditText("Button1");
    editor.LeftEdit->SetValue(5);
    EXPECT_NE(editor.Button1->x(), 5);
    editor.ComboBox1->setEditText("NoSuchControl");
    editor.LeftEdit->SetValue(5);
    editor.ConfigAnimationDelaySpinEdit->SetValue(900);
    // After the two names that match no layout control and the delay change, GameImage1 still has
    // the 321, 44, 77, 80 set above.
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(321, 44, 77, 80));
    // Choosing from the list selects the control and shows its bounds.
    const int index = editor.ComboBox1->findText("ForwardImage");
    ASSERT_GE(index, 0);
    editor.ComboBox1->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, because Qt sends that signal only for a user's
    // choice. The test emits it itself.
    emit editor.ComboBox1->activated(index);
    EXPECT_EQ(form.SelectOnRunTime->SelectControl(), form.ForwardImage);
    EXPECT_EQ(editor.TopEdit->Value(), 700);
    EXPECT_EQ(editor.WidthEdit->Value(), 50);
    // A choice from the list selects the control but does not count as a touch.
    EXPECT_EQ(form.TouchedControl, nullptr);
}

TEST_F(SkinEditorTest, CopyPasteAndCentreActOnTheTouchedControl)
{
    touch::TForm1& form = Start();
    Properties::TForm2& editor = Editor();
    // Nothing touched yet: nothing happens.
    editor.BitBtn4Click();
    editor.BitBtn3Click();
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(20, 10, 100, 80));

    form.SelectForEditing(form.GameImage[1]);
    // Paste before any Copy pastes nothing.
    editor.LeftCopyCheckBox->setChecked(true);
    editor.BitBtn3Click();
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(20, 10, 100, 80));

    // Centring works against the form size held in these two spin edits, 1024 by 768.
    editor.FormWidthSpinEdit->SetValue(1024);
    editor.FormHeightSpinEdit->SetValue(768);
    // Left is (1024 - width) / 2, rounded half to even. Width 101 gives 461.5, which becomes 462;
    // width 103 gives 460.5, which becomes 460; width 100 gives exactly 462.
    const std::pair<int, int> centred[] = { { 101, 462 }, { 103, 460 }, { 100, 462 } };
    for (const auto& [width, left] : centred) {
        form.GameImage[1]->resize(width, 80);
        editor.BitBtn4Click();
        EXPECT_EQ(form.GameImage[1]->x(), left) << width;
    }
    editor.BitBtn5Click();
    // Vertical centring: (768 - 80) / 2 = 344.
    EXPECT_EQ(form.GameImage[1]->y(), 344);

    editor.BitBtn2Click();
    // BitBtn2 copies, and the label shows the copied left, 462.
    EXPECT_EQ(editor.CopiedLeftLabel->text(), "462");
    form.SelectForEditing(form.GameImage[2]);
    editor.WidthCopyCheckBox->setChecked(true);
    // With Left and Width ticked, GameImage2 takes left 462 and width 100 from GameImage1. It
    // keeps its own top 10 and height 80.
    editor.BitBtn3Click();
    EXPECT_EQ(form.GameImage[2]->geometry(), QRect(462, 10, 100, 80));
}

TEST_F(SkinEditorTest, DoubleClickFitsAPictureControlToItsPicture)
{
    // ForwardImage is laid out at 50 by 40, so fitting must grow it to the picture's 96 by 64.
    folder.WritePicture("Skins/Default/Forward.png", Qt::red, QSize(96, 64));
    touch::TForm1& form = Start();
    form.ForwardImage->show();
    QTest::mouseDClick(form.ForwardImage, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form.ForwardImage->size(), QSize(96, 64));
    // Without a picture the control keeps its size.
    form.PageImage->Clear();
    form.PageImage->setGeometry(5, 5, 40, 30);
    form.PageImage->show();
    QTest::mouseDClick(form.PageImage, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form.PageImage->size(), QSize(40, 30));
}

TEST_F(SkinEditorTest, UpdateShowsTheCountedSlotsAndConfigs)
{
    touch::TForm1& form = Start();
    Properties::TForm2& editor = Editor();
    // Three slots and a single config. Button1Click applies both counts to the main window.
    editor.NumberOfImagesSpinEdit->SetValue(3);
    editor.NumberOfConfigsSpinEdit->SetValue(1);
    editor.Button1Click();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(form.GameImage[n]->isVisibleTo(&form));
        EXPECT_EQ(form.GameImage[n]->Caption(), QString::number(n));
        EXPECT_EQ(form.GameImage[n]->Color(), platform::clWhite);
        EXPECT_EQ(form.GameLabel[n]->Caption(), QStringLiteral("Label%1").arg(n));
    }
    // Slot 4 exists because MaxNumberOfImages is 4, but it lies past the three counted slots.
    EXPECT_FALSE(form.GameImage[4]->isVisibleTo(&form));
    EXPECT_EQ(form.GameImage[2]->geometry(), QRect(200, 10, 100, 80));
    // The layout has no Image03 section, so slot 3 keeps the default bounds.
    EXPECT_EQ(form.GameImage[3]->geometry(), QRect(100, 100, 100, 100));
    // With a single config, no config picture shows, not even the first.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(form.ConfigImage[n]->isVisibleTo(&form));
    // The list still names the first config picture and label.
    EXPECT_GE(editor.ComboBox1->findText("ConfigImage1"), 0);
    EXPECT_GE(editor.ComboBox1->findText("ConfigLabel1"), 0);
    EXPECT_LT(editor.ComboBox1->findText("ConfigImage2"), 0);
    EXPECT_GE(editor.ComboBox1->findText("GameLabel3"), 0);
}

TEST_F(SkinEditorTest, FontPanelsColourAndApplyTheirFonts)
{
    touch::TForm1& form = Start();
    Properties::TForm2& editor = Editor();
    // Panel1 names the games font before anything is chosen; the layout written by Skin() has no
    // font sections.
    EXPECT_EQ(editor.Panel1->Caption(), "Times New Roman");
    // Right-click: the custom colour, red, becomes the games font colour.
    fakes.pickers.colorAnswers << platform::clRed;
    editor.Panel5Click();
    EXPECT_EQ(editor.Panel5->Color(), platform::clRed);
    QTest::mouseClick(editor.Panel1, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(editor.Panel1->FontColor(), platform::clRed);
    EXPECT_EQ(editor.Panel1->Color(), platform::clBlack);
    EXPECT_EQ(form.GameLabel[1]->FontColor(), QColor(Qt::red));

    // The font dialog starts with the panel's font and colour; black text gets a white panel.
    QFont chosen = platform::FontFromPoints("DejaVu Sans", 20, true);
    // A scripted answer for the next font dialog. The test checks that exactly one request was
    // made.
    fakes.pickers.fontAnswers << ScriptedPickers::FontChoice { chosen, platform::clBlack };
    QTest::mouseClick(editor.Panel3, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(fakes.pickers.fontRequests.size(), 1);
    EXPECT_EQ(editor.Panel3->Caption(), "DejaVu Sans");
    EXPECT_EQ(editor.Panel3->Color(), platform::clWhite);
    // PageLabel takes the font chosen on Panel3: 20 points, bold, black.
    EXPECT_EQ(platform::FontPoints(form.PageLabel->font()), 20);
    EXPECT_TRUE(form.PageLabel->font().bold());
    EXPECT_EQ(form.PageLabel->FontColor(), QColor(Qt::black));

    // Config labels of the counted configs take the config font.
    fakes.pickers.fontAnswers << ScriptedPickers::FontChoice { platform::FontFromPoints("DejaVu Serif", 9), 0x00FF00 };
    QTest::mouseClick(editor.Panel2, Qt::LeftButton, {}, QPoint(3, 3));
    // All three configs are counted, so labels 1 to 3 all change.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(form.ConfigLabel[n]->font().family(), "DejaVu Serif");
        EXPECT_EQ(form.ConfigLabel[n]->FontColor(), QColor(Qt::green));
    }
    // A cancelled dialog changes nothing.
    QTest::mouseClick(editor.Panel2, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(editor.Panel2->Caption(), "DejaVu Serif");
}

TEST_F(SkinEditorTest, AlignmentsApplyToTheirLabels)
{
    touch::TForm1& form = Start();
    Properties::TForm2& editor = Editor();
    // The defaults before any change are item 1 for games and item 0 for the page.
    EXPECT_EQ(editor.JvRadioGroupGames->ItemIndex(), 1);
    EXPECT_EQ(editor.JvRadioGroupPage->ItemIndex(), 0);
    // One change applies to every counted game label. Item 2 maps to right-justified, and item 0
    // (on the Mp3 group) maps to left-justified.
    editor.JvRadioGroupGames->SetItemIndex(2);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(form.GameLabel[n]->Alignment(), platform::taRightJustify);
    editor.JvRadioGroupMp3->SetItemIndex(0);
    EXPECT_EQ(form.Mp3InfoLabel->Alignment(), platform::taLeftJustify);
}

TEST_F(SkinEditorTest, PageWithoutLayoutAsksOnceThenCopiesOrWritesTheDefault)
{
    touch::TForm1& form = Start();
    Properties::TForm2& editor = Editor();
    ASSERT_EQ(editor.ComboBox2->count(), 4); // Common, Config01..Config03
    EXPECT_EQ(editor.ComboBox2->itemText(3), "Config03");

    // Yes copies the common file into the page folder, made first.
    fakes.dialogs.answers << platform::DialogResult::Yes;
    // Config03 has no skin.ini, so choosing it asks one Yes/No/Cancel question that names the full
    // path it looked for.
    editor.ComboBox2->setCurrentIndex(3);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "No skin.ini found in the " + PageFile(3)
            + " folder.  Do you want to copy the common skin.ini to this folder ?");
    EXPECT_EQ(fakes.dialogs.shown[0].buttons, platform::DialogButtons::YesNoCancel);
    QFile common(CommonFile()), copy(PageFile(3));
    ASSERT_TRUE(common.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    // The bytes match, so the page file is a copy of the common file, not a rewrite of the loaded
    // layout.
    EXPECT_EQ(copy.readAll(), common.readAll());
    // EditedSkinPage is relative to the Skins folder.
    EXPECT_EQ(editor.EditedSkinPage, "Default/PageImages/Config03");
    EXPECT_EQ(form.GameImage[2]->geometry(), QRect(200, 10, 100, 80));

    // No writes the default file there; choosing the page again asks nothing.
    fakes.dialogs.answers << platform::DialogResult::No;
    editor.ComboBox2->setCurrentIndex(2);
    ASSERT_EQ(fakes.dialogs.shown.size(), 2);
    ASSERT_TRUE(QFile::exists(PageFile(2)));
    // The written default holds 4 slots, not the common file's 3. That difference lets the spin
    // edit check below tell which file the page loaded.
    EXPECT_EQ(platform::IniFile(PageFile(2)).ReadInteger("MainWindow", "NumberOfImages", 0), 4);
    // Leaving for Common and coming back finds the file now written, so no second question is
    // asked.
    editor.ComboBox2->setCurrentIndex(0);
    editor.ComboBox2->setCurrentIndex(2);
    EXPECT_EQ(fakes.dialogs.shown.size(), 2);
    EXPECT_EQ(editor.NumberOfImagesSpinEdit->Value(), 4);

    // Typed text means "Common".
    editor.ComboBox2->lineEdit()->selectAll();
    // Typing into the editable combo box replaces the text with a name that matches no page.
    QTest::keyClicks(editor.ComboBox2->lineEdit(), "x");
    EXPECT_EQ(editor.EditedSkinPage, "Default");
    EXPECT_EQ(editor.ComboBox2->currentText(), "x");
    EXPECT_EQ(editor.NumberOfImagesSpinEdit->Value(), 3);
}

TEST_F(SkinEditorTest, FailedCopyIsReported)
{
    Start();
    Properties::TForm2& editor = Editor();
    // With the common file gone, Yes has nothing to copy. The question is the first dialog and the
    // failure report the second.
    QFile::remove(CommonFile());
    fakes.dialogs.answers << platform::DialogResult::Yes;
    editor.ComboBox2->setCurrentIndex(1);
    ASSERT_GE(fakes.dialogs.shown.size(), 2);
    EXPECT_TRUE(fakes.dialogs.shown[1].text.startsWith("Unable to copy ")) << fakes.dialogs.shown[1].text.toStdString();
}

TEST_F(SkinEditorTest, SaveWritesTheLayoutAndTheAnimationIntoTheCommonFile)
{
    // Image04 fits within MaxNumberOfImages 4 and is used at the end, where its section must
    // appear in the written order.
    Skin({ { "Image04", BoundsKeys(1, 2, 3, 4) } });
    touch::TForm1& form = Start();
    form.FormActivate();
    Properties::TForm2& editor = Editor();
    // Index 1 is Config01, so Save writes the page file rather than the common one.
    editor.ComboBox2->setCurrentIndex(1);

    // Save takes bounds from the control itself. Left 33 and top 44 are stored as Bounds with top
    // 44 and left 33.
    form.GameImage[1]->setGeometry(33, 44, 55, 66);
    editor.JvRadioGroupPage->SetItemIndex(2);
    editor.EnableFadeCheckBox->setChecked(true);
    editor.ConfigAnimationDelaySpinEdit->SetValue(500);
    editor.ConfigAnimationKindComboBox->setCurrentIndex(4);
    editor.SaveBitBtnClick();

    const QString page = PageFile(1);
    const platform::IniFile saved(page);
    EXPECT_EQ(SkinFile::ReadImageBounds(saved, 1), (SkinFile::Bounds { 44, 33, 55, 66 }));
    EXPECT_EQ(saved.ReadInteger("PageLabel", "Alignment", -1), 2);
    EXPECT_FALSE(saved.SectionExists("ConfigAnimation"));
    const platform::IniFile common(CommonFile());
    EXPECT_EQ(common.ReadInteger("ConfigAnimation", "Enable", 0), 1);
    EXPECT_EQ(common.ReadInteger("ConfigAnimation", "Delay", 0), 500);
    EXPECT_EQ(common.ReadInteger("ConfigAnimation", "Kind", 0), 4);
    // The common file's slot 1 keeps the bounds Skin() wrote. Only the animation settings go into
    // it.
    EXPECT_EQ(SkinFile::ReadImageBounds(common, 1), (SkinFile::Bounds { 10, 20, 100, 80 }));

    // A file written afresh holds the sections in the writer's order.
    const QString fresh = folder.path("Skins/Default/PageImages/Config03/skin.ini");
    // The folder is made first so the fresh file can be written.
    QDir().mkpath(QFileInfo(fresh).absolutePath());
    editor.SaveSkin(fresh);
    QFile file(fresh);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    qsizetype last = -1;
    for (const char* section : { "[MainWindow]", "[DisplayFont]", "[ConfigDisplayFont]", "[PageNoDisplayFont]",
             "[Mp3DisplayFont]", "[Image01]", "[Label01]", "[Image04]", "[GameLabels]", "[ConfigImage01]",
             "[ConfigLabels]", "[PageLabel]", "[Mp3InfoLabel]", "[BackwardImage]", "[PageImage]" }) {
        // A missing section gives -1, which fails the check just as a section out of order does.
        const qsizetype at = text.indexOf(section);
        EXPECT_GT(at, last) << section;
        last = at;
    }
}

TEST_F(SkinEditorTest, ClosingTheEditorEndsTheProgramUnsaved)
{
    touch::TForm1& form = Start();
    form.FormActivate();
    // The common file's bytes before any change, to compare after the close.
    const QByteArray before = [&] {
        QFile f(CommonFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    form.GameImage[1]->move(500, 500);
    form.hide();
    Editor().CloseBitBtn->click();
    // Closing the editor sets Quitting and saves nothing: the moved slot never reaches the common
    // file.
    EXPECT_TRUE(program->Form5->Quitting);
    EXPECT_FALSE(form.isVisible());
    QFile f(CommonFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(SkinEditorTest, AConfigPictureThatCannotBeShownIsReportedAndTheEditorStillOpens)
{
    // Text stored under a .png name in the config picture folder; config 2 is one of the three.
    folder.write("Skins/Default/ConfigImages/inactive/2.png", "no picture");
    Start();
    ASSERT_NE(program->Form2, nullptr);
    ASSERT_FALSE(fakes.dialogs.shown.isEmpty());
    EXPECT_EQ(fakes.dialogs.shown.back().icon, platform::DialogIcon::Error);
    // The editor still fills its page list: Common plus three configs.
    EXPECT_EQ(Editor().ComboBox2->count(), 4);
}
