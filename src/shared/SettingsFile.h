// The settings file "Kalvo.ini" of the program folder: every [Options] key with its type and each
// program's default, the order of a freshly written file, [ConfigDisplayName], and the naming of
// the config folders.
#pragma once

#include <QString>
#include <span>
#include <variant>

namespace platform {
class IniFile;
}

namespace SettingsFile {

inline constexpr const char* kFileName = "Kalvo.ini";
inline constexpr const char* kOptions = "Options";
inline constexpr const char* kConfigDisplayName = "ConfigDisplayName";

// Every option, named after its key. A value-initialised Options is what the front end keeps in
// skin mode: flags clear, numbers 0, strings empty.
struct Options {
    // Shell, window and skin
    bool HideMouse{}, HideTaskbar{}, HideDesktopIcons{}, AutoResize{};
    QString SelectedSkin;
    bool EnablePreProgram{};
    // Page display and frame
    bool HidePageIndicator{}, HideLabels{}, HideConfigLabels{};
    int ClickAnimationDelay{}, FrameColor{}, FrameThickness{};
    // Game launch
    bool UnloadImages{}, UnloadImagesType{}, AnimateWindow{};
    int LaunchImageDisplayDelay{};
    bool LogGameLaunch{}, EnableScreenShots{};
    int ScreenShotFileFormat{};
    bool EnableScreensaverCheck{};
    int ScreenSaverCheck{};
    // Power-off
    bool HidePoweroffImage{}, DisablePoweroffImage{}, UsePoweroffDelay{};
    int PoweroffDelay{};
    bool UsePoweroffPincode{};
    // The front end reads the PIN as an integer (stored here as its decimal text), the
    // configuration program as a string of up to 8 digits.
    QString PoweroffPincode;
    bool EnableShutdownScreen{}, RunProgramOnPoweroff{};
    QString PoweroffProgram, PoweroffParameters;
    int QuitKey{}, ShutdownKey{}, RebootKey{}, StandbyKey{}, HibernateKey{};
    // Keyboard navigation
    bool EnableKeyboardNavigation{};
    int GameForwardKey{}, GameBackwardKey{}, GameStartKey{}, PageForwardKey{}, PageBackwardKey{},
        ConfigForwardKey{}, ConfigBackwardKey{}, NextSongKey{};
    // Music and sound
    bool EnableSound{};
    QString SampleRate, BackgroundMusicFolder;
    int PlayMode{};
    bool CreateMusicM3U{};
    int Mp3Volume{}, WavVolume{};
    bool HideMp3InfoLabel{};
    QString Mp3InfoLabelMask;
    bool HideNextMp3Image{};
    // Page transitions
    bool EnableTransitions{};
    int BackwardTransition{}, ForwardTransition{}, TransitionSpeed{};
    bool UseRandomTransition{}, RandomTransitionEachPage{}, RandomTransitionEachImage{};
    // Attract mode
    bool AttractModeEnable{};
    int AttractIdleTime{}, AttractImageChangeInterval{}, AttractDisplayMode{};
    bool AttractStrecthPictures{};
    int AttractGetImagesFrom{};
    QString AttractImageFolder;
    // Keys of the outside auxiliary programs (the front end never reads them)
    int Hotkey{};
    bool ResizeScreenShot{};
    int ScreenShotWidth{}, ScreenShotHeight{}, JPGCompressionQuality{};
    bool CopyScreenShots{}, ResizeWhenCopied{};
    int PreviewWidth{}, PreviewHeight{}, NumberOfClicks{}, ResetClicksDelay{}, ActivateDelay{},
        KillDelay{}, KillHotkey{}, KillHeight{}, KillWidth{}, KillLeft{}, KillTop{};
    QString StartProgram, StartParameters;
    int StartHotkey{}, StartHeight{}, StartWidth{}, StartLeft{}, StartTop{};
    QString PreProgram, PreParameters;
    int PreHotkey{}, PreHeight{}, PreWidth{}, PreLeft{}, PreTop{};

    bool operator==(const Options&) const = default;
};

// Which front-end window reads a key.
enum class FrontEndReader { None, MainWindow, AttractWindow };

using Field = std::variant<bool Options::*, int Options::*, QString Options::*>;

struct OptionKey {
    const char* name;
    Field field;
    FrontEndReader frontEndReader;
    const char* frontEndDefault; // nullptr where the front end does not read the key
    const char* configDefault;
    bool pin = false; // PoweroffPincode: an integer for the front end
    // Entries of the list that holds the key on the configuration program's pages (a radio group
    // or a hot-key list, items from 0); 0 for a key that is no list.
    int listSize = 0;
};

// All 101 [Options] keys, grouped as the settings pages show them.
std::span<const OptionKey> Keys();
// The keys in the order "Save settings" writes them, so the order of a fresh file.
std::span<const OptionKey* const> WriteOrder();
const OptionKey* FindKey(const QString& name);

// The path of the settings file in programFolder (which ends in "/").
QString FileName(const QString& programFolder);

// The front end's main window: SelectedSkin, then (outside skin mode) every key it reads with
// its own defaults; ScreenSaverCheck only when EnableScreensaverCheck is set. In skin mode every
// other option keeps the value it has in options.
void ReadFrontEnd(const QString& fileName, bool skinMode, Options& options);
// The front end's attract window: its five attract keys.
void ReadFrontEndAttract(const QString& fileName, Options& options);
// The configuration program: all 101 keys with its defaults. A list's value outside its entries
// reads as the default, as a value that is no number does; the front end keeps its own meaning
// for such values (PlayMode 7 still plays at random).
Options ReadConfiguration(const QString& fileName);
// The three readers on a file already open (or held in memory).
void ReadFrontEnd(const platform::IniFile& ini, bool skinMode, Options& options);
void ReadFrontEndAttract(const platform::IniFile& ini, Options& options);
Options ReadConfiguration(const platform::IniFile& ini);
// "Save settings": all 101 keys in the write order, in one atomic replace of the file; a list's
// value outside its entries is written as the default. Throws EIniFileException on a refused
// write; the file then stays as it was.
void Write(const QString& fileName, const Options& options);

// The options every reader starts from when the file is missing.
Options FrontEndDefaults();
Options ConfigurationDefaults();

// Config n: its name ("Config07") and its folder below the program folder ("Config/Config07",
// without a trailing "/").
QString ConfigName(int number);
QString ConfigFolder(const QString& programFolder, int number);

QString ReadConfigDisplayName(const QString& fileName, int configNumber);
void WriteConfigDisplayName(const QString& fileName, int configNumber, const QString& displayName);

} // namespace SettingsFile
