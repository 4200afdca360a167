// "Save settings": every [Options] key in order and round trip, the skin's limits and counts, folders
// and pictures for new configs, errors that leave the button and cursor usable; and the option
// handlers that preview at once.
#include "config/conf.h"
#include "platform/Colors.h"
#include "platform/DigitEdit.h"
#include "platform/IniFile.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "shared/HPanel.h"
#include "shared/SkinFile.h"
#include "support/ConfigFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test gets a fresh program folder and fake services. The folder holds a default skin's
// PageImages folder, the configs made by MakeConfigs(1), the extension and image-location text
// files and one picture. The form is built on the fakes, so tests read the dialogs it showed and
// the colour requests it made from the fakes.
class SaveSettings : public ::testing::Test {
protected:
    // The temporary program folder. Every path in these tests is resolved against it.
    ProgramFolderFixture folder;
    // Records each dialog the form shows and each colour request it makes, and answers colour
    // requests from a list the test fills.
    ConfigFakes fakes;

    void SetUp() override
    {
        // The save is expected to create per-config page folders, such as Config11, below this
        // folder.
        folder.makeFolder("Skins/Default/PageImages");
        folder.MakeConfigs(1); // the first config is shown at start-up
        // The text files are written with CRLF line endings, as the program's own files have.
        folder.write("ExecuteableExt.txt", "*.sh\r\n");
        folder.write("ImageExt.txt", "*.png\r\n");
        folder.write("ImageLocation.txt", "");
        folder.WritePicture("TestImage1.png", Qt::blue);
    }

    // Each call builds a new form that reads the folder as it is at that moment, so a test writes
    // its settings and skin files before calling Start. The returned pointer owns the form and
    // destroys it at the end of the test.
    std::unique_ptr<conf::TForm1> Start() { return std::make_unique<conf::TForm1>(folder.path(), fakes.services()); }

    // Every file and folder below the program folder with its bytes, to see what a save changed.
    QMap<QString, QByteArray> Tree() const
    {
        // Keys are paths relative to the program folder; mid() cuts off the folder prefix.
        // Comparing two snapshots with == catches any file that is new, removed or rewritten.
        QMap<QString, QByteArray> tree;
        // Hidden is included so that dot files also count as changes.
        QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // A folder cannot be opened as a file, so it maps to the marker "<dir>". Its existence
            // is still compared.
            tree[path.mid(folder.path().size())] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
        }
        return tree;
    }

    // Returns the key names of the Options section in file order, so one comparison checks both
    // the count and the order.
    QStringList WrittenKeys() const { return platform::IniFile(folder.path("Kalvo.ini")).ReadSection("Options"); }
};

// Gives the expected key list for a save: the names from WriteOrder with repeats dropped, each
// kept at its first place.
QStringList WriteOrderNames()
{
    QStringList names;
    for (const SettingsFile::OptionKey* key : SettingsFile::WriteOrder()) {
        if (!names.contains(QLatin1String(key->name)))
            names << QLatin1String(key->name);
    }
    return names;
}

// Options that differ from this program's defaults in every key the controls can hold.
SettingsFile::Options Changed(const SettingsFile::Options& defaults, int step)
{
    // Starts from the defaults so that every key the loop does not reach keeps its default value.
    SettingsFile::Options o = defaults;
    for (const SettingsFile::OptionKey& key : SettingsFile::Keys()) {
        // key.field is a variant of member pointers. The generic lambda is instantiated once for
        // each member type, and if constexpr picks the branch for that type.
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(o.*member)>;
                // Booleans flip and integers move by step. Any other type gets "7" appended, which
                // assumes it is a string type. Example: a default of 10 with step -1 becomes 9.
                if constexpr (std::is_same_v<T, bool>)
                    o.*member = !(defaults.*member);
                else if constexpr (std::is_same_v<T, int>)
                    o.*member = defaults.*member + step;
                else
                    o.*member = defaults.*member + QStringLiteral("7");
            },
            key.field);
    }
    // Set after the loop because an appended "7" would name a skin folder that does not exist. The
    // round-trip test creates Skins/Other for this name.
    o.SelectedSkin = QStringLiteral("Other");
    // The two random-transition kinds exclude each other.
    o.RandomTransitionEachPage = !defaults.RandomTransitionEachPage;
    // If the each-page default was false, the flip above makes it true and this line keeps
    // each-image false. If the default was true, both end false.
    o.RandomTransitionEachImage = false;
    return o;
}

} // namespace

TEST_F(SaveSettings, AFreshSaveWritesEveryKeyOnceInOrder)
{
    auto form = Start();
    // BitBtn1 is the save button. An empty dialog list afterwards means the save reported no
    // error.
    form->BitBtn1->click();
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    const QStringList keys = WrittenKeys();
    // Fixes the size of the key table. Adding a key to WriteOrder or dropping one fails here as
    // well as in the order check.
    EXPECT_EQ(keys.size(), 101);
    EXPECT_EQ(keys, WriteOrderNames());
    // With no settings file at start-up, the controls show the defaults, and saving them reads
    // back as the defaults.
    EXPECT_EQ(SettingsFile::ReadConfiguration(folder.path("Kalvo.ini")), SettingsFile::ConfigurationDefaults());
    // The settings file is written with CRLF line endings.
    EXPECT_TRUE(folder.read("Kalvo.ini").contains("\r\n"));
    // After the save, the button must be enabled again and the override cursor removed, or the
    // form would stay blocked.
    EXPECT_TRUE(form->BitBtn1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SaveSettings, EveryKeyRoundTripsThroughTheControls)
{
    folder.makeFolder("Skins/Other");
    const SettingsFile::Options defaults = SettingsFile::ConfigurationDefaults();
    // Each number one above its default, or one below where that leaves the control's range.
    SettingsFile::Options wanted = Changed(defaults, 1);
    SettingsFile::Write(folder.path("Kalvo.ini"), wanted);
    {
        // A control clamps a value outside its range. The probe form reveals which integers did
        // not survive: for example, a spin edit whose maximum equals the default shows the default
        // instead of default+1. The braces destroy the probe before the real form is started.
        auto probe = Start();
        const SettingsFile::Options shown = probe->OptionsFromControls();
        const SettingsFile::Options lower = Changed(defaults, -1);
        for (const SettingsFile::OptionKey& key : SettingsFile::Keys()) {
            if (const auto* member = std::get_if<int SettingsFile::Options::*>(&key.field)) {
                // Where the control did not show the wanted value, the test wants the value one
                // below the default instead.
                if (shown.**member != wanted.**member)
                    wanted.**member = lower.**member;
            }
        }
    }
    SettingsFile::Write(folder.path("Kalvo.ini"), wanted);
    auto form = Start();
    // ASSERT, because every later check assumes the controls hold exactly the wanted options.
    ASSERT_EQ(form->OptionsFromControls(), wanted);
    for (const SettingsFile::OptionKey& key : SettingsFile::Keys()) {
        // Skipped because Changed forces this key to false, which can equal its default.
        if (QLatin1String(key.name) == QLatin1String("RandomTransitionEachImage"))
            continue;
        SettingsFile::Options one = wanted;
        // Resets one key to its default. If the options then still compare unequal, that key
        // really was changed, so the round trip tests it.
        std::visit([&](auto member) { one.*member = defaults.*member; }, key.field);
        EXPECT_NE(one, wanted) << key.name << " holds its default";
    }

    // Removing the file makes the save write every line itself, instead of passing when old lines
    // were merely left in place.
    QFile::remove(folder.path("Kalvo.ini"));
    form->BitBtn1->click();
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    EXPECT_EQ(SettingsFile::ReadConfiguration(folder.path("Kalvo.ini")), wanted);
    EXPECT_EQ(WrittenKeys(), WriteOrderNames());
}

TEST_F(SaveSettings, ListValuesOutsideTheirListsShowAndSaveTheDefault)
{
    using Form = conf::TForm1;
    // The item whose button is checked, -1 for none.
    const auto checked = [](const platform::TRadioGroup* group) {
        for (int i = 0; i < group->Count(); ++i)
            if (group->Button(i)->isChecked())
                return i;
        return -1;
    };
    // key is the Options entry, stored is the out-of-range text placed in the file, shown reads
    // the index the form displays, and byDefault is the index both shown and saved. Example:
    // Hotkey "50" must show index 7 and be saved as "7".
    const struct Case {
        const char* key;
        const char* stored;
        std::function<int(const Form&)> shown;
        int byDefault;
    } cases[] = {
        { "Hotkey", "50", [](const Form& f) { return f.ComboBox1->currentIndex(); }, 7 },
        { "ScreenShotFileFormat", "5", [&](const Form& f) { return checked(f.FormatRadioGroup); }, 0 },
        { "PlayMode", "7", [&](const Form& f) { return checked(f.RadioGroup1); }, 0 },
        { "AttractDisplayMode", "-3", [&](const Form& f) { return checked(f.RadioGroup2); }, 0 },
        { "AttractGetImagesFrom", "9", [&](const Form& f) { return checked(f.RadioGroup3); }, 0 },
        { "StartHotkey", "-1", [](const Form& f) { return f.ComboBox3->currentIndex(); }, 9 },
        { "KillHotkey", "12", [](const Form& f) { return f.ComboBox2->currentIndex(); }, 6 },
    };
    KeyValues damaged;
    for (const Case& c : cases)
        damaged.append({ QLatin1String(c.key), QLatin1String(c.stored) });
    folder.WriteSettings(damaged);
    auto form = Start();
    form->BitBtn1->click();
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    const platform::IniFile saved(folder.path("Kalvo.ini"));
    for (const Case& c : cases) {
        // The form must show the default index instead of leaving the list empty. The saved text
        // must be that same index, not the damaged value that was read.
        EXPECT_EQ(c.shown(*form), c.byDefault) << c.key;
        EXPECT_EQ(saved.ReadString("Options", QLatin1String(c.key), "?"), QString::number(c.byDefault)) << c.key;
    }
}

TEST_F(SaveSettings, MoreConfigsGetFoldersAndPicturesOnceAndTheListIsRebuilt)
{
    folder.WritePicture("Skins/Default/ConfigImages/active/1.png", Qt::green);
    folder.WritePicture("Skins/Default/ConfigImages/inactive/1.png", Qt::gray);
    folder.WritePicture("Skins/Default/ConfigImages/inactive/12.png", Qt::yellow); // not replaced
    const QByteArray kept = folder.read("Skins/Default/ConfigImages/inactive/12.png");
    // One game, which gives the "(1 Games)" in the window title checked below.
    folder.WriteGame(1, "Pac", {});
    auto form = Start();
    // Ten configs at start-up, so 11 and 12 are the new ones for this save.
    ASSERT_EQ(form->ConfigCount, 10);
    form->MaxConfigsSpinEdit->SetValue(12);
    form->BitBtn1->click();
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    for (const char* path : { "Config/Config11", "Config/Config12", "Skins/Default/PageImages/Config11",
             "Skins/Default/PageImages/Config12" })
        EXPECT_TRUE(QFileInfo(folder.path(path)).isDir()) << path;
    EXPECT_FALSE(QFileInfo(folder.path("Config/Config10")).exists()); // only configs above the old count
    // A new config's pictures are copies of config 1's pictures.
    EXPECT_EQ(folder.read("Skins/Default/ConfigImages/active/11.png"), folder.read("Skins/Default/ConfigImages/active/1.png"));
    EXPECT_TRUE(QFile::exists(folder.path("Skins/Default/ConfigImages/active/12.png")));
    EXPECT_TRUE(QFile::exists(folder.path("Skins/Default/ConfigImages/inactive/11.png")));
    EXPECT_EQ(folder.read("Skins/Default/ConfigImages/inactive/12.png"), kept);
    EXPECT_EQ(form->ConfigCount, 12);
    // The list and the combo box are rebuilt to the new count, and the list selects its first row.
    EXPECT_EQ(form->ListBox2->count(), 12);
    EXPECT_EQ(form->ConfigComboBox->count(), 12);
    EXPECT_EQ(form->ListBox2->currentRow(), 0);
    EXPECT_EQ(form->windowTitle(), "Wendrix Config   (1 Games)");
    // The skin file keeps the new limit, so the next start-up also shows twelve.
    EXPECT_EQ(SkinFile::ReadLimits(folder.path("Skins/Default/skin.ini")).MaxNumberOfConfigs, 12);

    // The same limits again: nothing is made or copied, the list and its selection stay.
    form->ListBox2->setCurrentRow(4);
    // A snapshot of every file's bytes. Equal snapshots mean the second save neither created nor
    // rewrote anything, including the settings file.
    const auto before = Tree();
    form->BitBtn1->click();
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(form->ListBox2->currentRow(), 4);
}

TEST_F(SaveSettings, FewerConfigsDeleteNothingAndLowerTheCounts)
{
    // The common skin file has a limit of 12 and a page count of 6. The page files for Config03
    // and Config10 each carry their own counts.
    folder.WriteIni("Skins/Default/skin.ini",
        { { "MainWindow", { { "MaxNumberOfConfigs", "12" }, { "NumberOfConfigs", "12" }, { "NumberOfImages", "6" } } } });
    folder.WriteIni("Skins/Default/PageImages/Config03/skin.ini", { { "MainWindow", { { "NumberOfConfigs", "12" }, { "NumberOfImages", "20" } } } });
    folder.WriteIni("Skins/Default/PageImages/Config10/skin.ini", { { "MainWindow", { { "NumberOfConfigs", "12" } } } });
    // Twelve configs exist on disk, so lowering the limit to 8 leaves folders 9 to 12 above it.
    folder.MakeConfigs(12);
    auto form = Start();
    ASSERT_EQ(form->ListBox2->count(), 12);
    form->MaxConfigsSpinEdit->SetValue(8);
    form->MaxImagesSpinEdit->SetValue(10);
    form->BitBtn1->click();
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    const platform::IniFile common(folder.path("Skins/Default/skin.ini"));
    EXPECT_EQ(common.ReadInteger("MainWindow", "NumberOfConfigs", 0), 8);
    EXPECT_EQ(common.ReadInteger("MainWindow", "MaxNumberOfConfigs", 0), 8);
    EXPECT_EQ(common.ReadInteger("MainWindow", "MaxNumberOfImages", 0), 10);
    EXPECT_EQ(common.ReadInteger("MainWindow", "NumberOfImages", 0), 6); // never raised
    const platform::IniFile page3(folder.path("Skins/Default/PageImages/Config03/skin.ini"));
    EXPECT_EQ(page3.ReadInteger("MainWindow", "NumberOfConfigs", 0), 8);
    EXPECT_EQ(page3.ReadInteger("MainWindow", "NumberOfImages", 0), 20); // the common count was within the limit
    EXPECT_EQ(platform::IniFile(folder.path("Skins/Default/PageImages/Config10/skin.ini"))
                  .ReadInteger("MainWindow", "NumberOfConfigs", 0),
        12); // above the new limit: not visited
    // Configs above the new limit keep their folders. Only the counts fall.
    for (int n = 9; n <= 12; ++n)
        EXPECT_TRUE(QFileInfo(folder.path(SettingsFile::ConfigFolder("", n))).isDir()) << n;
    EXPECT_EQ(form->ListBox2->count(), 8);
    EXPECT_EQ(form->ConfigCount, 8);
}

TEST_F(SaveSettings, ASkinThatIsNoFolderStopsAfterTheSettingsWithTheWriteError)
{
    // Each name is one that does not name a folder inside Skins, including one that would lead out
    // of it.
    for (const char* skin : { "Gone", "../Escape", "" }) {
        auto form = Start();
        fakes.dialogs.shown.clear(); // the box at start-up naming the skin saved before
        form->SkinsComboBox->setCurrentText(QString::fromLatin1(skin));
        // Raising the limit gives the save a reason to write the skin file, which then fails.
        form->MaxConfigsSpinEdit->SetValue(12);
        form->BitBtn1->click();
        ASSERT_EQ(fakes.dialogs.shown.size(), 1) << skin;
        EXPECT_EQ(fakes.dialogs.shown[0].text,
            "Unable to write to " + folder.path("Skins/") + QString::fromLatin1(skin) + "/skin.ini.");
        EXPECT_EQ(fakes.dialogs.shown[0].icon, platform::DialogIcon::Error);
        // The settings file was already written with the chosen name before the skin write failed.
        EXPECT_EQ(platform::IniFile(folder.path("Kalvo.ini")).ReadString("Options", "SelectedSkin", "?"),
            QString::fromLatin1(skin));
        EXPECT_TRUE(form->BitBtn1->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(form->ListBox2->count(), 10); // the save stopped before the list
        // No file or folder was created outside the program folder.
        EXPECT_FALSE(QFile::exists(folder.path("Escape")));
        // No config folders were added for the raised limit.
        EXPECT_FALSE(QFileInfo(folder.path("Config/Config11")).exists());
    }
}

TEST_F(SaveSettings, ARefusedSettingsFileIsReportedAndWritesNoSkin)
{
    // A folder where the settings file belongs refuses the replace, also to root.
    folder.write("Kalvo.ini/keep", "x");
    auto form = Start();
    // A changed skin limit, so the skin file would be written if the save went on past the
    // settings file.
    form->MaxImagesSpinEdit->SetValue(20);
    form->BitBtn1->click();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Unable to write to " + folder.path("Kalvo.ini") + ".");
    // The files inside the blocking folder keep their bytes.
    EXPECT_EQ(folder.read("Kalvo.ini/keep"), "x");
    // The skin file is not created, so the save stopped at the settings file.
    EXPECT_FALSE(QFile::exists(folder.path("Skins/Default/skin.ini")));
    EXPECT_TRUE(form->BitBtn1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SaveSettings, PreviewsFollowTheirControlsAtOnce)
{
    auto form = Start();
    // The spin edit drives the preview panel's bevel width without a save.
    form->SpinEdit2->SetValue(7);
    EXPECT_EQ(form->HPanel1->BevelWidth(), 7);
    form->TransitionSpeedSpinEdit->SetValue(12);
    EXPECT_EQ(form->PicShow1->Step(), 12);
    EXPECT_EQ(form->PicShow2->Step(), 12);

    const platform::TColor before = form->Panel7->Color();
    // The fake colour list is still empty at this point, so the request returns nothing and the
    // colour stays.
    form->Panel7Click(); // cancelled
    EXPECT_EQ(form->Panel7->Color(), before);
    fakes.fileDialogs.colors = { QColor(0, 0, 255) };
    form->Panel7Click();
    // The panel keeps colours as numbers with blue in the highest byte, so RGB 0,0,255 reads
    // 0xFF0000. Both the light and the shadow colours of the preview panel take it.
    EXPECT_EQ(form->Panel7->Color(), 0xFF0000);
    EXPECT_EQ(form->HPanel1->LightColor(), 0xFF0000);
    EXPECT_EQ(form->HPanel1->ShadowColor(), 0xFF0000);
    form->Panel7Click();
    // One request per click, including the cancelled first one.
    ASSERT_EQ(fakes.fileDialogs.colorRequests.size(), 3);
    EXPECT_EQ(fakes.fileDialogs.colorRequests[2], QColor(0, 0, 255)); // starts on the colour last chosen
    EXPECT_EQ(form->OptionsFromControls().FrameColor, 0xFF0000);

    // Each click flips the stay-on-top hint immediately, without a save.
    form->StayOnTopCheckBox->click();
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    form->StayOnTopCheckBox->click();
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(SaveSettings, PinTakesAtMostEightDigits)
{
    auto form = Start();
    form->CheckBox10->setChecked(true);
    form->PincodeMaskEdit->clear();
    // Real key events go to a shown, active window, so the test waits for activation before
    // typing.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->PincodeMaskEdit->setFocus();
    // Letters are dropped and input stops at eight digits: "12a3b456789" keeps 1 to 8 and loses
    // the 9.
    QTest::keyClicks(form->PincodeMaskEdit, "12a3b456789");
    EXPECT_EQ(form->PincodeMaskEdit->text(), "12345678");
    EXPECT_FALSE(form->PincodeMaskEdit->displayText().contains('1')) << "the PIN is not shown";
    QTest::keyClick(form->PincodeMaskEdit, Qt::Key_Backspace);
    EXPECT_EQ(form->PincodeMaskEdit->text(), "1234567");
    // Pasting "99" into seven digits fills only the one free place, which gives 12345679.
    QGuiApplication::clipboard()->setText("99");
    form->PincodeMaskEdit->paste();
    EXPECT_EQ(form->PincodeMaskEdit->text(), "12345679");
    form->BitBtn1->click();
    // The saved PIN is the text of the field, not its masked display.
    EXPECT_EQ(platform::IniFile(folder.path("Kalvo.ini")).ReadString("Options", "PoweroffPincode", ""), "12345679");
}

TEST_F(SaveSettings, CtrlSSavesWhatTheFieldsShowWithTypedNumbersClamped)
{
    auto form = Start();
    // Brings that page up so that its spin edit can take focus.
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    form->CheckBox8->setChecked(true);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->PoweroffDelaySpinEdit->setFocus();
    form->PoweroffDelaySpinEdit->selectAll();
    // 5000 is typed while the field is still being edited, and the save is started from the
    // keyboard without leaving the field.
    QTest::keyClicks(form->PoweroffDelaySpinEdit, "5000");
    QTest::keyClick(form->PoweroffDelaySpinEdit, Qt::Key_S, Qt::ControlModifier);
    const SettingsFile::Options saved = SettingsFile::ReadConfiguration(folder.path("Kalvo.ini"));
    EXPECT_TRUE(saved.UsePoweroffDelay);
    // The typed 5000 is saved as 4000, the clamped value, and the field shows the same number.
    EXPECT_EQ(saved.PoweroffDelay, 4000);
    EXPECT_EQ(form->PoweroffDelaySpinEdit->Text(), "4000");
}
