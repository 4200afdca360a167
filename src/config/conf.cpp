// The main window's frame, its start-up sequence and its close.
#include "conf.h"

#include "confWidgets.h"

#include "platform/Application.h"
#include "platform/CheckGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/SpinEdit.h"
#include "platform/TextLines.h"
#include "platform/VideoWindow.h"
#include "shared/CSelectOnRunTime.h"
#include "shared/HowUtilsConfig.h"
#include "shared/SkinFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace conf {

using namespace widgets;

// For 12 games it gives the caption followed by three spaces and "(12 Games)".
QString GamesCaption(int gameCount)
{
    return QStringLiteral("%1   (%2 Games)").arg(QLatin1String(kCaption)).arg(gameCount);
}

// Every control exists before FormCreate fills them in. FormCreate may set EndProgram when the
// sound device cannot start.
TForm1::TForm1(const QString& programFolder, const config::Services& services)
    : ProgramFolder(programFolder)
    , services_(services)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kCaption));
    BuildWindow();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildWindow()
{
    SelectOnRunTime = new CSelectOnRunTime::TSelectOnRunTime(this);
    SelectOnRunTime->setObjectName(QStringLiteral("SelectOnRunTime"));

    PageControl1 = Named(new QTabWidget, "PageControl1");
    // The lambda writes the new page into the member passed by reference. Tabs appear in call
    // order, not in the order of the numbers in their names.
    const auto page = [this](QWidget*& sheet, const char* name, const QString& caption) {
        sheet = Named(new QWidget, name);
        PageControl1->addTab(sheet, caption);
    };
    page(TabSheet1, "TabSheet1", "Games");
    page(TabSheet6, "TabSheet6", "Autoinsert games");
    page(TabSheet2, "TabSheet2", "General settings");
    page(TabSheet7, "TabSheet7", "Sound");
    page(TabSheet8, "TabSheet8", "Mouse functions");
    page(TabSheet4, "TabSheet4", "Image transitions");
    page(Skin, "Skin", "Skin / Display");
    page(TabSheet5, "TabSheet5", "Poweroff");
    page(TabSheet9, "TabSheet9", "Keyboard");
    page(TabSheet3, "TabSheet3", "About");

    // The page builders place their controls on the sheets made above, so they run after them.
    BuildGamesPage();
    BuildAutoinsertPage();
    BuildGeneralPage();
    BuildSoundPage();
    BuildMousePage();
    BuildTransitionsPage();
    BuildSkinPage();
    BuildPoweroffPage();
    BuildKeyboardPage();
    BuildAboutPage();
    ConnectTests();

    StayOnTopCheckBox = Check("StayOnTopCheckBox", "Always on top");
    BitBtn1 = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), "Save settings"), "BitBtn1",
        "Write the settings to Kalvo.ini and the skin's limits to its skin.ini (Ctrl+S)");
    BitBtn8 = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close"), "BitBtn8");
    connect(StayOnTopCheckBox, &QCheckBox::clicked, this, &TForm1::StayOnTopCheckBoxClick);
    connect(BitBtn8, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    // The desktop's usual key for saving. It takes the focus to the button first, as a click does,
    // so that a number typed out of its range is clamped before it is saved.
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
        BitBtn1->setFocus(Qt::ShortcutFocusReason);
        BitBtn1->click();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StayOnTopCheckBox);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn8);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    PageControl1->setCurrentWidget(TabSheet1);
    PageControl1->setUsesScrollButtons(false);
    // Each check group box is brought up to date once every page exists.
    for (platform::TCheckGroupBox* group : findChildren<platform::TCheckGroupBox*>())
        group->UpdateContents();
}

// The entries F1 to F12, added in FormCreate to each of the four hot-key boxes.
QStringList TForm1::HotKeyItems()
{
    QStringList items;
    for (int n = 1; n <= 12; ++n)
        items << QStringLiteral("F%1").arg(n);
    return items;
}

void TForm1::ShowError(const std::exception& error)
{
    services_.dialogs->Show({ platform::ErrorDialogText(platform::ExceptionMessage(error)),
        QCoreApplication::applicationName(), platform::DialogIcon::Error, platform::DialogButtons::Ok, nullptr });
}

// Only std::exception is caught. The result tells the caller whether the step finished, as the
// sample-rate check relies on.
bool TForm1::Guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        ShowError(error);
    }
    return false;
}

// Both lists get the same names, ConfigName(1) to ConfigName(count), replacing what they held.
void TForm1::FillConfigLists(int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n)
        names << SettingsFile::ConfigName(n);
    ListBox2->clear();
    ListBox2->addItems(names);
    ConfigComboBox->clear();
    ConfigComboBox->addItems(names);
}

void TForm1::LoadListFile(const QString& name, QStringList& target)
{
    target = platform::ReadTextLines(ProgramFolder + name);
}

// Each step is guarded on its own: a step that fails shows its error and the next one runs, so
// every setting is read into its control whatever else failed, and a later "Save settings" writes
// back only values that were read.
void TForm1::FormCreate()
{
    SelectOnRunTime->SetActive(true);
    setAcceptDrops(true);
    // Files dropped on a text box are added as games too, not typed into it.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->acceptDrops())
            child->installEventFilter(this);
    }

    ShockwaveFlashEx = Named(new platform::FlashMovie(Panel1), "ShockwaveFlashEx");
    ShockwaveFlashEx->hide();
    // Each of the four views fills Panel1.
    Panel1->AlignClient(ShockwaveFlashEx);
    Panel1->AlignClient(VideoWindow1);
    Panel1->AlignClient(LaunchImage1);
    Panel1->AlignClient(GameImage1);
    ConnectMediaViews();

    Guarded([this] {
        const QString skins = ProgramFolder + QStringLiteral("skins");
        if (!QFileInfo(platform::Files::ResolvePath(skins)).isDir())
            throw platform::Exception("Cannot open folder \"" + skins + "\". No such file or directory");
        SkinsFileListBox = platform::Files::List(skins, QStringLiteral("*"),
            platform::Files::ListFolders | platform::Files::ListHidden);
        for (const QString& folder : SkinsFileListBox) {
            // Entries starting with a dot are listed but not offered as skins.
            if (!folder.startsWith(u'.'))
                SkinsComboBox->addItem(folder);
        }
    });

    for (QComboBox* box : { ComboBox1, ComboBox2, ComboBox3, ComboBox4 })
        box->addItems(HotKeyItems());

    Guarded([this] {
        // The settings must be read first, because the skin check reads the skin combo box, which
        // ReadOptions fills.
        ReadOptions(SettingsFile::ReadConfiguration(SettingsFile::FileName(ProgramFolder)));
        // A misspelt skin shows as Default and is named once; only "Save settings" stores it.
        QString missingSkin;
        const QString skin = SkinFile::SkinInUse(ProgramFolder, SkinsComboBox->currentText(), &missingSkin);
        if (!missingSkin.isEmpty()) {
            services_.dialogs->Show({ SkinFile::MissingSkinMessage(missingSkin), QCoreApplication::applicationName(),
                platform::DialogIcon::Warning, platform::DialogButtons::Ok, nullptr });
            SkinsComboBox->setCurrentText(skin);
        }
        LoadSkinPreview();
    });

    Guarded([this] { ReadSkinLimits(); });
    // This reads the spin edit after the settings have set it; if reading them failed, it keeps
    // whatever value the control holds.
    ConfigCount = MaxConfigsSpinEdit->Value();

    ShowKeyNames();

    FillConfigLists(MaxConfigsSpinEdit->Value());

    Guarded([this] { LoadListFile(QStringLiteral("ExecuteableExt.txt"), FileExtListBox); });
    Guarded([this] { LoadListFile(QStringLiteral("ImageExt.txt"), ImageExtListBox); });
    Guarded([this] {
        LoadListFile(QStringLiteral("ImageLocation.txt"), ImageLocationListBox);
        ImageLocationEdit->addItems(ImageLocationListBox);
    });

    Guarded([this] {
        ListBox2->setCurrentRow(0);
        SelectConfig();
    });

    // The track bar value is divided by 100, so 75 gives 0.75.
    EffectVolume = WavVolumeTrackBar->value() / 100.0;
    MusicVolume = Mp3VolumeTrackBar->value() / 100.0;

    Guarded([this] {
        const QString picture = ProgramFolder + QStringLiteral("TestImage1.png");
        PicShow1->LoadPicture(picture);
        PicShow2->LoadPicture(picture);
        Image2->LoadFromFile(picture);
        PicShow1->Execute();
        PicShow2->Execute();
    });

    // Styles are numbered from 1, and the combo indexes from 0, hence the - 1 below.
    for (int style = 1; style <= platform::PicShow::kStyleCount; ++style) {
        cbLeftStyle->addItem(platform::PicShow::StyleName(style));
        cbRightStyle->addItem(platform::PicShow::StyleName(style));
    }
    cbLeftStyle->setCurrentIndex(PicShow1->Style() - 1);
    cbRightStyle->setCurrentIndex(PicShow2->Style() - 1);

    BackwardTestShowsImage1 = true;
    ForwardTestShowsImage1 = true;

    {
        // The rate read from the settings is restored after the standard rates are added.
        const QString rate = SampleRateComboBox->currentText();
        SampleRateComboBox->addItems({ "11025", "22050", "44100", "48000" });
        SampleRateComboBox->setCurrentText(rate);
    }

    if (CheckBox20->isChecked()) {
        int frequency = 0;
        const bool converted = Guarded([&] {
            const std::optional<int> rate = platform::IniFile::ParseInteger(SampleRateComboBox->currentText());
            if (!rate)
                throw platform::Exception("'" + SampleRateComboBox->currentText() + "' is not a valid integer value");
            frequency = *rate;
        });
        // EndProgram is set only when the rate parsed and the device still refused to start.
        if (converted && !services_.audio->Init(frequency)) {
            services_.dialogs->Show({ QStringLiteral("Can't initialize device"), QStringLiteral("Error"),
                platform::DialogIcon::Error, platform::DialogButtons::Ok, nullptr });
            EndProgram = true;
        }
    }
}

void TForm1::FormClose()
{
    services_.audio->Free();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // closed_ makes the audio be freed only once, even if the window is closed again; Closed is
    // emitted on every close.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    event->accept();
    emit Closed();
}

void TForm1::StayOnTopCheckBoxClick()
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, StayOnTopCheckBox->isChecked());
    // A window not yet shown has no native window to keep, so its flags are set the plain way.
    if (!isVisible() || !windowHandle()) {
        setWindowFlags(flags);
        return;
    }
    // A widget's new window flags hide its shown window and make a new native one: the widgets
    // then count no window as active while the window manager gives the keys to the new one, so
    // no field sees the focus leave it. The shown window keeps its native window and only asks
    // the window manager for the new state; the widget's flags record it.
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
}

} // namespace conf
