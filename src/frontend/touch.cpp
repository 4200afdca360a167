// The main window's start-up, activation, quit sequence and close.
#include "touch.h"

#include "AttractMode.h"
#include "BackGr.h"
#include "PinCode.h"
#include "Properties.h"
#include "ShutD.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/Picture.h"
#include "platform/PictureLoader.h"
#include "platform/SpinEdit.h"
#include "platform/Timer.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowAnimation.h"
#include "shared/AuxPrograms.h"
#include "shared/CSelectOnRunTime.h"
#include "shared/GameFile.h"
#include "shared/HowUtilsDesktop.h"
#include "shared/HowUtilsPaths.h"
#include "shared/HowUtilsProcess.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

namespace touch {

// Takes the first file listed in folder that matches mask, hidden files included. When there is
// none, it tries the same mask in skinRoot. For example, "Forward.*" missing from a page folder
// falls back to the skin's own Forward picture.
void LoadPicture(platform::TImage& image, const QString& folder, const QString& mask, const QString& skinRoot)
{
    using namespace platform::Files;
    const unsigned kinds = ListFiles | ListHidden;
    QString dir = HowUtils::AddBackslash(folder);
    QStringList found = List(dir, mask, kinds);
    if (found.isEmpty()) {
        dir = HowUtils::AddBackslash(skinRoot);
        found = List(dir, mask, kinds);
    }
    // When neither folder has a match, the image is emptied, so no picture from an earlier page or
    // skin stays on screen.
    if (found.isEmpty()) {
        image.Clear();
        return;
    }
    // A match the picture layer refuses (no picture format, undecodable) is the caller's error:
    // a skin with such a file is reported, not shown as a silently blank button.
    image.LoadFromFile(ResolvePath(dir) + found.front());
}

bool IsSkinModeArgument(const QStringList& arguments)
{
    // Only the first argument counts, and case is ignored: "skinmode" and "SkinMode" both match.
    // An empty list is never skin mode.
    return !arguments.isEmpty() && arguments.front().toUpper() == u"SKINMODE";
}

// Turning a running timer off and on starts its countdown again. A stopped timer stays stopped.
void RestartTimer(platform::TTimer& timer)
{
    if (timer.Enabled()) {
        timer.SetEnabled(false);
        timer.SetEnabled(true);
    }
}

// Rounds up, with at least one page. For example, 10 games at 4 slots gives (10+3)/4 = 3 pages,
// and 0 games gives 1. A slot count of zero or less gives 1, which also avoids dividing by zero.
int PageCountFor(int gameCount, int slotsPerPage)
{
    if (slotsPerPage <= 0)
        return 1;
    return std::max(1, (gameCount + slotsPerPage - 1) / slotsPerPage);
}

namespace {

// Pictures are stretched to their rectangle. Only the buttons drawn over the backdrop are made
// transparent.
platform::TImage* NewPicture(QWidget* parent, const char* name, bool transparent)
{
    auto* image = new platform::TImage(parent);
    image->setObjectName(name);
    image->SetStretch(true);
    image->SetTransparent(transparent);
    return image;
}

platform::TLabel* NewLabel(QWidget* parent, const char* name)
{
    auto* label = new platform::TLabel(parent);
    label->setObjectName(name);
    label->SetTransparent(true);
    label->SetLayout(platform::tlCenter);
    return label;
}

// The font panels start hidden.
platform::TPanel* NewFontPanel(QWidget* parent, const char* name)
{
    auto* panel = new platform::TPanel(parent);
    panel->setObjectName(name);
    panel->hide();
    return panel;
}

// The design font of the window and its labels before any skin is read.
QFont DesignFont()
{
    QFont f(QStringLiteral("Bodoni MT"));
    f.setPixelSize(19);
    return f;
}

} // namespace

TForm1::TForm1(const QString& programFolder, const QStringList& arguments, const frontend::Services& services,
               BackGr::TForm5* cover)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , ProgramFolder(programFolder)
    , services_(services)
    , cover_(cover)
{
    // The picture loader exists before any widget or FormCreate needs it.
    Pictures = std::make_unique<platform::PictureLoader>();
    setObjectName("Form1");
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle("Wendrix");
    setFont(DesignFont());
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::yellow);
    setPalette(p);

    BackgroundImage = NewPicture(this, "BackgroundImage", false);
    OverlayImage = NewPicture(this, "OverlayImage", false);
    PageLabel = NewLabel(this, "PageLabel");
    BackwardImage = NewPicture(this, "BackwardImage", true);
    ForwardImage = NewPicture(this, "ForwardImage", true);
    PowerOffImage = NewPicture(this, "PowerOffImage", true);
    PageImage = NewPicture(this, "PageImage", false);
    Mp3InfoLabel = NewLabel(this, "Mp3InfoLabel");
    Mp3InfoLabel->SetAlignment(platform::taCenter);
    Mp3InfoLabel->SetShowAccelChar(false);
    Mp3InfoLabel->SetFontColor(Qt::black);
    NextMp3Image = NewPicture(this, "NextMp3Image", false);
    ConfigBackwardImage = NewPicture(this, "ConfigBackwardImage", true);
    FontPanel1 = NewFontPanel(this, "FontPanel1");
    FontPanel2 = NewFontPanel(this, "FontPanel2");
    FontPanel3 = NewFontPanel(this, "FontPanel3");
    FontPanel4 = NewFontPanel(this, "FontPanel4");
    SelectOnRunTime = new CSelectOnRunTime::TSelectOnRunTime(this);
    SelectOnRunTime->setObjectName("SelectOnRunTime");
    // These intervals are only starting values. ApplyOptions replaces the power-off, screen-saver
    // and attract-mode intervals with the configured ones.
    PoweroffTimer = new platform::TTimer(this, 5000, false);
    PoweroffTimer->setObjectName("PoweroffTimer");
    ScreenSaverTimer = new platform::TTimer(this, 1000, false);
    ScreenSaverTimer->setObjectName("ScreenSaverTimer");
    NextSongTimer = new platform::TTimer(this, 1000, false);
    NextSongTimer->setObjectName("NextSongTimer");
    AttractModeTimer = new platform::TTimer(this, 5000, false);
    AttractModeTimer->setObjectName("AttractModeTimer");
    connect(ScreenSaverTimer, &platform::TTimer::OnTimer, this, &TForm1::ScreenSaverTimerTimer);
    connect(AttractModeTimer, &platform::TTimer::OnTimer, this, &TForm1::AttractModeTimerTimer);
    ConnectConfigButtons();
    ConnectPowerOff();

    // As the designed forms do: an error escaping the creation handler is shown in the default
    // error dialog, the rest of the handler is left out, and the window is still made.
    try {
        // FormCreate runs last because it loads pictures into, and shows or hides, the widgets
        // made above.
        FormCreate(arguments);
    } catch (const std::exception& e) {
        services_.dialogs->Show({ platform::ErrorDialogText(platform::ExceptionMessage(e)), QString(),
            platform::DialogIcon::Error, platform::DialogButtons::Ok, nullptr });
    }
}

TForm1::~TForm1() = default;

QString TForm1::SkinFolder() const { return SkinFile::SkinFolder(ProgramFolder, SkinName); }

QString TForm1::PageFolder() const { return SkinFolder() + QStringLiteral("/PageImages/") + CurrentConfigName; }

void TForm1::LoadImage(platform::TImage& image, const QString& folder, const QString& mask)
{
    LoadPicture(image, folder, mask, SkinFolder());
}

void TForm1::FormCreate(const QStringList& arguments)
{
    FirstActivation = true;
    NavigationReady = true;
    ReturningFromHistory = false;

    const QString settings = SettingsFile::FileName(ProgramFolder);
    // Without a settings file the user is asked. Yes starts the config program and sets
    // EndProgram, returning before any skin, sound or kiosk set-up. No carries on with whatever
    // ReadFrontEnd yields for the missing file.
    if (!QFile::exists(settings)) {
        const auto answer = services_.dialogs->Show({"Config not saved.  Do you want to run the config program now ?",
            QString(), platform::DialogIcon::Question, platform::DialogButtons::YesNo, nullptr});
        if (answer == platform::DialogResult::Yes) {
            services_.processes->ShellOpen(ProgramFolder + frontend::kConfigProgram, QString());
            EndProgram = true;
            return;
        }
    }

    // The clock seeds the generator; random styles and songs differ from run to run.
    Random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    ScreenSaverActive = false;
    ConfigSkinActive = false;
    // None of the pressed ("Down") button pictures is assumed to exist until the skin folder is
    // checked further down.
    BackwardDownExists = ForwardDownExists = PowerOffDownExists = NextMp3DownExists = ConfigBackwardDownExists = false;
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    SkinMode = IsSkinModeArgument(arguments);
    // Outside skin mode the window starts on config 1 and records the screen's size at start. In
    // skin mode CurrentConfigName is left as it is.
    if (!SkinMode) {
        CurrentConfigName = SettingsFile::ConfigName(1);
        CurrentConfig = 1;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            StartScreenWidth = screen->geometry().width();
            StartScreenHeight = screen->geometry().height();
        }
    }

    SelectOnRunTime->SetActive(SkinMode);
    BackwardImage->setVisible(SkinMode);
    ForwardImage->setVisible(SkinMode);
    ConfigBackwardImage->setVisible(SkinMode);

    // The settings must be read before the skin is chosen, since the selected skin comes from
    // them.
    SettingsFile::ReadFrontEnd(settings, SkinMode, Options);
    // A misspelt skin runs as Default and is named once; the settings file stays as it is.
    QString missingSkin;
    SkinName = SkinFile::SkinInUse(ProgramFolder, Options.SelectedSkin, &missingSkin);
    if (!missingSkin.isEmpty())
        services_.dialogs->Show({ SkinFile::MissingSkinMessage(missingSkin), QString(), platform::DialogIcon::Warning,
            platform::DialogButtons::Ok, nullptr });
    // Options are applied only outside skin mode. In skin mode the timers keep their constructor
    // intervals and every control stays visible.
    if (!SkinMode)
        ApplyOptions();

    const QString common = SkinFile::CommonFile(ProgramFolder, SkinName);
    Animation = SkinFile::ReadConfigAnimation(common);
    Limits = SkinFile::ReadLimits(common);

    // The arrays are sized from the skin's limits before LoadSkin, which fills the per-config and
    // per-image entries.
    InitArrays(Limits.MaxNumberOfConfigs, Limits.MaxNumberOfImages);

    if (SkinMode) {
        const QString hint = QStringLiteral("Double-click to set size to size of picture");
        for (platform::TImage* image : {ForwardImage, BackwardImage, NextMp3Image, PowerOffImage, PageImage,
                                        ConfigBackwardImage})
            image->setToolTip(hint);
    }

    const QString configLayout = SkinFile::ConfigFile(ProgramFolder, SkinName, 1);
    // Outside skin mode, config 1's own layout file wins when it exists, and ConfigSkinActive
    // records that. Skin mode always edits the common layout.
    if (!SkinMode && QFile::exists(configLayout)) {
        LoadSkin(configLayout);
        ConfigSkinActive = true;
    } else {
        LoadSkin(common);
    }

    // Index 1 is config 1. The size check keeps an array of size 0 or 1 from being read out of
    // range.
    if (ConfigImage.size() > 1)
        LoadImage(*ConfigImage[1], SkinFolder() + "/ConfigImages/active/", "1.*");

    move(0, 0);

    if (!SkinMode) {
        // When sound is enabled and the device will not start, the program is ended with code 1.
        // It returns before EnterKiosk, so the taskbar, icons and cursor are never touched.
        if (Options.EnableSound && !services_.audio->Init(SampleRateValue)) {
            services_.dialogs->Show({"Can't initialize sound device", "Error", platform::DialogIcon::None,
                platform::DialogButtons::Ok, nullptr});
            EndProgram = true;
            EndCode = 1;
            return;
        }
        EnterKiosk();
    }

    // The "Down" flags record whether a pressed picture exists for each button in the skin's root
    // folder.
    const QString skinFolder = SkinFolder() + u'/';
    BackwardDownExists = HowUtils::FileMaskExists(skinFolder + "BackwardDown.*");
    ForwardDownExists = HowUtils::FileMaskExists(skinFolder + "ForwardDown.*");
    PowerOffDownExists = HowUtils::FileMaskExists(skinFolder + "PowerOffDown.*");
    NextMp3DownExists = HowUtils::FileMaskExists(skinFolder + "NextMP3Down.*");
    ConfigBackwardDownExists = HowUtils::FileMaskExists(skinFolder + "ConfigBackwardDown.*");

    // All page picture groups are loaded before the game list decides whether the forward button
    // shows.
    LoadPagePictures(AllPagePictures);
    ListGames();

    // AutoResize makes the cover fill the primary screen. In skin mode a known skin size is
    // applied afterwards and so overrides it.
    if (Options.AutoResize) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            cover_->resize(screen->geometry().size());
    }
    if (SkinMode && SkinWidth > 0 && SkinHeight > 0)
        cover_->resize(SkinWidth, SkinHeight);

    if (!SkinMode)
        StartMusic();
}

void TForm1::ApplyOptions()
{
    // The power-off delay is converted by PoweroffInterval, while the other two delays are taken
    // as seconds.
    PoweroffTimer->SetInterval(PoweroffInterval(Options.PoweroffDelay));
    if (Options.EnableScreensaverCheck) {
        ScreenSaverTimer->SetInterval(platform::SecondsInterval(Options.ScreenSaverCheck));
        ScreenSaverTimer->SetEnabled(true);
    }
    // Volumes are percentages scaled to 0..1; for example, 75 becomes 0.75.
    EffectVolume = Options.WavVolume / 100.0;
    MusicVolume = Options.Mp3Volume / 100.0;
    // A rate that is no number starts the device at the usual rate.
    bool ok = false;
    const int rate = Options.SampleRate.trimmed().toInt(&ok);
    // Example: " 48000 " is trimmed to 48000; "abc", "0" and "-1" all give 44100.
    SampleRateValue = ok && rate > 0 ? rate : 44100;
    AttractModeTimer->SetInterval(platform::SecondsInterval(Options.AttractIdleTime));
    if (Options.HidePageIndicator)
        PageLabel->hide();
    if (Options.HideMp3InfoLabel)
        Mp3InfoLabel->hide();
    if (Options.HideNextMp3Image)
        NextMp3Image->hide();
    if (Options.DisablePoweroffImage)
        PowerOffImage->setEnabled(false);
}

// The window is not resized when there is no primary screen.
void TForm1::EnterKiosk()
{
    // Borderless over the whole primary screen; works with and without a window manager.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    if (Options.HideMouse) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        // This flag lets FormClose restore the cursor exactly once, and only when it was hidden
        // here.
        cursorHidden_ = true;
    }
    if (Options.HideTaskbar)
        services_.desktop->SetTaskbarHidden(true);
    if (Options.HideDesktopIcons)
        HowUtils::SetDesktopIconsHidden(1, *services_.desktop);
    // The window opens on page 1, where there is nothing to go back to.
    BackwardImage->hide();
    if (Options.EnablePreProgram)
        services_.processes->ShellOpen(ProgramFolder + frontend::kPreProgram, QString());
}

// which is a bit set: each flag chosen loads its group from the current config's page folder, with
// the skin's root as fallback.
void TForm1::LoadPagePictures(unsigned which)
{
    const QString page = PageFolder();
    if (which & ButtonPictures) {
        LoadImage(*BackwardImage, page, QStringLiteral("Backward.*"));
        LoadImage(*ForwardImage, page, QStringLiteral("Forward.*"));
        // Without its picture the power-off button still reacts to touches.
        if (!Options.HidePoweroffImage)
            LoadImage(*PowerOffImage, page, QStringLiteral("PowerOff.*"));
        // A hidden next-song button has nothing to show.
        if (!Options.HideNextMp3Image)
            LoadImage(*NextMp3Image, page, QStringLiteral("NextMp3.*"));
        LoadImage(*ConfigBackwardImage, page, QStringLiteral("ConfigBackward.*"));
    }
    if (which & FirstPagePicture)
        LoadImage(*PageImage, page, QStringLiteral("1.*"));
    if (which & BackdropPictures) {
        LoadImage(*BackgroundImage, page, QStringLiteral("Background.*"));
        LoadImage(*OverlayImage, page, QStringLiteral("Overlay.*"));
    }
}

void TForm1::ListGames()
{
    // In skin mode no config is current and the list is that of the "Config" folder itself.
    const QString folder = ProgramFolder + QStringLiteral("Config/") + CurrentConfigName;
    // The page count follows the image slots per page. The view restarts on page 1 for every new
    // list.
    GameList = GameFile::GameList(folder);
    GameCount = int(GameList.size());
    PageCount = PageCountFor(GameCount, NumberOfImages);
    CurrentPage = 1;
    PageLabel->SetCaption(QStringLiteral("Page %1 of %2").arg(CurrentPage).arg(PageCount));
    // The forward button is only shown here; when there is no next page, its visibility is left as
    // it was.
    if (HasNextPage())
        ForwardImage->show();
}

void TForm1::ShowForm()
{
    // A second call while the window is visible does nothing. Otherwise the opening animation runs
    // before show, and the activation work runs after it.
    if (isVisible())
        return;
    FormShow();
    show();
    FormActivate();
}

void TForm1::FormShow()
{
    if (SkinMode)
        return;
    // The first page decodes on the workers while the opening animation runs.
    DecodePagesAhead(true);
    // The pages start decoding before the 500 ms opening animation, so the first page's pictures
    // can be ready when LoadImages runs.
    platform::AnimateWindow(this, 500, platform::AW_ACTIVATE | platform::AW_CENTER);
    LoadImages();
}

void TForm1::changeEvent(QEvent* event)
{
    // Every activation comes here, but FirstActivation lets FormActivate do its work only once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TForm1::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    if (!SkinMode) {
        // A skin editor open in normal use is closed. Attract mode starts counting only when it is
        // enabled.
        if (skinEditor_)
            skinEditor_->close();
        if (Options.AttractModeEnable)
            AttractModeTimer->SetEnabled(true);
    } else if (skinEditor_) {
        // In skin mode the editor's animation controls are filled from the values FormCreate read
        // from the skin's common file.
        skinEditor_->EnableFadeCheckBox->setChecked(Animation.Enable);
        skinEditor_->ConfigAnimationDelaySpinEdit->SetValue(Animation.Delay);
        skinEditor_->ConfigAnimationKindComboBox->setCurrentIndex(Animation.Kind);
        skinEditor_->show();
    }
}

void TForm1::SetPowerWindows(PinCode::TForm3* pinPad, ShutD::TForm4* menu)
{
    // These windows are closed by FormClose when they are still set.
    Form3 = pinPad;
    Form4 = menu;
}

// Each tick records whether the screen saver is running at that moment.
void TForm1::ScreenSaverTimerTimer() { ScreenSaverActive = HowUtils::IsScreenSaverRunning(*services_.desktop); }

void TForm1::AttractModeTimerTimer()
{
    // Off before the show: an item's message box must not let the countdown fire again.
    AttractModeTimer->SetEnabled(false);
    if (attractModeForm_)
        attractModeForm_->ShowForm();
}

// The cover is hidden and its shutdown timer and Quitting flag are set before close. Closing this
// window runs FormClose, which also closes the cover.
void TForm1::QuitFrontEnd()
{
    cover_->hide();
    cover_->ShutdownTimer->SetEnabled(true);
    cover_->Quitting = true;
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // closed_ makes FormClose run only once, however many close events arrive.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QWidget::closeEvent(event);
}

void TForm1::FormClose()
{
    // The taskbar and desktop icons are shown again whether or not EnterKiosk hid them.
    services_.desktop->SetTaskbarHidden(false);
    HowUtils::SetDesktopIconsHidden(0, *services_.desktop);
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
    // The hiding animation runs only when there is a visible window to animate.
    if (isVisible())
        platform::AnimateWindow(this, 500, platform::AW_HIDE | platform::AW_CENTER);
    if (!SkinMode) {
        if (Options.EnablePreProgram)
            ClosePreProgramWindow();
        // The power-off program is started without waiting for it to finish, and only outside skin
        // mode.
        if (Options.RunProgramOnPoweroff)
            services_.processes->RunProgram(Options.PoweroffProgram, Options.PoweroffParameters, HowUtils::SW_SHOWNORMAL,
                                            false);
    }
    // A pad or menu still open ends with the program.
    if (Form3)
        Form3->close();
    if (Form4)
        Form4->close();
    // Audio is freed under the same option that guards Init in FormCreate.
    if (Options.EnableSound)
        services_.audio->Free();
    if (cover_)
        cover_->close();
}

void TForm1::ClosePreProgramWindow()
{
    // The window with the pre-program's title is closed through the desktop service; the dialogs
    // service is passed along with it.
    frontend::CloseAuxiliaryWindow(*services_.desktop, *services_.dialogs, frontend::kPreProgramWindowTitle);
}

} // namespace touch
