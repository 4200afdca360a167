// Game files: one INI file per game in a config folder, section [Game]. The list of a config's
// games, each reader with its own defaults, each writer with its key order, media kinds and the
// screenshot path.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class IniFile;
}

namespace GameFile {

inline constexpr const char* kSection = "Game";

// The ordinary, non-hidden "*.ini" files of a config folder, with extension, in the shared sorted
// order; a game's index is its position counted from 1.
QStringList GameList(const QString& configFolder);

// The file of game index n (from 1), or nullopt when n lies outside the list: such a slot reads
// no file at all and every value is the reader's default.
std::optional<QString> GameFilePath(const QString& configFolder, const QStringList& gameList, int index);

// The front end's page filler: DisplayName (" "), then Image (empty, trimmed).
struct PageEntry {
    QString DisplayName = QStringLiteral(" ");
    QString Image;
};
PageEntry ReadForPage(const std::optional<QString>& file);
// Each reader also takes a file already open (or held in memory).
PageEntry ReadForPage(const platform::IniFile& ini);

// The front end's touch handler. Past "-quit" nothing more is read.
struct LaunchEntry {
    QString DisplayName, Program, Parameters, PreGameProgram, LaunchImage;
    bool Wait = true, Launch2 = false, UseKillFunction = false, UseStartFunction = false;
};
LaunchEntry ReadForLaunch(const std::optional<QString>& file);
LaunchEntry ReadForLaunch(const platform::IniFile& ini);

// The attract show: Image (empty, trimmed).
QString ReadForAttract(const QString& file);

// The configuration program's game editor: every key, Image and LaunchImage as stored.
struct EditorEntry {
    QString DisplayName, Program, Parameters, PreGameProgram;
    bool HidePreProgram = true, Wait = true, Launch2 = false, UseKillFunction = false,
         UseStartFunction = false;
    QString Image, LaunchImage;
};
EditorEntry ReadForEditor(const QString& file);
EditorEntry ReadForEditor(const platform::IniFile& ini);

// Writers; each touches only its keys and throws EIniFileException on a refused write.
// The editor's fields on leaving one: never Image or LaunchImage.
void WriteEditorFields(const QString& file, const EditorEntry& entry);
// A game added by a dropped file or the folder scan (a new file).
void WriteNewGame(const QString& file, const QString& displayName, const QString& program,
                  const QString& parameters, const QString& image);
// A game added by name in the "Add" dialog: DisplayName, empty Program and Parameters, Wait 1.
void WriteAddedByName(const QString& file, const QString& displayName);
void WriteImage(const QString& file, const QString& image);
void WriteLaunchImage(const QString& file, const QString& launchImage);
void WritePreGameProgram(const QString& file, const QString& preGameProgram);
// One of the flags Wait, Launch2, UseKillFunction, UseStartFunction or HidePreProgram.
void WriteFlag(const QString& file, const QString& key, bool value);

enum class MediaKind { Picture, Video, Flash };
// By the lower-cased extension of Image. ".flv" is a video only for the configuration program's
// preview; the front end treats it as a picture.
MediaKind MediaKindOf(const QString& image, bool configurationPreview = false);

// "-quit" in any case makes a touch act as the power-off button.
bool IsQuitProgram(const QString& program);

// The picture the screenshot program leaves for a game: programFolder + "Snapshots/" + display
// name + ".jpg" (format 0) or ".png" (any other format).
QString ScreenshotPath(const QString& programFolder, const QString& displayName, int screenShotFileFormat);

// The game's screenshot picture (ScreenshotPath) when it exists as a file and the display name
// keeps it inside "Snapshots" (no absolute path, no ".." part); nothing otherwise.
std::optional<QString> ExistingScreenshot(
    const QString& programFolder, const QString& displayName, int screenShotFileFormat);

} // namespace GameFile
