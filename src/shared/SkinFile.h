// The skin layout file "skin.ini": where it lies (the skin's common file and the optional file of
// a config page), every section and key with each reader's default, and the writers with their
// section and key orders (the skin editor's save, the default file, the configuration program's
// limits).
#pragma once

#include "platform/Alignment.h"

#include "HowUtilsFonts.h"

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace platform {
class IniFile;
}

namespace SkinFile {

inline constexpr const char* kFileName = "skin.ini";

// Bounds of a control in layout pixels, relative to the main window's client area; the file
// keeps them in the order Top, Left, Width, Height.
struct Bounds {
    int Top = 100, Left = 100, Width = 100, Height = 100;

    // Each value held within what a widget coordinate takes (Qt's largest widget size), so that
    // a hand-edited number near the integer limits cannot overflow the rectangle.
    QRect Rect() const;
    static Bounds Of(const QRect& r) { return {r.top(), r.left(), r.width(), r.height()}; }
    bool operator==(const Bounds&) const = default;
};

// The controls with a section of their own, in the order the writers write them.
enum class Control {
    PageLabel,
    Mp3InfoLabel,
    BackwardImage,
    ForwardImage,
    PowerOffImage,
    NextMp3Image,
    ConfigBackwardImage,
    PageImage,
};
QString SectionOf(Control control);
Bounds DefaultBounds(Control control);

// "Image07" for ("Image", 7): the number as two digits.
QString NumberedSection(const char* prefix, int number);

// Whether a name (a SelectedSkin value, a typed skin name) names a skin: one folder directly below
// "Skins". Empty, ".", "..", or holding a "/", a "\" or a control character, it names none, so
// nothing outside "Skins" is ever read or written for it.
bool IsSkinName(const QString& name);

// Where the files lie; paths are found without regard to case and keep the given spelling
// where nothing exists yet. skinName must be a skin name (IsSkinName).
QString SkinFolder(const QString& programFolder, const QString& skinName); // without trailing "/"
QString CommonFile(const QString& programFolder, const QString& skinName);
// The skin both programs start with for a SelectedSkin value: the value itself, or "Default"
// when the value's folder does not exist and a Default folder does. With Default missing too the
// value stays, and what is missing is met where the skin is used. missingFolder [out]: the
// folder that was not found when Default stands in for it, else empty.
QString SkinInUse(const QString& programFolder, const QString& selected, QString* missingFolder = nullptr);
// The one message that names a missing skin folder Default stands in for.
QString MissingSkinMessage(const QString& missingFolder);
// The skin sub-path of config n's page: skinName + "/PageImages/Config03".
QString ConfigPage(const QString& skinName, int configNumber);
// The layout file of a skin sub-path (a skin name or a config page).
QString PageFile(const QString& programFolder, const QString& skinPage);
QString ConfigFile(const QString& programFolder, const QString& skinName, int configNumber);

// [MainWindow] MaxNumberOfImages and MaxNumberOfConfigs: read from the common file only, with
// the same defaults in both programs.
struct Limits {
    int MaxNumberOfImages = 12;
    int MaxNumberOfConfigs = 10;
    bool operator==(const Limits&) const = default;
};
Limits ReadLimits(const QString& commonFile);
Limits ReadLimits(const platform::IniFile& commonFile);

// [ConfigAnimation]: read from and written to the common file only.
struct ConfigAnimation {
    bool Enable = false;
    int Delay = 250; // milliseconds, each half
    int Kind = 1;    // 0..9
    bool operator==(const ConfigAnimation&) const = default;
};
ConfigAnimation ReadConfigAnimation(const QString& commonFile);
ConfigAnimation ReadConfigAnimation(const platform::IniFile& commonFile);
// Enable, Delay, Kind. Throws EIniFileException on a refused write.
void WriteConfigAnimation(const QString& commonFile, const ConfigAnimation& animation);

// Everything a layout holds but the common file's limits and animation. The defaults are the
// front end's read defaults.
struct Layout {
    int Width = 1024, Height = 768;
    int NumberOfImages = 12;
    int NumberOfConfigs = 10;
    HowUtils::Font DisplayFont, ConfigDisplayFont, PageNoDisplayFont, Mp3DisplayFont;
    // 0 left, 1 centred, 2 right.
    int GameLabelsAlignment = 1, ConfigLabelsAlignment = 1, PageLabelAlignment = 0, Mp3InfoLabelAlignment = 1;
    // Slot n and config n at index n - 1.
    std::vector<Bounds> Images, Labels;
    std::vector<Bounds> ConfigImages, ConfigLabels;
    Bounds BackwardImage, ForwardImage, PowerOffImage, NextMp3Image;
    Bounds ConfigBackwardImage{0, 0, 0, 0};
    Bounds PageImage, PageLabel, Mp3InfoLabel;

    Bounds& Of(Control control);
    const Bounds& Of(Control control) const;
    bool operator==(const Layout&) const = default;
};

// The bounds of one numbered section, each key with its default.
Bounds ReadBounds(const platform::IniFile& ini, const QString& section, const Bounds& def);
Bounds ReadImageBounds(const platform::IniFile& ini, int slot);          // [ImageNN], 100 each
Bounds ReadLabelBounds(const platform::IniFile& ini, int slot);          // [LabelNN], 100 each
Bounds ReadConfigImageBounds(const platform::IniFile& ini, int config);  // 10n+10, 10n+10, 50, 50
Bounds ReadConfigLabelBounds(const platform::IniFile& ini, int config);  // 0, 0, 100, 16

// The front end's skin reader: every key of the given file (common or per-config, never mixed),
// missing keys at their defaults. NumberOfImages is kept in 8 bits as the front end keeps it.
// Images and Labels hold slots 1..min(NumberOfImages, imageLimit); ConfigImages and ConfigLabels
// configs 1..min(NumberOfConfigs, configLimit), and none when NumberOfConfigs is 1 or less.
Layout ReadLayout(const QString& fileName, int imageLimit, int configLimit);
// The same from a file already open (the front end reads its fonts from it, too).
Layout ReadLayout(const platform::IniFile& ini, int imageLimit, int configLimit);

// The skin editor's save into the edited file, in this order: [MainWindow] Width, Height,
// NumberOfImages, NumberOfConfigs; the four fonts; [ImageNN] then [LabelNN] for every slot;
// [GameLabels] Alignment; [ConfigImageNN] then [ConfigLabelNN] for every config; [ConfigLabels]
// Alignment; [PageLabel] bounds and Alignment; [Mp3InfoLabel] bounds and Alignment; the six
// buttons' bounds. Images and Labels must hold NumberOfImages entries, ConfigImages and
// ConfigLabels NumberOfConfigs (otherwise std::invalid_argument, before anything is written).
// Sections of slots and configs above the counts stay as they are. The keys are written one by
// one into the file as it stands and land on disk in one atomic step: a refused write throws
// EIniFileException and leaves the file as it was. (The front end enables the saved slots'
// pictures and config buttons once the writer has returned.)
void WriteLayout(const QString& fileName, const Layout& layout);

// The default file written where a layout file is missing: [MainWindow] Width 1024, Height 768 and
// the two counts; [DisplayFont]; every slot; every config; then [PageLabel], [Mp3InfoLabel] and
// the six buttons, bounds only. No alignment, no other font, no [ConfigAnimation]. Width and Height
// of layout are not used; the rest as for WriteLayout.
void WriteDefaultLayout(const QString& fileName, const Layout& layout);

// The configuration program's "Save settings": writes the two limits into the skin's common file,
// then lowers the common file's NumberOfImages (read default 12) to imageLimit when it is above it,
// and only then each existing per-config file of configs 1..configLimit whose NumberOfImages (read
// default 10) is above it; the same for NumberOfConfigs (read default 10 in both) against
// configLimit. Never raises a count. Throws EIniFileException on a refused write; what was written
// before stays.
void SaveLimits(const QString& programFolder, const QString& skinName, int imageLimit, int configLimit);

// A label alignment value: 0 left, 1 centred, 2 right; any other value changes nothing.
std::optional<platform::TAlignment> LabelAlignment(int value);

} // namespace SkinFile
