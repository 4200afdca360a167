// The front end's main window: the skin's page of game slots, config buttons, page and song
// labels and buttons, and the main state every other front-end window reads and changes.
#pragma once

#include "Services.h"
#include "shared/SettingsFile.h"
#include "shared/SkinFile.h"
// Music and sound effects.
#include "SFolders.h"
#include "platform/Audio.h"
#include "platform/SongTags.h"
#include "platform/Timer.h"
#include "platform/WindowAnimation.h"
#include "shared/HowUtilsPlaylist.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class TImage;
class TLabel;
class TPanel;
class TTimer;
} // namespace platform

namespace CSelectOnRunTime {
class TSelectOnRunTime;
}

namespace BackGr {
class TForm5;
}
namespace PinCode {
class TForm3;
}
namespace ShutD {
class TForm4;
}

namespace Properties {
class TForm2;
}

namespace AttractMode {
class TAttractModeForm;
}

// Skin loading and slot controls (touchSkin.cpp): the slot media and the layout file.
namespace platform {
class FilterGraph;
class FlashMovie;
class IniFile;
class PicShow;
class VideoWindow;
} // namespace platform
namespace HPanel {
class THPanel;
}
namespace platform {
class PictureLoader;
struct PictureRequest;
} // namespace platform
namespace GameFile {
struct LaunchEntry;
struct PageEntry;
}

namespace touch {

// The picture loader: the first file matching mask in folder, else the first match in skinRoot,
// else the control is cleared. A match that cannot be shown throws the picture layer's error and
// leaves the control as it was.
void LoadPicture(platform::TImage& image, const QString& folder, const QString& mask, const QString& skinRoot);

// Whether the first command-line argument asks for skin mode ("SKINMODE" in any case).
bool IsSkinModeArgument(const QStringList& arguments);

// Restarts a running timer's countdown (off and on again); a stopped timer stays stopped. Every
// touch and key the front end handles restarts the attract countdown this way.
void RestartTimer(platform::TTimer& timer);

// The hold timer's interval for PoweroffDelay seconds: a delay of 0 or less holds 1 s.
int PoweroffInterval(int seconds);

// One step from current (+1 or -1) among 1..count, wrapping at both ends; 0 when count is 0.
int WrapStep(int current, int step, int count);

// Pages needed for games at slots per page: rounded up, at least 1.
int PageCountFor(int gameCount, int slotsPerPage);

// The nearest integer, an exact half going to the even neighbour (the rounding of every layout
// scaling), held within what a widget coordinate can take.
int RoundHalfEven(double value);
// A font size scaled by ratio: rounded as above, never below 1 point.
int ScaleFontPoints(int points, double ratio);

// Config switching (touchConfigs.cpp): the window animation kinds of [ConfigAnimation] Kind, in
// kind order 0..9, with the names the skin editor lists and the window-animation flags that hide
// the old config and show the new one.
struct ConfigAnimationKind {
    const char* Name;
    unsigned HideFlags;
    unsigned ShowFlags;
};
inline constexpr int kConfigAnimationKinds = 10;
extern const ConfigAnimationKind ConfigAnimationKinds[kConfigAnimationKinds];
// The kind's entry; nullptr for a kind outside 0..9, which animates nothing.
const ConfigAnimationKind* ConfigAnimationKindOf(int kind);
// The config a history entry names ("Config07" names 7): the two digits after "Config"; 0 when
// the entry is not of that form.
int ConfigNumberOf(const QString& historyEntry);

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // arguments are the program's arguments without the program itself.
    TForm1(const QString& programFolder, const QStringList& arguments, const frontend::Services& services,
           BackGr::TForm5* cover);
    ~TForm1() override;

    // Set when the creation ended the program (the config program was started, or the audio
    // device failed); the exit code then is EndCode.
    bool EndProgram = false;
    int EndCode = 0;

    // Shows the window as the designed platform does: the show handler first.
    void ShowForm();
    void FormActivate();

    // The one quit sequence of every quit road.
    void QuitFrontEnd();

    // The picture loader with this window's skin root.
    void LoadImage(platform::TImage& image, const QString& folder, const QString& mask);
    // The page's pictures from PageFolder (else the skin's root), in the groups a caller names,
    // under one set of rules: no power-off picture with HidePoweroffImage, no next-song picture
    // with HideNextMp3Image.
    enum PagePictures : unsigned {
        ButtonPictures = 1u << 0, // page back and forward, power-off, next song, config back
        FirstPagePicture = 1u << 1, // the page-number picture of page 1
        BackdropPictures = 1u << 2, // background and overlay
        AllPagePictures = ButtonPictures | FirstPagePicture | BackdropPictures,
    };
    void LoadPagePictures(unsigned which);

    // Skin loading and slot controls (touchSkin.cpp).
    void InitArrays(int configCount, int slotCount);
    void LoadSkin(const QString& fileName);
    // Scales every control and the four fonts from the skin's size to the screen's.
    void ResizeForm();
    // Scales the bounds of every control the window owns (not the selector's markers).
    void ScaleControls(double xRatio, double yRatio);
    // The seven font keys of section into panel's font; the panel's caption shows the font name.
    void ReadFontFromIni(const QString& section, platform::TPanel& panel, const platform::IniFile& ini);
    // The controls the window owns and lays out, in the order they were made.
    std::vector<QWidget*> OwnedControls() const;
    // Holds every control to what the display can show: a size at most the screen's, a place
    // within a screen of it. A hand-edited layout can ask for any size, and a picture scaled to
    // it could take all memory. Outside skin mode only: the editor keeps the file's bounds.
    void HoldToDisplay();
    // The size ResizeForm scales to: the display service's resolution, else the primary screen's.
    QSize ScreenSize() const;
    // The window's font and text colour from FontPanel1; the game labels take them from it.
    void ApplyFormFont();
    // The tables of the run-time controls: entry n belongs to slot n or config n, entry 0 is
    // unused (null). Their sizes never change after InitArrays.
    std::vector<platform::TLabel*> GameLabel;
    std::vector<HPanel::THPanel*> GameImage;
    std::vector<platform::TImage*> GImage;
    std::vector<platform::PicShow*> PicShow;
    std::vector<platform::FlashMovie*> ShockWaveWindow;
    std::vector<platform::FilterGraph*> FilterGraph;
    std::vector<platform::VideoWindow*> VideoWindow;
    std::vector<platform::TImage*> ConfigImage;
    std::vector<platform::TLabel*> ConfigLabel;
    // The four label alignments of the layout in force (0 left, 1 centred, 2 right, as stored).
    int GameLabelsAlignment = 1, ConfigLabelsAlignment = 1, PageLabelAlignment = 0, Mp3InfoLabelAlignment = 1;
    // Touch and media handlers of the skin's controls; Sender is the control that reported.
    void GImage1Click(QObject* Sender);
    void GameImage1Click(QObject* Sender);
    void GameLabel1Click(QObject* Sender);
    void ConfigImageClick(QObject* Sender);
    void BackwardImageDblClick(QObject* Sender);
    void PicShow1Complete(QObject* Sender);
    void FilterGraph1DSEvent(QObject* Sender, int EventCode, qintptr Param1, qintptr Param2);

    // Game pages (touchPages.cpp).
    // Fills every slot of the current page from the game files its controls' Tags name.
    void LoadImages();
    // Empties the media of every slot (videos paused, pictures and movies unloaded); labels,
    // frames and transition controls stay as they are.
    void ClearImages();
    // Loads file into a slot's graph, silent; the window is already bound to the graph.
    void LoadVideo(platform::FilterGraph& graph, platform::VideoWindow& window, const QString& file);
    // Starts a slot's graph; a graph that cannot play stays still.
    void PlayVideo(platform::FilterGraph& graph);
    // The two page buttons' work, after the touch handler's guards.
    void PageForward();
    void PageBackward();
    // The first page of a freshly listed GameList: counts, game indexes, page label, buttons.
    void PageReset();
    // A page follows the current one: the page has slots and games lie past its last slot. The
    // forward button shows exactly then.
    bool HasNextPage() const;
    // The game index slot n carries in all five of its controls.
    void SetSlotGameIndex(int n, int index);
    // With keyboard navigation, the selection frame goes back to slot 1 after a page change.
    void MoveFrameToFirstSlot();
    // Decodes the game pictures of pages: those of the page being filled at once, the next and
    // previous pages' ahead, on worker threads.
    std::unique_ptr<platform::PictureLoader> Pictures;
    // Starts decoding the pictures of the next and previous pages (and of the current one when
    // asked: the first page during the opening animation) in the background.
    void DecodePagesAhead(bool currentPage);
    // The size slot n's picture is shown at once a fill has put the selection frame on
    // keyboardSlot.
    QSize SlotPictureSize(int n, int keyboardSlot) const;
    // The picture requests of a page's slots (entries indexed by slot, entry 0 unused); requestOf
    // gets the request index of each slot, -1 for a video or movie.
    std::vector<platform::PictureRequest> PagePictures(
        const std::vector<GameFile::PageEntry>& entries, int keyboardSlot, std::vector<int>& requestOf) const;
    // Per slot (entry 0 unused): the picture file the slot's picture control shows, empty when
    // it shows none.
    std::vector<QString> SlotPictureFile;
    // Makes slot n's picture anew for the size its media have now, when that changed since the
    // fill (the selection frame moved onto or off the slot).
    void RefitSlotPicture(int n);
    // Per slot (entry 0 unused): the slot's item on the current page is a video.
    std::vector<bool> SlotHasVideo;
    // Set by the launch road while a game starts; every touch is then ignored and pages are
    // filled without transitions.
    bool LaunchBusy = false;

    // Music and sound effects (touchMusic.cpp): builds the music list and starts the first song.
    void StartMusic();
    // --- Music and sound effects (touchMusic.cpp) ---------------------------------------------
    // The players and GetMP3Info do nothing while EnableSound is off.
    // A sound effect of the skin; a new effect cuts off the previous one. A missing file is silent.
    void PlayWave(const QString& fileName, bool loop);
    void PlayMP3(const QString& fileName);
    // Plays a not-yet-played song of this pass (random, or the first in order) and shows its tags.
    void PlayRandom();
    void PlaySequential();
    // The next song as PlayMode chooses it.
    void PlayNextSong();
    void GetMP3Info();
    void PauseMP3();
    void ResumeMP3();
    void StopMP3();
    void SearchFolders1Changed(QObject* Sender, std::int32_t CountFiles, std::int32_t SizeOfFiles);
    void NextSongTimerTimer();
    // The next-song button's branch of the touch handler (the next-song key acts the same): the
    // press picture, then the next song when the list holds more than one.
    void NextMp3ImageTouched();
    // Around a system sleep: pause before it, resume MusicResumeTimer's 3 s after waking.
    static constexpr int PBT_APMQUERYSUSPEND = 0;
    static constexpr int PBT_APMRESUMESUSPEND = 7;
    void WMPowerBroadcast(int event);
    void MusicResumeTimerTimer();
    // The song label from a mask of "%ARTI", "%TITL", "%ALBM" and "%YEAR" tokens (any number).
    static QString SongLabel(const QString& mask, const platform::SongInfo& tags);

    HowUtils::ListItems SongsListBox{true};      // every song, sorted
    HowUtils::ListItems NotPlayedListBox{true}; // the songs not yet played in this pass
    platform::Audio::Stream MusicChannel = 0;
    platform::Audio::Stream EffectChannel = 0;
    bool SingleSong = false; // one song only: it loops
    SFolders::TSearchFolders* SearchFolders1 = new SFolders::TSearchFolders(this);
    // One-shot: the wait after waking before the music goes on; a new sleep cancels it.
    platform::TTimer* MusicResumeTimer = new platform::TTimer(this, 3000, false);
    // --- end of music and sound effects ------------------------------------------------------

    // --- Game launch (touchLaunch.cpp) -------------------------------------------------------
    // The launch road of a touch on a slot's control (picture, frame, video or Flash player): the
    // touch handler's guards, then the game of the control's Tag is started, waited for when its
    // entry asks to, and the front end comes back. A failure on the way is shown by the default
    // error dialog after the front end has been restored.
    void LaunchFromSlot(QObject* sender);
    // Drops the mouse presses, releases, moves and double clicks already queued, so that taps
    // made while the window was busy start nothing; other events keep their turn.
    static void FlushMouseMessages();
    // Drops every mouse, touch and key event already queued: the end of the launch road.
    static void DropQueuedInput();
    // "GameLaunchLog.txt": the four header lines (the file is emptied first), one line per touch.
    QString LaunchLogFile() const;
    void CreateLaunchLog();
    void AppendLaunchLog(const QString& name);
    // Ask the auxiliary programs' windows to close; a missing window is reported.
    void CloseScreenShotWindow();
    void CloseMouseProgramWindow();
    // The power-off button's press (touchPower.cpp) is the road of a "-quit" game too.
    // LaunchBusy (declared with the game pages) is set from the start of the road to the reload.
    // The DisplayName of the game touched last: log line, screenshot argument and picture name.
    QString LaunchDisplayName;
    // --- end of game launch ------------------------------------------------------------------

    // --- Config switching (touchConfigs.cpp) -------------------------------------------------
    // ConfigImageClick (declared with the skin's handlers) switches to the Tag of the touched
    // config picture or label; the config keys call it too.
    // The config-back button: back to the newest config of ConfigHistoryListBox.
    void ConfigBackwardImageClick(QObject* Sender);
    // Binds the config-back button's touch; once, while the window is made.
    void ConnectConfigButtons();
    // Shows or hides the window for a config change; the window-animation helper unless a test
    // records the calls instead.
    std::function<void(QWidget* window, int durationMs, unsigned flags)> ConfigAnimator = platform::AnimateWindow;
    // The switch itself, once a touch has passed the guards: steps up to the page of config.
    void SwitchConfig(int config);
    // --- end of config switching -------------------------------------------------------------

    // --- Power-off button and keys (touchPower.cpp) -------------------------------------------
    // Any mouse button: the hold, the PIN pad or the power-off action, as the settings ask.
    void PowerOffImageMouseDown();
    // Ends a hold (a release before the delay does nothing) and puts the button's picture back.
    void PowerOffImageMouseUp();
    // The hold has lasted PoweroffDelay seconds.
    void PoweroffTimerTimer();
    // Every key while the main window is active (Key is the virtual-key code): the five power keys
    // at once, then, with keyboard navigation, the frame, page, config, song and start keys.
    void FormKeyDown(int Key);
    // Moves the selection frame from KeyboardSlot to slot.
    void MoveKeyboardFrame(int slot);
    // The slots and configs the keys step over: the skin's counts within the controls that exist.
    int KeyboardSlotCount() const;
    int KeyboardConfigCount() const;
    void ConnectPowerOff();
    // --- end of power-off button and keys ----------------------------------------------------

    // --- Skin mode (touchSkinMode.cpp) ------------------------------------------------------
    // The control touched last in skin mode: the editor's Copy, Paste and Center act on it.
    QPointer<QWidget> TouchedControl;
    // The editor's position field clicked last: every selection puts the focus there.
    QPointer<QWidget> LastPositionEdit;
    // A touch in skin mode: the control's name and bounds go into the skin editor and the
    // selector takes the control for moving and sizing.
    void SelectForEditing(QObject* Control);
    // The control of this window with that name, found without regard to case; the selector's
    // markers are none of them. nullptr when there is none.
    QWidget* FindControl(const QString& name) const;
    // Slot n as skin mode shows it: a white frame with its number, its label reading "Label" + n.
    void ShowSlotNumber(int n);
    Properties::TForm2* SkinEditor() const { return skinEditor_; }
    // --- end of skin mode --------------------------------------------------------------------

    QString SkinFolder() const;
    QString PageFolder() const;

    // Main state.
    const QString ProgramFolder;
    bool SkinMode = false;
    QString SkinName;
    int CurrentConfig = 0;
    QString CurrentConfigName;
    QStringList GameList; // the hidden file list GamesFileListBox
    int GameCount = 0;
    int PageCount = 1;
    int CurrentPage = 1;
    int StartScreenWidth = 0, StartScreenHeight = 0;
    bool ScreenSaverActive = false;
    bool FirstActivation = true;
    bool NavigationReady = true;
    bool ReturningFromHistory = false;
    bool ConfigSkinActive = false;
    int KeyboardSlot = 1, KeyboardConfig = 1;
    bool BackwardDownExists = false, ForwardDownExists = false, PowerOffDownExists = false,
         NextMp3DownExists = false, ConfigBackwardDownExists = false;
    // The option values, named after their keys (all clear in skin mode).
    SettingsFile::Options Options;
    double EffectVolume = 0, MusicVolume = 0;
    int SampleRateValue = 44100;
    // Skin values.
    int SkinWidth = 0, SkinHeight = 0;
    quint8 NumberOfImages = 12;
    int NumberOfConfigs = 10;
    SkinFile::Limits Limits;
    SkinFile::ConfigAnimation Animation;
    int PageLastIndex = 0;
    // Random styles and songs draw from here; seeded from the clock at creation (tests reseed).
    QRandomGenerator Random;

    // Design-time controls, in painting order from the bottom.
    platform::TImage* BackgroundImage;
    platform::TImage* OverlayImage;
    platform::TLabel* PageLabel;
    platform::TImage* BackwardImage;
    platform::TImage* ForwardImage;
    platform::TImage* PowerOffImage;
    platform::TImage* PageImage;
    platform::TLabel* Mp3InfoLabel;
    platform::TImage* NextMp3Image;
    platform::TImage* ConfigBackwardImage;
    platform::TPanel* FontPanel1;
    platform::TPanel* FontPanel2;
    platform::TPanel* FontPanel3;
    platform::TPanel* FontPanel4;
    CSelectOnRunTime::TSelectOnRunTime* SelectOnRunTime;
    QStringList ConfigHistoryListBox;
    platform::TTimer* PoweroffTimer;
    platform::TTimer* ScreenSaverTimer;
    platform::TTimer* NextSongTimer;
    platform::TTimer* AttractModeTimer;

    const frontend::Services& services() const { return services_; }
    // The skin editor: shown at the first activation in skin mode, closed otherwise.
    void SetSkinEditor(Properties::TForm2* editor) { skinEditor_ = editor; }
    BackGr::TForm5* Cover() const { return cover_; }
    // The PIN pad and the shutdown menu of the power-off road (set once all windows exist).
    void SetPowerWindows(PinCode::TForm3* pinPad, ShutD::TForm4* menu);
    // Freed before this window, so held weakly.
    QPointer<PinCode::TForm3> Form3;
    QPointer<ShutD::TForm4> Form4;

    // The screen-saver poll.
    void ScreenSaverTimerTimer();
    // The idle countdown ran out: the attract show comes up and the countdown stops until it ends.
    void AttractModeTimerTimer();
    void SetAttractModeForm(AttractMode::TAttractModeForm* form) { attractModeForm_ = form; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void FormShow();
    void FormClose();
    void ApplyOptions();
    void EnterKiosk();
    void ListGames();
    // The steps of the launch road (touchLaunch.cpp); LaunchRun records what has to be undone.
    struct LaunchRun;
    void ShowLaunchPicture(const GameFile::LaunchEntry& entry, QObject* sender, int slot, LaunchRun& run);
    void UnloadPageForLaunch();
    void StepAsideForGame(LaunchRun& run);
    void StartGame(const GameFile::LaunchEntry& entry);
    void ReloadPageAfterLaunch();
    void RestoreAfterLaunch(const GameFile::LaunchEntry& entry, const LaunchRun& run, std::exception_ptr& error);
    // The steps of loading a skin (touchSkin.cpp).
    void WriteDefaultSkin(const QString& fileName);
    void ApplySkinFonts(const platform::IniFile& ini, const SkinFile::Layout& layout);
    void SizeWindowToSkin();
    void HideSlotsAndNameConfigs();
    void PlaceSlots(const SkinFile::Layout& layout);
    void PlaceConfigButtons(const SkinFile::Layout& layout);
    void PlaceSkinControls(const SkinFile::Layout& layout);
    // Asks the pre-program's window to close; reports a missing window.
    void ClosePreProgramWindow();
    // The power-off road (touchPower.cpp): the PIN pad shown modally, true when the typed PIN is
    // PoweroffPincode; the shutdown menu or the quit; the button's picture by mask.
    bool PinStepMatches();
    void PowerOffAction(bool afterHold);
    void ShowPowerOffPicture(const QString& mask);

    frontend::Services services_;
    BackGr::TForm5* cover_;
    Properties::TForm2* skinEditor_ = nullptr;
    AttractMode::TAttractModeForm* attractModeForm_ = nullptr;
    bool closed_ = false;
    bool cursorHidden_ = false;
};

} // namespace touch
