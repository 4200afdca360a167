// The settings table and its readers and writer.
#include "SettingsFile.h"

#include "HowUtilsPaths.h"
#include "SkinFile.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

#include <QHash>
#include <array>

namespace SettingsFile {
namespace {

using O = Options;
// The three reader codes keep each table row on one line. Keys marked M are read by ReadFrontEnd
// and keys marked A by ReadFrontEndAttract. Keys marked N are read by neither front-end reader, so
// only ReadConfiguration, Write and ConfigurationDefaults touch them.
constexpr auto M = FrontEndReader::MainWindow;
constexpr auto A = FrontEndReader::AttractWindow;
constexpr auto N = FrontEndReader::None;
// The entry count of the four hot-key lists. Through InList a stored hot key of 12 or more, or
// below 0, is replaced by that key's configuration default, so Hotkey 12 reads as 7 and
// StartHotkey 15 as 9.
constexpr int kHotKeys = 12; // F1 to F12

// Key, member, front-end reader, front-end default, configuration default; for a list, its number
// of entries on the settings pages.
const std::array<OptionKey, 101> kKeys = {{
    // Shell, window and skin
    {"HideMouse", &O::HideMouse, M, "0", "0"},
    {"HideTaskbar", &O::HideTaskbar, M, "1", "1"},
    {"HideDesktopIcons", &O::HideDesktopIcons, M, "1", "1"},
    {"AutoResize", &O::AutoResize, M, "0", "1"},
    {"SelectedSkin", &O::SelectedSkin, M, "Default", "Default"},
    {"EnablePreProgram", &O::EnablePreProgram, M, "0", "0"},
    // Page display and frame
    {"HidePageIndicator", &O::HidePageIndicator, M, "0", "0"},
    {"HideLabels", &O::HideLabels, M, "1", "0"},
    {"HideConfigLabels", &O::HideConfigLabels, M, "1", "0"},
    {"ClickAnimationDelay", &O::ClickAnimationDelay, M, "200", "200"},
    {"FrameColor", &O::FrameColor, M, "255", "255"},
    {"FrameThickness", &O::FrameThickness, M, "5", "3"},
    // Game launch
    {"UnloadImages", &O::UnloadImages, M, "1", "1"},
    {"UnloadImagesType", &O::UnloadImagesType, M, "1", "1"},
    {"AnimateWindow", &O::AnimateWindow, M, "0", "0"},
    {"LaunchImageDisplayDelay", &O::LaunchImageDisplayDelay, M, "1", "1"},
    {"LogGameLaunch", &O::LogGameLaunch, M, "0", "0"},
    {"EnableScreenShots", &O::EnableScreenShots, M, "0", "0"},
    {"ScreenShotFileFormat", &O::ScreenShotFileFormat, M, "0", "0", false, 2},
    {"EnableScreensaverCheck", &O::EnableScreensaverCheck, M, "1", "1"},
    {"ScreenSaverCheck", &O::ScreenSaverCheck, M, "2", "2"},
    // Power-off
    {"HidePoweroffImage", &O::HidePoweroffImage, M, "0", "0"},
    {"DisablePoweroffImage", &O::DisablePoweroffImage, M, "0", "0"},
    {"UsePoweroffDelay", &O::UsePoweroffDelay, M, "0", "0"},
    {"PoweroffDelay", &O::PoweroffDelay, M, "5", "5"},
    {"UsePoweroffPincode", &O::UsePoweroffPincode, M, "0", "0"},
    {"PoweroffPincode", &O::PoweroffPincode, M, "5860", "5860", true},
    {"EnableShutdownScreen", &O::EnableShutdownScreen, M, "0", "0"},
    {"RunProgramOnPoweroff", &O::RunProgramOnPoweroff, M, "0", "0"},
    {"PoweroffProgram", &O::PoweroffProgram, M, "", ""},
    {"PoweroffParameters", &O::PoweroffParameters, M, "", ""},
    {"QuitKey", &O::QuitKey, M, "27", "27"},
    {"ShutdownKey", &O::ShutdownKey, M, "83", "83"},
    {"RebootKey", &O::RebootKey, M, "82", "82"},
    {"StandbyKey", &O::StandbyKey, M, "66", "66"},
    {"HibernateKey", &O::HibernateKey, M, "72", "72"},
    // Keyboard navigation
    {"EnableKeyboardNavigation", &O::EnableKeyboardNavigation, M, "0", "0"},
    {"GameForwardKey", &O::GameForwardKey, M, "39", "39"},
    {"GameBackwardKey", &O::GameBackwardKey, M, "37", "37"},
    {"GameStartKey", &O::GameStartKey, M, "13", "13"},
    {"PageForwardKey", &O::PageForwardKey, M, "38", "38"},
    {"PageBackwardKey", &O::PageBackwardKey, M, "40", "40"},
    {"ConfigForwardKey", &O::ConfigForwardKey, M, "33", "33"},
    {"ConfigBackwardKey", &O::ConfigBackwardKey, M, "34", "34"},
    {"NextSongKey", &O::NextSongKey, M, "46", "46"},
    // Music and sound
    {"EnableSound", &O::EnableSound, M, "1", "1"},
    {"SampleRate", &O::SampleRate, M, "44100", "44100"},
    {"BackgroundMusicFolder", &O::BackgroundMusicFolder, M, "", ""},
    {"PlayMode", &O::PlayMode, M, "0", "0", false, 2},
    {"CreateMusicM3U", &O::CreateMusicM3U, M, "0", "0"},
    {"Mp3Volume", &O::Mp3Volume, M, "100", "100"},
    {"WavVolume", &O::WavVolume, M, "100", "100"},
    {"HideMp3InfoLabel", &O::HideMp3InfoLabel, M, "0", "0"},
    {"Mp3InfoLabelMask", &O::Mp3InfoLabelMask, M, "%YEAR - %ALBM : %ARTI - %TITL", "%YEAR - %ALBM : %ARTI - %TITL"},
    {"HideNextMp3Image", &O::HideNextMp3Image, M, "0", "0"},
    // Page transitions
    {"EnableTransitions", &O::EnableTransitions, M, "1", "1"},
    {"BackwardTransition", &O::BackwardTransition, M, "51", "51"},
    {"ForwardTransition", &O::ForwardTransition, M, "52", "52"},
    {"TransitionSpeed", &O::TransitionSpeed, M, "9", "9"},
    {"UseRandomTransition", &O::UseRandomTransition, M, "0", "0"},
    {"RandomTransitionEachPage", &O::RandomTransitionEachPage, M, "1", "1"},
    {"RandomTransitionEachImage", &O::RandomTransitionEachImage, N, nullptr, "0"},
    // Attract mode
    {"AttractModeEnable", &O::AttractModeEnable, M, "0", "0"},
    {"AttractIdleTime", &O::AttractIdleTime, M, "300", "300"},
    {"AttractImageChangeInterval", &O::AttractImageChangeInterval, A, "10", "10"},
    {"AttractDisplayMode", &O::AttractDisplayMode, A, "0", "0", false, 3},
    {"AttractStrecthPictures", &O::AttractStrecthPictures, A, "1", "1"},
    {"AttractGetImagesFrom", &O::AttractGetImagesFrom, A, "0", "0", false, 3},
    {"AttractImageFolder", &O::AttractImageFolder, A, "", ""},
    // Keys of the outside auxiliary programs
    {"Hotkey", &O::Hotkey, N, nullptr, "7", false, kHotKeys},
    {"ResizeScreenShot", &O::ResizeScreenShot, N, nullptr, "1"},
    {"ScreenShotWidth", &O::ScreenShotWidth, N, nullptr, "236"},
    {"ScreenShotHeight", &O::ScreenShotHeight, N, nullptr, "177"},
    {"JPGCompressionQuality", &O::JPGCompressionQuality, N, nullptr, "90"},
    {"CopyScreenShots", &O::CopyScreenShots, N, nullptr, "1"},
    {"ResizeWhenCopied", &O::ResizeWhenCopied, N, nullptr, "1"},
    {"PreviewWidth", &O::PreviewWidth, N, nullptr, "1024"},
    {"PreviewHeight", &O::PreviewHeight, N, nullptr, "768"},
    {"NumberOfClicks", &O::NumberOfClicks, N, nullptr, "2"},
    {"ResetClicksDelay", &O::ResetClicksDelay, N, nullptr, "1"},
    {"ActivateDelay", &O::ActivateDelay, N, nullptr, "5"},
    {"KillDelay", &O::KillDelay, N, nullptr, "1"},
    {"KillHotkey", &O::KillHotkey, N, nullptr, "6", false, kHotKeys},
    {"KillHeight", &O::KillHeight, N, nullptr, "20"},
    {"KillWidth", &O::KillWidth, N, nullptr, "20"},
    {"KillLeft", &O::KillLeft, N, nullptr, "0"},
    {"KillTop", &O::KillTop, N, nullptr, "0"},
    {"StartProgram", &O::StartProgram, N, nullptr, "C:\\Windows\\System32\\osk.exe"},
    {"StartParameters", &O::StartParameters, N, nullptr, ""},
    {"StartHotkey", &O::StartHotkey, N, nullptr, "9", false, kHotKeys},
    {"StartHeight", &O::StartHeight, N, nullptr, "20"},
    {"StartWidth", &O::StartWidth, N, nullptr, "20"},
    {"StartLeft", &O::StartLeft, N, nullptr, "120"},
    {"StartTop", &O::StartTop, N, nullptr, "0"},
    {"PreProgram", &O::PreProgram, N, nullptr, ""},
    {"PreParameters", &O::PreParameters, N, nullptr, ""},
    {"PreHotkey", &O::PreHotkey, N, nullptr, "7", false, kHotKeys},
    {"PreHeight", &O::PreHeight, N, nullptr, "20"},
    {"PreWidth", &O::PreWidth, N, nullptr, "20"},
    {"PreLeft", &O::PreLeft, N, nullptr, "120"},
    {"PreTop", &O::PreTop, N, nullptr, "85"},
}};

// "Save settings" writes ConfigBackwardKey a second time after FrameThickness; that write
// changes nothing, so each key stands here once.
constexpr std::array<const char*, 101> kWriteOrder = {
    "HideMouse", "HideTaskbar", "HideDesktopIcons", "AutoResize", "UnloadImages",
    "UnloadImagesType", "HidePageIndicator", "HideLabels", "HideConfigLabels", "HidePoweroffImage",
    "DisablePoweroffImage", "UsePoweroffDelay", "PoweroffDelay", "UsePoweroffPincode",
    "PoweroffPincode", "RunProgramOnPoweroff", "PoweroffProgram", "PoweroffParameters",
    "BackgroundMusicFolder", "PlayMode", "HideMp3InfoLabel", "Mp3InfoLabelMask", "HideNextMp3Image",
    "Mp3Volume", "WavVolume", "SampleRate", "EnableSound", "CreateMusicM3U", "EnableTransitions",
    "BackwardTransition", "ForwardTransition", "TransitionSpeed", "UseRandomTransition",
    "RandomTransitionEachPage", "RandomTransitionEachImage", "AnimateWindow",
    "EnableScreensaverCheck", "ScreenSaverCheck", "ClickAnimationDelay", "LaunchImageDisplayDelay",
    "EnableScreenShots", "Hotkey", "ResizeScreenShot", "ScreenShotWidth", "ScreenShotHeight",
    "ScreenShotFileFormat", "JPGCompressionQuality", "CopyScreenShots", "ResizeWhenCopied",
    "EnableShutdownScreen", "LogGameLaunch", "SelectedSkin", "QuitKey", "ShutdownKey", "RebootKey",
    "StandbyKey", "HibernateKey", "EnableKeyboardNavigation", "GameForwardKey", "GameBackwardKey",
    "GameStartKey", "PageForwardKey", "PageBackwardKey", "ConfigForwardKey", "ConfigBackwardKey",
    "NextSongKey", "FrameColor", "FrameThickness", "PreviewWidth", "PreviewHeight",
    "NumberOfClicks", "ResetClicksDelay", "ActivateDelay", "KillDelay", "KillHotkey", "KillHeight",
    "KillWidth", "KillLeft", "KillTop", "StartProgram", "StartParameters", "StartHotkey",
    "StartHeight", "StartWidth", "StartLeft", "StartTop", "EnablePreProgram", "PreProgram",
    "PreParameters", "PreHotkey", "PreHeight", "PreWidth", "PreLeft", "PreTop",
    "AttractModeEnable", "AttractIdleTime", "AttractImageChangeInterval", "AttractDisplayMode",
    "AttractStrecthPictures", "AttractGetImagesFrom", "AttractImageFolder",
};

// Turns the names of kWriteOrder into pointers into kKeys once, on the first call, through
// FindKey. Every name there has to match a kKeys entry, case aside, because Write dereferences
// each pointer as it stands; a name with no match would leave a null entry.
const std::array<const OptionKey*, 101>& WriteOrderTable()
{
    // A function-local static, so C++ runs this lambda only once, even when the first calls come
    // at the same time.
    static const auto table = [] {
        std::array<const OptionKey*, 101> t{};
        for (size_t i = 0; i < kWriteOrder.size(); ++i)
            t[i] = FindKey(QString::fromLatin1(kWriteOrder[i]));
        return t;
    }();
    return table;
}

// Reads one key with the given default text into options.
void ReadKey(const platform::IniFile& ini, const OptionKey& key, const char* def, bool pinAsInteger,
             Options& options)
{
    const QString section = QString::fromLatin1(kOptions);
    const QString name = QString::fromLatin1(key.name);
    const QString defText = QString::fromUtf8(def);
    // Dispatches on which of the three member-pointer types the key holds; the lambda is
    // instantiated per type, so each if constexpr branch assigns only to a member of the matching
    // type.
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(options.*member)>;
            // Defaults are kept as text in the table: "1" gives true and "0" false, and an empty
            // or non-numeric default turns into 0 through QString::toInt. With pinAsInteger a
            // string member is read through ReadInteger and stored as the decimal text of the
            // result, so only PoweroffPincode gets integer handling while staying a QString.
            if constexpr (std::is_same_v<T, bool>)
                options.*member = ini.ReadBool(section, name, defText.toInt() != 0);
            else if constexpr (std::is_same_v<T, int>)
                options.*member = ini.ReadInteger(section, name, defText.toInt());
            else if (pinAsInteger)
                options.*member = QString::number(ini.ReadInteger(section, name, defText.toInt()));
            else
                options.*member = ini.ReadString(section, name, defText);
        },
        key.field);
    // A SelectedSkin that names no skin reads as the default, as a value that is no number does
    // for an integer: nothing outside "Skins" is ever looked at for it.
    if (key.field == Field(&O::SelectedSkin) && !SkinFile::IsSkinName(options.SelectedSkin))
        options.SelectedSkin = defText;
}

// A list's value outside its entries (no choice shown) stands for the configuration default.
int InList(const OptionKey& key, int value)
{
    // Only list keys (listSize above 0) are checked. Example: PlayMode has 2 entries and default
    // "0", so 1 stays 1 while 2, 7 or -1 become 0; a key with listSize 0 passes any value through
    // unchanged.
    if (key.listSize > 0 && (value < 0 || value >= key.listSize))
        return QByteArray(key.configDefault).toInt();
    return value;
}

// Sets one member straight from default text, with no file, using the same conversions ReadKey
// applies to its defaults; pin is not applied, so PoweroffPincode keeps its default text as
// written.
void SetDefault(const OptionKey& key, const char* def, Options& options)
{
    const QString defText = QString::fromUtf8(def);
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(options.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                options.*member = defText.toInt() != 0;
            else if constexpr (std::is_same_v<T, int>)
                options.*member = defText.toInt();
            else
                options.*member = defText;
        },
        key.field);
}

} // namespace

// Both spans view static storage, so they stay valid for the whole run.
std::span<const OptionKey> Keys() { return kKeys; }

std::span<const OptionKey* const> WriteOrder() { return WriteOrderTable(); }

// Maps the lower-cased key name to its table entry, so lookups ignore case: "selectedskin" and
// "SelectedSkin" find the same key, and an unknown name yields nullptr. The hash is built on the
// first call, and its pointers stay valid because kKeys is static.
const OptionKey* FindKey(const QString& name)
{
    static const QHash<QString, const OptionKey*> index = [] {
        QHash<QString, const OptionKey*> h;
        for (const OptionKey& k : kKeys)
            h.insert(QString::fromLatin1(k.name).toLower(), &k);
        return h;
    }();
    return index.value(name.toLower(), nullptr);
}

QString FileName(const QString& programFolder)
{
    // programFolder must already end in "/" because the file name is appended directly; the joined
    // path then goes through ResolvePath.
    return platform::Files::ResolvePath(programFolder + QString::fromLatin1(kFileName));
}

void ReadFrontEnd(const QString& fileName, bool skinMode, Options& options)
{
    // Opens the file by name and hands it to the overload below; the other two name-taking readers
    // do the same.
    ReadFrontEnd(platform::IniFile(fileName), skinMode, options);
}

void ReadFrontEnd(const platform::IniFile& ini, bool skinMode, Options& options)
{
    // SelectedSkin is read first and in every mode, with its front-end default "Default"; the loop
    // below skips it by address so it is not read twice. kKeys holds this name, so FindKey cannot
    // return null here.
    const OptionKey& skin = *FindKey(QStringLiteral("SelectedSkin"));
    ReadKey(ini, skin, skin.frontEndDefault, false, options);
    if (skinMode)
        return;
    for (const OptionKey& key : kKeys) {
        if (key.frontEndReader != FrontEndReader::MainWindow || &key == &skin)
            continue;
        // This test depends on kKeys listing EnableScreensaverCheck before ScreenSaverCheck, so
        // the flag is already read from this file when the check is reached; while the flag is
        // clear, ScreenSaverCheck keeps its earlier value.
        if (key.field == Field(&O::ScreenSaverCheck) && !options.EnableScreensaverCheck)
            continue;
        // Only PoweroffPincode has pin set, so only it takes the integer path; unlike
        // ReadConfiguration, no InList step follows here.
        ReadKey(ini, key, key.frontEndDefault, key.pin, options);
    }
}

void ReadFrontEndAttract(const QString& fileName, Options& options)
{
    ReadFrontEndAttract(platform::IniFile(fileName), options);
}

void ReadFrontEndAttract(const platform::IniFile& ini, Options& options)
{
    // Uses the front-end defaults, no pin handling and no list clamping; main-window keys are left
    // as they are, so this can run on an Options the main reader already filled.
    for (const OptionKey& key : kKeys)
        if (key.frontEndReader == FrontEndReader::AttractWindow)
            ReadKey(ini, key, key.frontEndDefault, false, options);
}

Options ReadConfiguration(const QString& fileName) { return ReadConfiguration(platform::IniFile(fileName)); }

Options ReadConfiguration(const platform::IniFile& ini)
{
    // Starts from a value-initialised Options; each table key is then read over it with its
    // configuration default.
    Options options;
    for (const OptionKey& key : kKeys) {
        ReadKey(ini, key, key.configDefault, false, options);
        if (key.listSize > 0) {
            // Every key with listSize above 0 is an int member, so std::get picks the int
            // alternative; a list key of another type would make std::get throw
            // std::bad_variant_access.
            int& value = options.*std::get<int Options::*>(key.field);
            value = InList(key, value);
        }
    }
    return options;
}

Options FrontEndDefaults()
{
    Options options;
    // Keys marked N have a null front-end default and are skipped, so they stay false, 0 or empty.
    for (const OptionKey& key : kKeys)
        if (key.frontEndDefault)
            SetDefault(key, key.frontEndDefault, options);
    return options;
}

Options ConfigurationDefaults()
{
    Options options;
    // Every entry has a configuration default, so all table keys get set; each of those defaults
    // lies inside its list, so no InList step is needed.
    for (const OptionKey& key : kKeys)
        SetDefault(key, key.configDefault, options);
    return options;
}

void Write(const QString& fileName, const Options& options)
{
    platform::IniFile ini(fileName);
    const QString section = QString::fromLatin1(kOptions);
    // All keys land in one atomic replace: a refused or failed save leaves the old file whole.
    ini.BeginUpdate();
    // Walks the write order, not the table order, so a fresh file lists its keys as "Save
    // settings" does. Int values pass through InList, so PlayMode 5 is written as 0, while bools
    // and strings go out unchanged.
    for (const OptionKey* key : WriteOrder()) {
        const QString name = QString::fromLatin1(key->name);
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(options.*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    ini.WriteBool(section, name, options.*member);
                else if constexpr (std::is_same_v<T, int>)
                    ini.WriteInteger(section, name, InList(*key, options.*member));
                else
                    ini.WriteString(section, name, options.*member);
            },
            key->field);
    }
    ini.EndUpdate();
}

// The number is turned to text and padded by HowUtils::ZeroPad before "Config" is prefixed.
// ConfigFolder, ReadConfigDisplayName, WriteConfigDisplayName and the skin's config pages all
// build on this name.
QString ConfigName(int number) { return QStringLiteral("Config") + HowUtils::ZeroPad(QString::number(number)); }

QString ConfigFolder(const QString& programFolder, int number)
{
    // programFolder follows the same "/"-ended rule as in FileName; the config folder sits in its
    // "Config/" subfolder.
    return platform::Files::ResolvePath(programFolder + QStringLiteral("Config/") + ConfigName(number));
}

QString ReadConfigDisplayName(const QString& fileName, int configNumber)
{
    // The config's name is the key inside [ConfigDisplayName]; a missing key reads as an empty
    // string.
    return platform::IniFile(fileName).ReadString(QString::fromLatin1(kConfigDisplayName),
                                                  ConfigName(configNumber), QString());
}

void WriteConfigDisplayName(const QString& fileName, int configNumber, const QString& displayName)
{
    // Writes only the one ConfigName key of [ConfigDisplayName]; no [Options] key is touched.
    platform::IniFile(fileName).WriteString(QString::fromLatin1(kConfigDisplayName),
                                            ConfigName(configNumber), displayName);
}

} // namespace SettingsFile
