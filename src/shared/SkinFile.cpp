// Skin layout file readers and writers. The section and key orders of every writer live here.
#include "SkinFile.h"

#include "HowUtilsPaths.h"
#include "SettingsFile.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace SkinFile {
namespace {

// Section and key names are kept once, so the readers and writers below spell them alike.
const QString kMainWindow = QStringLiteral("MainWindow");
const QString kConfigAnimation = QStringLiteral("ConfigAnimation");
const QString kAlignment = QStringLiteral("Alignment");
const QString kNumberOfImages = QStringLiteral("NumberOfImages");
const QString kNumberOfConfigs = QStringLiteral("NumberOfConfigs");

// The list ReadLayout reads: the two labels and the six buttons. The writer handles the two labels
// by hand, because each is followed by its alignment, and then writes kButtons.
constexpr std::array<Control, 8> kControls = {
    Control::PageLabel,     Control::Mp3InfoLabel,        Control::BackwardImage, Control::ForwardImage,
    Control::PowerOffImage, Control::NextMp3Image, Control::ConfigBackwardImage, Control::PageImage,
};
constexpr std::array<Control, 6> kButtons = {
    Control::BackwardImage, Control::ForwardImage,        Control::PowerOffImage,
    Control::NextMp3Image,  Control::ConfigBackwardImage, Control::PageImage,
};

// Pairs an ini section with the Layout member that holds its font, so the readers and the writer
// can loop instead of naming each font. The first entry, DisplayFont, is the only one the default
// file gets.
struct FontSection {
    const char* name;
    HowUtils::Font Layout::*font;
};
constexpr std::array<FontSection, 4> kFonts = {{
    {"DisplayFont", &Layout::DisplayFont},
    {"ConfigDisplayFont", &Layout::ConfigDisplayFont},
    {"PageNoDisplayFont", &Layout::PageNoDisplayFont},
    {"Mp3DisplayFont", &Layout::Mp3DisplayFont},
}};

// Writes in the order Top, Left, Width, Height, the same order in which ReadBounds reads and
// builds a Bounds.
void WriteBounds(platform::IniFile& ini, const QString& section, const Bounds& b)
{
    ini.WriteInteger(section, QStringLiteral("Top"), b.Top);
    ini.WriteInteger(section, QStringLiteral("Left"), b.Left);
    ini.WriteInteger(section, QStringLiteral("Width"), b.Width);
    ini.WriteInteger(section, QStringLiteral("Height"), b.Height);
}

// Guards the index loops of Write. Each vector must hold exactly as many bounds as its count, with
// a negative count treated as 0, or std::invalid_argument is thrown before the file is opened.
// Example: NumberOfImages 3 needs three Images and three Labels.
void CheckCounts(const Layout& layout)
{
    const auto matches = [](const std::vector<Bounds>& v, int count) {
        return static_cast<int>(v.size()) == std::max(count, 0);
    };
    if (!matches(layout.Images, layout.NumberOfImages) || !matches(layout.Labels, layout.NumberOfImages)
        || !matches(layout.ConfigImages, layout.NumberOfConfigs)
        || !matches(layout.ConfigLabels, layout.NumberOfConfigs))
        throw std::invalid_argument("SkinFile: bounds do not match the layout's counts");
}

enum class Writer { Editor, Default };

// The one writer behind both layouts; the default file leaves out what the editor adds.
void Write(const QString& fileName, const Layout& layout, Writer writer)
{
    CheckCounts(layout);
    const bool editor = writer == Writer::Editor;
    platform::IniFile ini(fileName);
    // All writes below go into one BeginUpdate/EndUpdate batch, in a fixed section order: main
    // window, fonts, Image and Label pairs, GameLabels, ConfigImage and ConfigLabel pairs,
    // ConfigLabels, the two labels, then the buttons.
    ini.BeginUpdate();
    // The default file always gets a 1024 by 768 window, whatever the layout holds.
    ini.WriteInteger(kMainWindow, QStringLiteral("Width"), editor ? layout.Width : 1024);
    ini.WriteInteger(kMainWindow, QStringLiteral("Height"), editor ? layout.Height : 768);
    ini.WriteInteger(kMainWindow, kNumberOfImages, layout.NumberOfImages);
    ini.WriteInteger(kMainWindow, kNumberOfConfigs, layout.NumberOfConfigs);
    for (const FontSection& f : kFonts) {
        HowUtils::SaveFontToIni(QString::fromLatin1(f.name), layout.*f.font, ini);
        if (!editor)
            break; // the default file holds the display font only
    }
    // Sections are numbered from 1 while the vectors start at 0. CheckCounts has already made both
    // index ranges valid, and a count of 0 or less writes no section.
    for (int n = 1; n <= layout.NumberOfImages; ++n) {
        WriteBounds(ini, NumberedSection("Image", n), layout.Images[n - 1]);
        WriteBounds(ini, NumberedSection("Label", n), layout.Labels[n - 1]);
    }
    if (editor)
        ini.WriteInteger(QStringLiteral("GameLabels"), kAlignment, layout.GameLabelsAlignment);
    for (int n = 1; n <= layout.NumberOfConfigs; ++n) {
        WriteBounds(ini, NumberedSection("ConfigImage", n), layout.ConfigImages[n - 1]);
        WriteBounds(ini, NumberedSection("ConfigLabel", n), layout.ConfigLabels[n - 1]);
    }
    if (editor)
        ini.WriteInteger(QStringLiteral("ConfigLabels"), kAlignment, layout.ConfigLabelsAlignment);
    WriteBounds(ini, SectionOf(Control::PageLabel), layout.PageLabel);
    if (editor)
        ini.WriteInteger(SectionOf(Control::PageLabel), kAlignment, layout.PageLabelAlignment);
    WriteBounds(ini, SectionOf(Control::Mp3InfoLabel), layout.Mp3InfoLabel);
    if (editor)
        ini.WriteInteger(SectionOf(Control::Mp3InfoLabel), kAlignment, layout.Mp3InfoLabelAlignment);
    for (Control c : kButtons)
        WriteBounds(ini, SectionOf(c), layout.Of(c));
    ini.EndUpdate();
}

// Lowers one count of the common file and then of the existing per-config files, as "Save
// settings" does: the per-config files only when the common file's count was above the limit.
void LowerCount(const QString& programFolder, const QString& skinName, platform::IniFile& common,
                const QString& key, int commonDefault, int configDefault, int limit, int configLimit)
{
    // Reads the common count with commonDefault; at or below the limit, nothing is written
    // anywhere. Example from SaveLimits: NumberOfImages 15 with limit 12 sets the common file to
    // 12, then lowers to 12 each existing config file, 1 to configLimit, whose count, read with
    // default 10, is above 12.
    if (common.ReadInteger(kMainWindow, key, commonDefault) <= limit)
        return;
    common.WriteInteger(kMainWindow, key, limit);
    for (int n = 1; n <= configLimit; ++n) {
        const QString file = ConfigFile(programFolder, skinName, n);
        // Config numbers that have no file are skipped instead of being read with defaults and
        // written.
        if (!QFileInfo(file).isFile())
            continue;
        platform::IniFile page(file);
        if (page.ReadInteger(kMainWindow, key, configDefault) > limit)
            page.WriteInteger(kMainWindow, key, limit);
    }
}

} // namespace

QString SectionOf(Control control)
{
    switch (control) {
    case Control::PageLabel:
        return QStringLiteral("PageLabel");
    case Control::Mp3InfoLabel:
        return QStringLiteral("Mp3InfoLabel");
    case Control::BackwardImage:
        return QStringLiteral("BackwardImage");
    case Control::ForwardImage:
        return QStringLiteral("ForwardImage");
    case Control::PowerOffImage:
        return QStringLiteral("PowerOffImage");
    case Control::NextMp3Image:
        return QStringLiteral("NextMp3Image");
    case Control::ConfigBackwardImage:
        return QStringLiteral("ConfigBackwardImage");
    case Control::PageImage:
        return QStringLiteral("PageImage");
    }
    // A value outside the eight named controls yields an empty section name.
    return QString();
}

Bounds DefaultBounds(Control control)
{
    // ConfigBackwardImage defaults to an empty rectangle at the origin; every other control falls
    // back to a value-initialised Bounds.
    return control == Control::ConfigBackwardImage ? Bounds{0, 0, 0, 0} : Bounds{};
}

QString NumberedSection(const char* prefix, int number)
{
    return QString::fromLatin1(prefix) + HowUtils::ZeroPad(QString::number(number));
}

QRect Bounds::Rect() const
{
    // Each value is clamped to plus or minus 16777215, so adding the width to the left, as QRect
    // does for its right edge, stays well inside int range. A stored Width of 20000000 becomes
    // 16777215.
    static constexpr int kLimit = (1 << 24) - 1;
    const auto held = [](int value) { return std::clamp(value, -kLimit, kLimit); };
    return QRect(held(Left), held(Top), held(Width), held(Height));
}

bool IsSkinName(const QString& name)
{
    // A skin name must be one path component: not empty, not "." or "..", and without slashes,
    // backslashes or control characters (below space, or 0x7F). This keeps Skins/<name> inside the
    // Skins folder.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.cbegin(), name.cend(),
                        [](QChar c) { return c == u'/' || c == u'\\' || c.unicode() < u' ' || c.unicode() == 0x7F; });
}

QString SkinFolder(const QString& programFolder, const QString& skinName)
{
    return platform::Files::ResolvePath(programFolder + QStringLiteral("Skins/") + skinName);
}

// An unusable name is handed back unchanged, as is a name whose folder exists, or any name when
// Default has no folder either. Only when the named folder is missing and Default exists is
// "Default" returned and missingFolder set. Example: "Neon" with no Skins/Neon but with
// Skins/Default gives "Default" and the resolved Skins/Neon path.
QString SkinInUse(const QString& programFolder, const QString& selected, QString* missingFolder)
{
    // Cleared first, so the caller sees an empty path whenever no fallback happened.
    if (missingFolder)
        missingFolder->clear();
    if (!IsSkinName(selected))
        return selected;
    const QString folder = SkinFolder(programFolder, selected);
    if (QFileInfo(folder).isDir())
        return selected;
    const QString fallback = QStringLiteral("Default");
    if (!QFileInfo(SkinFolder(programFolder, fallback)).isDir())
        return selected;
    if (missingFolder)
        *missingFolder = folder;
    return fallback;
}

QString MissingSkinMessage(const QString& missingFolder)
{
    return QStringLiteral("The skin folder \"%1\" does not exist. The Default skin is used.").arg(missingFolder);
}

QString CommonFile(const QString& programFolder, const QString& skinName)
{
    return PageFile(programFolder, skinName);
}

QString ConfigPage(const QString& skinName, int configNumber)
{
    // A config's page folder lies in the skin's PageImages folder and is named by ConfigName. The
    // result is relative and is meant for PageFile.
    return skinName + QStringLiteral("/PageImages/") + SettingsFile::ConfigName(configNumber);
}

QString PageFile(const QString& programFolder, const QString& skinPage)
{
    return platform::Files::ResolvePath(programFolder + QStringLiteral("Skins/") + skinPage + u'/'
                                        + QString::fromLatin1(kFileName));
}

QString ConfigFile(const QString& programFolder, const QString& skinName, int configNumber)
{
    return PageFile(programFolder, ConfigPage(skinName, configNumber));
}

Limits ReadLimits(const QString& commonFile) { return ReadLimits(platform::IniFile(commonFile)); }

Limits ReadLimits(const platform::IniFile& ini)
{
    // Each missing key falls back to the value of a default-constructed Limits;
    // ReadConfigAnimation does the same with ConfigAnimation.
    const Limits def;
    return {ini.ReadInteger(kMainWindow, QStringLiteral("MaxNumberOfImages"), def.MaxNumberOfImages),
            ini.ReadInteger(kMainWindow, QStringLiteral("MaxNumberOfConfigs"), def.MaxNumberOfConfigs)};
}

ConfigAnimation ReadConfigAnimation(const QString& commonFile)
{
    return ReadConfigAnimation(platform::IniFile(commonFile));
}

ConfigAnimation ReadConfigAnimation(const platform::IniFile& ini)
{
    const ConfigAnimation def;
    return {ini.ReadBool(kConfigAnimation, QStringLiteral("Enable"), def.Enable),
            ini.ReadInteger(kConfigAnimation, QStringLiteral("Delay"), def.Delay),
            ini.ReadInteger(kConfigAnimation, QStringLiteral("Kind"), def.Kind)};
}

void WriteConfigAnimation(const QString& commonFile, const ConfigAnimation& animation)
{
    platform::IniFile ini(commonFile);
    ini.WriteBool(kConfigAnimation, QStringLiteral("Enable"), animation.Enable);
    ini.WriteInteger(kConfigAnimation, QStringLiteral("Delay"), animation.Delay);
    ini.WriteInteger(kConfigAnimation, QStringLiteral("Kind"), animation.Kind);
}

Bounds& Layout::Of(Control control)
{
    switch (control) {
    case Control::PageLabel:
        return PageLabel;
    case Control::Mp3InfoLabel:
        return Mp3InfoLabel;
    case Control::BackwardImage:
        return BackwardImage;
    case Control::ForwardImage:
        return ForwardImage;
    case Control::PowerOffImage:
        return PowerOffImage;
    case Control::NextMp3Image:
        return NextMp3Image;
    case Control::ConfigBackwardImage:
        return ConfigBackwardImage;
    case Control::PageImage:
        // PageImage breaks out to the final return, so it and any value outside the enum both give
        // PageImage.
        break;
    }
    return PageImage;
}

// The const overload reuses the switch of the non-const one through const_cast; that call only
// forms a reference and writes nothing.
const Bounds& Layout::Of(Control control) const { return const_cast<Layout*>(this)->Of(control); }

Bounds ReadBounds(const platform::IniFile& ini, const QString& section, const Bounds& def)
{
    return {ini.ReadInteger(section, QStringLiteral("Top"), def.Top),
            ini.ReadInteger(section, QStringLiteral("Left"), def.Left),
            ini.ReadInteger(section, QStringLiteral("Width"), def.Width),
            ini.ReadInteger(section, QStringLiteral("Height"), def.Height)};
}

Bounds ReadImageBounds(const platform::IniFile& ini, int slot)
{
    return ReadBounds(ini, NumberedSection("Image", slot), Bounds{});
}

Bounds ReadLabelBounds(const platform::IniFile& ini, int slot)
{
    return ReadBounds(ini, NumberedSection("Label", slot), Bounds{});
}

Bounds ReadConfigImageBounds(const platform::IniFile& ini, int config)
{
    // Unset config images are staggered by 10 pixels: config 1 starts at Top and Left 20, config 3
    // at 40, each 50 by 50.
    const int corner = 10 * config + 10;
    return ReadBounds(ini, NumberedSection("ConfigImage", config), Bounds{corner, corner, 50, 50});
}

Bounds ReadConfigLabelBounds(const platform::IniFile& ini, int config)
{
    // Unset config labels default to Top and Left 0, 100 wide and 16 high.
    return ReadBounds(ini, NumberedSection("ConfigLabel", config), Bounds{0, 0, 100, 16});
}

Layout ReadLayout(const QString& fileName, int imageLimit, int configLimit)
{
    const platform::IniFile ini(fileName);
    return ReadLayout(ini, imageLimit, configLimit);
}

Layout ReadLayout(const platform::IniFile& ini, int imageLimit, int configLimit)
{
    Layout l;
    // Every default comes from the value-initialised Layout, so a missing key keeps the struct's
    // own default.
    l.Width = ini.ReadInteger(kMainWindow, QStringLiteral("Width"), l.Width);
    l.Height = ini.ReadInteger(kMainWindow, QStringLiteral("Height"), l.Height);
    for (const FontSection& f : kFonts)
        l.*f.font = HowUtils::ReadFontSection(QString::fromLatin1(f.name), ini);
    l.GameLabelsAlignment = ini.ReadInteger(QStringLiteral("GameLabels"), kAlignment, l.GameLabelsAlignment);
    l.ConfigLabelsAlignment = ini.ReadInteger(QStringLiteral("ConfigLabels"), kAlignment, l.ConfigLabelsAlignment);
    l.PageLabelAlignment = ini.ReadInteger(SectionOf(Control::PageLabel), kAlignment, l.PageLabelAlignment);
    l.Mp3InfoLabelAlignment = ini.ReadInteger(SectionOf(Control::Mp3InfoLabel), kAlignment, l.Mp3InfoLabelAlignment);
    // The count is narrowed to quint8 before it is stored, so a file value of 300 reads as 44 and
    // -1 as 255.
    l.NumberOfImages = static_cast<quint8>(ini.ReadInteger(kMainWindow, kNumberOfImages, l.NumberOfImages));
    l.NumberOfConfigs = ini.ReadInteger(kMainWindow, kNumberOfConfigs, l.NumberOfConfigs);

    // Only the first min(count, limit) slots are read, with a negative limit counting as 0. With
    // 12 images and limit 8, NumberOfImages stays 12 but Images and Labels hold 8, a layout
    // CheckCounts refuses until the two agree.
    const int slotCount = std::min(l.NumberOfImages, std::max(imageLimit, 0));
    for (int n = 1; n <= slotCount; ++n) {
        l.Images.push_back(ReadImageBounds(ini, n));
        l.Labels.push_back(ReadLabelBounds(ini, n));
    }
    // A config count of 0 or 1 reads no config bounds at all and leaves both config vectors empty.
    if (l.NumberOfConfigs > 1) {
        const int configs = std::min(l.NumberOfConfigs, std::max(configLimit, 0));
        for (int n = 1; n <= configs; ++n) {
            l.ConfigImages.push_back(ReadConfigImageBounds(ini, n));
            l.ConfigLabels.push_back(ReadConfigLabelBounds(ini, n));
        }
    }
    // Every layout ends up holding all eight controls, each taken from its section or from
    // DefaultBounds.
    for (Control c : kControls)
        l.Of(c) = ReadBounds(ini, SectionOf(c), DefaultBounds(c));
    return l;
}

void WriteLayout(const QString& fileName, const Layout& layout) { Write(fileName, layout, Writer::Editor); }

void WriteDefaultLayout(const QString& fileName, const Layout& layout)
{
    Write(fileName, layout, Writer::Default);
}

void SaveLimits(const QString& programFolder, const QString& skinName, int imageLimit, int configLimit)
{
    // The two limits are written first, then both counts are lowered to them. Image counts in
    // per-config files are checked for config numbers up to the new config limit.
    platform::IniFile common(CommonFile(programFolder, skinName));
    common.WriteInteger(kMainWindow, QStringLiteral("MaxNumberOfImages"), imageLimit);
    common.WriteInteger(kMainWindow, QStringLiteral("MaxNumberOfConfigs"), configLimit);
    LowerCount(programFolder, skinName, common, kNumberOfImages, 12, 10, imageLimit, configLimit);
    // The config count uses configLimit both as its limit and as the range of per-config files
    // checked.
    LowerCount(programFolder, skinName, common, kNumberOfConfigs, 10, 10, configLimit, configLimit);
}

std::optional<platform::TAlignment> LabelAlignment(int value)
{
    // Maps 0, 1 and 2 to left, centre and right justification; any other stored value gives
    // std::nullopt.
    switch (value) {
    case 0:
        return platform::taLeftJustify;
    case 1:
        return platform::taCenter;
    case 2:
        return platform::taRightJustify;
    default:
        return std::nullopt;
    }
}

} // namespace SkinFile
