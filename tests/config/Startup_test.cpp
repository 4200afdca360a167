// The configuration program's start-up: settings into controls, the skins list, the skin limits,
// the list files, guarded steps, the audio device, and a close that saves nothing.
#include "config/MousePreview.h"
#include "config/NewGame.h"
#include "config/Preview.h"
#include "config/Program.h"
#include "config/conf.h"
#include "config/confKeys.h"
#include "platform/Application.h"
#include "platform/DigitEdit.h"
#include "platform/FileEdits.h"
#include "platform/Image.h"
#include "platform/PicShow.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "shared/HPanel.h"
#include "shared/SkinFile.h"
#include "support/TestApp.h"
#include "support/ConfigFakes.h"
#include "support/ProgramFolderFixture.h"
#include "support/WidgetItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Fixture for the start-up tests. The list files use CRLF line endings, and one config folder
// exists because the first config is loaded at start-up.
class ConfStartup : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ConfigFakes fakes;

    void SetUp() override
    {
        folder.makeFolder("Skins/Default");
        folder.write("ExecuteableExt.txt", "*.lnk\r\n*.exe\r\n");
        folder.write("ImageExt.txt", "*.png\r\n*.jpg\r\n");
        folder.write("ImageLocation.txt", "Attract\r\nSnap\r\n");
        folder.WritePicture("TestImage1.png", Qt::blue, QSize(32, 24));
        folder.MakeConfigs(1); // the first config is shown at start-up
    }

    // Each call builds a new form on the same fakes, so dialogs and audio calls build up across
    // calls unless a test clears them.
    std::unique_ptr<conf::TForm1> Start() { return std::make_unique<conf::TForm1>(folder.path(), fakes.services()); }

    // Collects the texts of every dialog shown, for comparisons and readable failure messages.
    QStringList DialogTexts() const
    {
        QStringList texts;
        for (const auto& d : fakes.dialogs.shown)
            texts << d.text;
        return texts;
    }
};

} // namespace

// With no Kalvo.ini, every control shows the defaults. There are ten configs, named Config01 to
// Config10 with two digits. The style combo's index is the 1-based style minus one, and
// EffectVolume is the track bar value divided by 100. Start-up creates no settings file.
TEST_F(ConfStartup, NoSettingsFileGivesThisProgramsDefaults)
{
    auto form = Start();
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << DialogTexts().join('\n').toStdString();
    EXPECT_EQ(form->windowTitle(), "Wendrix Config   (0 Games)");
    EXPECT_TRUE(form->CheckBox3->isChecked()); // AutoResize
    EXPECT_EQ(form->SpinEdit2->Value(), 3);
    EXPECT_EQ(form->HPanel1->BevelWidth(), 3);
    EXPECT_EQ(form->SkinsComboBox->currentText(), "Default");
    EXPECT_EQ(form->MaxImagesSpinEdit->Value(), 12);
    EXPECT_EQ(form->MaxConfigsSpinEdit->Value(), 10);
    EXPECT_EQ(form->ConfigCount, 10);
    EXPECT_EQ(form->ListBox2->count(), 10);
    EXPECT_EQ(form->ListBox2->item(0)->text(), "Config01");
    EXPECT_EQ(form->ListBox2->item(9)->text(), "Config10");
    EXPECT_EQ(form->ListBox2->currentRow(), 0);
    EXPECT_EQ(Items(form->ConfigComboBox), Items(form->ListBox2));
    EXPECT_EQ(form->ConfigComboBox->currentText(), "Config01");
    EXPECT_EQ(Items(form->ComboBox1).size(), 12);
    EXPECT_EQ(form->ComboBox4->itemText(11), "F12");
    EXPECT_EQ(form->FileExtListBox, QStringList({ "*.lnk", "*.exe" }));
    EXPECT_EQ(form->ImageExtListBox, QStringList({ "*.png", "*.jpg" }));
    EXPECT_EQ(Items(form->ImageLocationEdit), QStringList({ "Attract", "Snap" }));
    EXPECT_EQ(Items(form->SampleRateComboBox), QStringList({ "11025", "22050", "44100", "48000" }));
    EXPECT_EQ(form->cbLeftStyle->count(), platform::PicShow::kStyleCount);
    EXPECT_EQ(form->cbLeftStyle->currentIndex(), form->PicShow1->Style() - 1);
    EXPECT_TRUE(form->PicShow1->HasPicture());
    EXPECT_TRUE(form->BackwardTestShowsImage1);
    EXPECT_TRUE(form->ForwardTestShowsImage1);
    EXPECT_DOUBLE_EQ(form->EffectVolume, form->WavVolumeTrackBar->value() / 100.0);
    EXPECT_EQ(form->Label24->text(), QStringLiteral("(%1)").arg(form->Mp3VolumeTrackBar->value()));
    EXPECT_EQ(form->PageControl1->count(), 10);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_FALSE(form->StayOnTopCheckBox->isChecked());
    EXPECT_FALSE(QFile::exists(folder.path("Kalvo.ini")));
}

// Each stored value is checked through its control. FrameThickness 25 is clamped to 20,
// PoweroffDelay 0 to 1, and ClickAnimationDelay 5000 to 1000. Hotkey 7 picks the eighth entry, F8.
// FrameColor 65280 is 0x00FF00. WavVolume 40 gives 0.4. BackwardTransition 3 is style 3 at index
// 2.
TEST_F(ConfStartup, StoredSettingsReachTheirControls)
{
    folder.makeFolder("Skins/Other");
    folder.WriteSettings({ { "FrameThickness", "25" }, { "PoweroffDelay", "0" }, { "Hotkey", "7" },
        { "UnloadImagesType", "0" }, { "RandomTransitionEachPage", "1" }, { "RandomTransitionEachImage", "1" },
        { "QuitKey", "33" }, { "ShutdownKey", "0" }, { "GameStartKey", "255" }, { "SelectedSkin", "Other" },
        { "FrameColor", "65280" }, { "ScreenShotFileFormat", "1" }, { "WavVolume", "40" },
        { "TransitionSpeed", "7" }, { "BackwardTransition", "3" }, { "PoweroffPincode", "1234" },
        { "EnableSound", "0" }, { "SampleRate", "22050" }, { "KillLeft", "130" }, { "KillWidth", "20" },
        { "ClickAnimationDelay", "5000" } });
    auto form = Start();
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << DialogTexts().join('\n').toStdString();
    EXPECT_EQ(form->SpinEdit2->Value(), 20); // clamped into 1..20
    EXPECT_EQ(form->HPanel1->BevelWidth(), 20);
    EXPECT_EQ(form->PoweroffDelaySpinEdit->Value(), 1);
    EXPECT_EQ(form->ClickAnimationDelaySpinEdit->Value(), 1000);
    EXPECT_EQ(form->ComboBox1->currentText(), "F8");
    EXPECT_FALSE(form->RadioButton3->isChecked());
    EXPECT_TRUE(form->RadioButton4->isChecked());
    EXPECT_FALSE(form->RadioButton1->isChecked()); // "Each image" read last unchecks "Each page"
    EXPECT_TRUE(form->RadioButton2->isChecked());
    // Key codes are held in Tag and shown by name: 33 shows "Page Up", and 0 shows nothing.
    EXPECT_EQ(form->Edit(1)->text(), "Page Up");
    EXPECT_EQ(form->Edit(1)->Tag(), 33);
    EXPECT_EQ(form->Edit(2)->text(), "");
    EXPECT_EQ(form->Edit(8)->text(), ""); // a code without a name keeps its code
    EXPECT_EQ(form->Edit(8)->Tag(), 255);
    EXPECT_EQ(form->SkinsComboBox->currentText(), "Other");
    // Other has no picture and no skin.ini, so the preview stays off and the limits stay 12 and
    // 10.
    EXPECT_FALSE(form->PreviewImage->isEnabled());
    EXPECT_EQ(form->MaxImagesSpinEdit->Value(), 12);
    EXPECT_EQ(form->MaxConfigsSpinEdit->Value(), 10);
    EXPECT_EQ(form->Panel7->Color(), 0x00FF00);
    EXPECT_EQ(form->HPanel1->LightColor(), 0x00FF00);
    EXPECT_EQ(form->HPanel1->ShadowColor(), 0x00FF00);
    EXPECT_EQ(form->FormatRadioGroup->ItemIndex(), 1);
    EXPECT_EQ(form->Label23->text(), "(40)");
    EXPECT_DOUBLE_EQ(form->EffectVolume, 0.4);
    EXPECT_EQ(form->PicShow1->Step(), 7);
    EXPECT_EQ(form->PicShow2->Step(), 7);
    EXPECT_EQ(form->PicShow1->Style(), 3);
    EXPECT_EQ(form->cbLeftStyle->currentIndex(), 2);
    EXPECT_EQ(form->PincodeMaskEdit->text(), "1234");
    EXPECT_EQ(form->SampleRateComboBox->currentText(), "22050");
    EXPECT_EQ(form->KillPanel->geometry().left(), 120); // held inside the small screen, as a click holds it
    EXPECT_TRUE(fakes.audio.inits.isEmpty()); // sound off: no device
    // What was read is what a save would write.
    const SettingsFile::Options read = SettingsFile::ReadConfiguration(folder.path("Kalvo.ini"));
    SettingsFile::Options shown = form->OptionsFromControls();
    EXPECT_EQ(shown.QuitKey, 33);
    EXPECT_EQ(shown.GameStartKey, 255);
    EXPECT_EQ(shown.SelectedSkin, read.SelectedSkin);
    EXPECT_EQ(shown.Hotkey, 7);
    EXPECT_EQ(shown.FrameColor, read.FrameColor);
}

// All default options pass through the controls unchanged.
TEST_F(ConfStartup, EveryDefaultReadRoundTripsThroughTheControls)
{
    auto form = Start();
    EXPECT_EQ(form->OptionsFromControls(), SettingsFile::ConfigurationDefaults());
}

// MaxNumberOfConfigs is clamped into 1..99: 0 gives 1 and 150 gives 99. MaxNumberOfImages 200
// gives 99. Each pass rewrites skin.ini before a new form reads it.
TEST_F(ConfStartup, SkinLimitsAreClampedAndGiveTheConfigsList)
{
    const std::pair<const char*, int> cases[] = { { "0", 1 }, { "150", 99 }, { "12", 12 } };
    for (const auto& [stored, configs] : cases) {
        folder.WriteIni("Skins/Default/skin.ini",
            { { "MainWindow", { { "MaxNumberOfConfigs", stored }, { "MaxNumberOfImages", "200" } } } });
        auto form = Start();
        EXPECT_EQ(form->ListBox2->count(), configs) << stored;
        EXPECT_EQ(form->ConfigCount, configs) << stored;
        EXPECT_EQ(form->ConfigComboBox->count(), configs) << stored;
        EXPECT_EQ(form->MaxImagesSpinEdit->Value(), 99) << stored;
        EXPECT_EQ(form->ListBox2->item(configs - 1)->text(), SettingsFile::ConfigName(configs));
    }
}

// A stored skin whose folder is missing shows as Default, named once; with no Default either the
// stored name stays, with the limits 12 and 10. Nothing is written.
TEST_F(ConfStartup, MisspeltSkinShowsAsDefaultAndIsNamedOnce)
{
    // MySkin has no skin.ini, so choosing it keeps the limits 12 and 10. Default's skin.ini gives
    // 3 configs, and its picture enables the preview.
    folder.makeFolder("Skins/MySkin");
    folder.WriteIni("Skins/Default/skin.ini", { { "MainWindow", { { "MaxNumberOfConfigs", "3" } } } });
    folder.WritePicture("Skins/Default/Preview.png", Qt::red, QSize(40, 30));
    struct Case {
        const char* stored;
        bool withDefault;
        const char* shown;
        int configs;
        bool named; // the one box naming the missing folder
    };
    const Case cases[] = {
        { "MySkn", true, "Default", 3, true },
        { "myskin", true, "myskin", 10, false }, // names MySkin: letter case does not matter
        { "MySkn", false, "MySkn", 10, false },
    };
    // Default is removed in the last case and never restored, so that case has to stay last.
    for (const Case& c : cases) {
        if (!c.withDefault)
            QDir(folder.path("Skins/Default")).removeRecursively();
        folder.WriteSettings({ { "SelectedSkin", c.stored }, { "EnableSound", "0" } });
        const QByteArray settings = folder.read("Kalvo.ini");
        fakes.dialogs.shown.clear();
        auto form = Start();
        const std::string name = std::string(c.stored) + (c.withDefault ? "" : " without Default");
        EXPECT_EQ(DialogTexts(),
            c.named ? QStringList { SkinFile::MissingSkinMessage(folder.path("Skins/MySkn")) } : QStringList())
            << name;
        EXPECT_EQ(form->SkinsComboBox->currentText(), c.shown) << name;
        EXPECT_EQ(form->MaxConfigsSpinEdit->Value(), c.configs) << name;
        EXPECT_EQ(form->ListBox2->count(), c.configs) << name;
        EXPECT_EQ(form->PreviewImage->isEnabled(), c.named) << name;
        // The settings file must be byte for byte the same after start-up.
        EXPECT_EQ(folder.read("Kalvo.ini"), settings) << name;
    }
}

// Only visible folders become skins. The file and the dot folder are skipped, and the order
// ignores letter case: Alpha, beta, Default.
TEST_F(ConfStartup, SkinListOffersOrdinaryFoldersInOrder)
{
    folder.makeFolder("Skins/beta");
    folder.makeFolder("Skins/.hidden");
    folder.makeFolder("Skins/Alpha");
    folder.write("Skins/file.txt", "not a skin");
    folder.WritePicture("Skins/Default/Preview.png", Qt::red, QSize(40, 30));
    auto form = Start();
    EXPECT_EQ(Items(form->SkinsComboBox), QStringList({ "Alpha", "beta", "Default" }));
    EXPECT_EQ(form->SkinsComboBox->currentText(), "Default");
    EXPECT_TRUE(form->PreviewImage->isEnabled());
    EXPECT_EQ(form->PreviewImage->Picture().Width(), 40);
}

// The caption counts only the first config's games. The dot file and config 2's game are left out,
// so three. The list is sorted ignoring case, and its first game, alpha, is loaded. Wait 0
// unchecks WaitCheckBox, while HidePreProgramCheckBox stays checked with no key. The second map
// gives Config01 its display name.
TEST_F(ConfStartup, CaptionCountsTheFirstConfigsGamesAndTheFirstIsLoaded)
{
    folder.WriteGame(1, "Zed", { { "DisplayName", "Zed Game" } });
    folder.WriteGame(1, "alpha", { { "DisplayName", "Alpha Game" }, { "Program", "/usr/games/alpha" }, { "Wait", "0" } });
    folder.WriteGame(1, "Beta", { { "DisplayName", "Beta" } });
    folder.write("Config/Config01/.hidden.ini", "[Game]\r\n");
    folder.WriteGame(2, "Other", {});
    folder.WriteSettings({}, { { "Config01", "Arcade" } });
    auto form = Start();
    EXPECT_EQ(form->windowTitle(), "Wendrix Config   (3 Games)");
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "alpha", "Beta", "Zed" }));
    EXPECT_EQ(form->ListBox1->currentRow(), 0);
    EXPECT_EQ(form->DisplayNameEdit->text(), "Alpha Game");
    EXPECT_EQ(form->ProgramNameEdit->text(), "/usr/games/alpha");
    EXPECT_FALSE(form->WaitCheckBox->isChecked());
    EXPECT_TRUE(form->HidePreProgramCheckBox->isChecked());
    EXPECT_TRUE(form->DisplayNameEdit->isEnabled());
    EXPECT_TRUE(form->SpeedButton3->isEnabled());
    EXPECT_EQ(form->ConfigDisplayNameEdit->text(), "Arcade");
    EXPECT_EQ(form->CurrentConfigName, "Config01");
}

// Each step is guarded: one failing step shows its error once and the rest of the start-up runs.
TEST_F(ConfStartup, AFailingStepIsReportedAndTheOthersStillRun)
{
    struct Case {
        const char* remove;
        const char* named;
    };
    const Case cases[] = {
        { "ImageExt.txt", "ImageExt.txt" },
        { "ExecuteableExt.txt", "ExecuteableExt.txt" },
        { "ImageLocation.txt", "ImageLocation.txt" },
        { "Skins", "skins" },
        { "TestImage1.png", "TestImage1.png" },
    };
    for (const Case& c : cases) {
        // A fresh folder and fresh fakes for each case, so a removal never carries over to the
        // next case.
        ProgramFolderFixture other;
        other.makeFolder("Skins/Default");
        other.write("ExecuteableExt.txt", "*.exe\r\n");
        other.write("ImageExt.txt", "*.png\r\n");
        other.write("ImageLocation.txt", "Attract\r\n");
        other.WritePicture("TestImage1.png", Qt::blue);
        other.WriteSettings({ { "FrameThickness", "7" }, { "QuitKey", "27" } });
        other.WriteGame(1, "Game", {});
        // Both calls are made so the removal works whether the name is a folder or a file.
        QDir(other.path(c.remove)).removeRecursively();
        QFile::remove(other.path(c.remove));
        ConfigFakes f;
        conf::TForm1 form(other.path(), f.services());
        ASSERT_EQ(f.dialogs.shown.size(), 1) << c.remove;
        // Removing the Skins folder is reported with the lower-case word "skins".
        EXPECT_TRUE(f.dialogs.shown[0].text.contains(QLatin1String(c.named))) << f.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(f.dialogs.shown[0].icon, platform::DialogIcon::Error);
        // The steps that did not fail still ran: FrameThickness 7, QuitKey 27 shown as Esc, the
        // one game, the style and sample-rate lists, and one audio start.
        EXPECT_EQ(form.SpinEdit2->Value(), 7) << c.remove;
        EXPECT_EQ(form.Edit(1)->text(), "Esc") << c.remove;
        EXPECT_EQ(form.windowTitle(), "Wendrix Config   (1 Games)") << c.remove;
        EXPECT_EQ(form.cbRightStyle->count(), platform::PicShow::kStyleCount) << c.remove;
        EXPECT_EQ(form.SampleRateComboBox->count(), 4) << c.remove;
        EXPECT_EQ(f.audio.inits.size(), 1) << c.remove; // sound is on by default
    }
}

// Three runs. The device starts with the stored rate 22050. A failed start shows one error and
// sets EndProgram. A rate that is not a number shows a conversion error, starts no device, and
// leaves EndProgram unset.
TEST_F(ConfStartup, SoundDeviceStartsWithTheSampleRateOrEndsTheProgram)
{
    folder.WriteSettings({ { "EnableSound", "1" }, { "SampleRate", "22050" } });
    {
        auto form = Start();
        EXPECT_EQ(fakes.audio.inits, QList<int>({ 22050 }));
        EXPECT_FALSE(form->EndProgram);
    }
    fakes.audio.inits.clear();
    fakes.audio.initResult = false;
    {
        auto form = Start();
        ASSERT_EQ(fakes.dialogs.shown.size(), 1);
        EXPECT_EQ(fakes.dialogs.shown[0].text, "Can't initialize device");
        EXPECT_EQ(fakes.dialogs.shown[0].caption, "Error");
        EXPECT_TRUE(form->EndProgram);
    }
    fakes.dialogs.shown.clear();
    fakes.audio.inits.clear();
    folder.WriteSettings({ { "EnableSound", "1" }, { "SampleRate", "fast" } });
    {
        auto form = Start();
        ASSERT_EQ(fakes.dialogs.shown.size(), 1);
        EXPECT_TRUE(fakes.dialogs.shown[0].text.contains("'fast' is not a valid integer value"));
        EXPECT_TRUE(fakes.audio.inits.isEmpty());
        EXPECT_FALSE(form->EndProgram);
    }
}

// Closing frees the audio once and writes nothing: changed controls do not reach Kalvo.ini, and no
// skin.ini is created.
TEST_F(ConfStartup, ClosingFreesTheAudioAndSavesNothing)
{
    const QString settings = folder.WriteSettings({ { "FrameThickness", "5" } });
    const QByteArray before = folder.read("Kalvo.ini");
    auto form = Start();
    form->SpinEdit2->SetValue(9);
    form->CheckBox3->setChecked(false);
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(fakes.audio.frees, 1);
    EXPECT_EQ(folder.read("Kalvo.ini"), before);
    EXPECT_FALSE(QFile::exists(folder.path("Skins/Default/skin.ini")));
}

// Program builds the four windows and sets the application title. When the device fails, Form2
// stays null and Run returns 0.
TEST_F(ConfStartup, ProgramCreatesTheFourWindowsUnlessTheDeviceFails)
{
    {
        config::Program program(App(), folder.path(), fakes.services());
        ASSERT_TRUE(program.Form1 && program.Form2 && program.Form3 && program.Form4);
        EXPECT_EQ(App().Title(), "Wendrix Config");
        EXPECT_EQ(program.Form3->windowTitle(), "Add");
        EXPECT_NE(program.Form2->findChild<platform::TImage*>("Image1"), nullptr);
        EXPECT_NE(program.Form4->findChild<QLabel*>("Label3"), nullptr);
    }
    folder.WriteSettings({ { "EnableSound", "1" } });
    fakes.audio.initResult = false;
    config::Program program(App(), folder.path(), fakes.services());
    EXPECT_FALSE(program.Form2);
    EXPECT_EQ(program.Run(), 0);
}

TEST_F(ConfStartup, EveryControlCarriesItsDesignedName)
{
    auto form = Start();
    const char* const names[] = { "PageControl1", "TabSheet1", "TabSheet6", "TabSheet2", "TabSheet7", "TabSheet8",
        "TabSheet4", "Skin", "TabSheet5", "TabSheet9", "TabSheet3", "StayOnTopCheckBox", "BitBtn1", "BitBtn8",
        "ListBox2", "ListBox1", "ConfigDisplayNameEdit", "AddBitBtn", "DisplayNameEdit", "SpeedButton3",
        "ProgramNameEdit", "ParametersEdit", "PreGameExecuteableEdit", "HidePreProgramCheckBox", "WaitCheckBox",
        "Launch2CheckBox", "KillProgramCheckBox", "StartProgramCheckBox", "Panel1", "GameImage1", "VideoWindow1",
        "ShockwaveFlashEx", "LaunchImage1", "DisplayImageRadioButton", "LaunchImageRadioButton", "Button1", "BitBtn3",
        "RootDirectoryEdit", "ConfigComboBox", "ImageLocationEdit", "BitBtn2", "Memo4", "ScreenShotCheckBox",
        "SpinEdit1", "ComboBox1", "ResizeCheckBox", "WidthSpinEdit", "HeightSpinEdit", "FormatRadioGroup",
        "CheckBox25", "CheckBox26", "CheckBox4", "RadioButton3", "RadioButton4", "LaunchImageDisplayDelaySpinEdit",
        "CheckBox13", "ScreenSaverCheckSpinEdit", "CheckBox23", "CheckBox27", "AttractIdleTimeSpinEdit",
        "AttractImageChangeSpinEdit", "RadioGroup2", "CheckBox28", "RadioGroup3", "AttractImageFolder", "CheckBox20",
        "BackgroundMusicDirectoryEdit", "Mp3InfoLabelMaskEdit", "SampleRateComboBox", "WavVolumeTrackBar",
        "Mp3VolumeTrackBar", "Label23", "Label24", "SpeedButton1", "SpeedButton2", "RadioGroup1", "CheckBox24",
        "BitBtn4", "ScreenPanel", "KillPanel", "StartPanel", "PrePanel", "ComboBox2", "KillDelaySpinEdit",
        "ClickProgramEdit", "ClickParametersEdit", "ComboBox3", "NumClicksSpinEdit", "DelaySpinEdit",
        "ActivateDelaySpinEdit", "XSpinEdit", "YSpinEdit", "GetCurrentResButton", "PreProgramCheckBox",
        "PreProgramEdit", "PreParametersEdit", "ComboBox4", "CheckBox11", "PicShow1", "PicShow2", "cbLeftStyle",
        "cbRightStyle", "BitBtn5", "BitBtn6", "TransitionSpeedSpinEdit", "CheckBox12", "RadioButton1", "RadioButton2",
        "SkinsComboBox", "PreviewImage", "MaxImagesSpinEdit", "MaxConfigsSpinEdit", "ClickAnimationDelaySpinEdit",
        "CheckBox5", "CheckBox6", "CheckBox15", "CheckBox1", "CheckBox2", "CheckBox16", "CheckBox14", "CheckBox3",
        "CheckBox18", "CheckBox22", "CheckBox9", "CheckBox8", "PoweroffDelaySpinEdit", "CheckBox10",
        "PincodeMaskEdit", "CheckBox7", "PoweroffProgramNameEdit", "PoweroffParametersEdit", "CheckBox17",
        "CheckBox21", "Edit1", "Edit13", "CheckBox19", "Panel7", "SpinEdit2", "HPanel1", "Image2", "Panel2", "Image1",
        "CheckGroupBox1", "CheckGroupBox2", "CheckGroupBox3", "CheckGroupBox4", "CheckGroupBox5", "CheckGroupBox6",
        "CheckGroupBox7", "CheckGroupBox8", "CheckGroupBox9", "CheckGroupBox11", "CheckGroupBox13", "CheckGroupBox14" };
    // Each name must belong to exactly one widget, so a duplicate name fails as well as a missing
    // one.
    for (const char* name : names)
        EXPECT_EQ(form->findChildren<QWidget*>(QString::fromLatin1(name)).size(), 1) << name;
    // The check boxes govern their groups.
    form->CheckBox8->setChecked(false);
    EXPECT_FALSE(form->PoweroffDelaySpinEdit->isEnabled());
    form->CheckBox8->setChecked(true);
    EXPECT_TRUE(form->PoweroffDelaySpinEdit->isEnabled());
}
