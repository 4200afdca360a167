// Game file readers and writers.
#include "GameFile.h"

#include "platform/Files.h"
#include "platform/IniFile.h"

#include <QFileInfo>

namespace GameFile {
namespace {

// Section name used by every reader and writer below.
const QString kGame = QStringLiteral("Game");

} // namespace

QStringList GameList(const QString& configFolder)
{
    // Only files matching "*.ini" are listed; the order is whatever platform::Files::List returns,
    // and GameFilePath indexes into that same order.
    return platform::Files::List(configFolder, QStringLiteral("*.ini"), platform::Files::ListFiles);
}

std::optional<QString> GameFilePath(const QString& configFolder, const QStringList& gameList, int index)
{
    // Indexes count from 1, so index 1 is gameList[0]. With three names, index 3 gives
    // gameList[2], while 0, a negative index or 4 gives nullopt.
    if (index < 1 || index > gameList.size())
        return std::nullopt;
    // Only the folder is resolved; the list entry is appended as it stands after a forward slash.
    return platform::Files::ResolvePath(configFolder) + u'/' + gameList[index - 1];
}

PageEntry ReadForPage(const std::optional<QString>& file)
{
    // With no file, nothing is opened and the default PageEntry is returned, so DisplayName is " "
    // and Image is empty.
    return file ? ReadForPage(platform::IniFile(*file)) : PageEntry();
}

PageEntry ReadForPage(const platform::IniFile& ini)
{
    PageEntry e;
    // The default " " matches PageEntry's own default, so a missing key and a missing file give
    // the same name.
    e.DisplayName = ini.ReadString(kGame, QStringLiteral("DisplayName"), QStringLiteral(" "));
    e.Image = ini.ReadString(kGame, QStringLiteral("Image"), QString()).trimmed();
    return e;
}

LaunchEntry ReadForLaunch(const std::optional<QString>& file)
{
    return file ? ReadForLaunch(platform::IniFile(*file)) : LaunchEntry();
}

LaunchEntry ReadForLaunch(const platform::IniFile& ini)
{
    LaunchEntry e;
    e.DisplayName = ini.ReadString(kGame, QStringLiteral("DisplayName"), QString());
    e.Program = ini.ReadString(kGame, QStringLiteral("Program"), QString());
    // A "-quit" program returns at once; Parameters, the images and the flags keep LaunchEntry's
    // defaults (Wait true, the others false).
    if (IsQuitProgram(e.Program))
        return e;
    e.Parameters = ini.ReadString(kGame, QStringLiteral("Parameters"), QString());
    // Trimmed here, unlike the editor reader, which keeps PreGameProgram as stored.
    e.PreGameProgram = ini.ReadString(kGame, QStringLiteral("PreGameProgram"), QString()).trimmed();
    e.LaunchImage = ini.ReadString(kGame, QStringLiteral("LaunchImage"), QString());
    e.Wait = ini.ReadBool(kGame, QStringLiteral("Wait"), true);
    e.Launch2 = ini.ReadBool(kGame, QStringLiteral("Launch2"), false);
    e.UseKillFunction = ini.ReadBool(kGame, QStringLiteral("UseKillFunction"), false);
    e.UseStartFunction = ini.ReadBool(kGame, QStringLiteral("UseStartFunction"), false);
    return e;
}

QString ReadForAttract(const QString& file)
{
    // Opens the file, reads only Image and trims it, as the page reader does.
    return platform::IniFile(file).ReadString(kGame, QStringLiteral("Image"), QString()).trimmed();
}

EditorEntry ReadForEditor(const QString& file) { return ReadForEditor(platform::IniFile(file)); }

EditorEntry ReadForEditor(const platform::IniFile& ini)
{
    EditorEntry e;
    // No value is trimmed, so the editor shows and writes back exactly what the file holds.
    e.DisplayName = ini.ReadString(kGame, QStringLiteral("DisplayName"), QString());
    e.Program = ini.ReadString(kGame, QStringLiteral("Program"), QString());
    e.Parameters = ini.ReadString(kGame, QStringLiteral("Parameters"), QString());
    e.PreGameProgram = ini.ReadString(kGame, QStringLiteral("PreGameProgram"), QString());
    e.HidePreProgram = ini.ReadBool(kGame, QStringLiteral("HidePreProgram"), true);
    e.Wait = ini.ReadBool(kGame, QStringLiteral("Wait"), true);
    e.Launch2 = ini.ReadBool(kGame, QStringLiteral("Launch2"), false);
    e.UseKillFunction = ini.ReadBool(kGame, QStringLiteral("UseKillFunction"), false);
    e.UseStartFunction = ini.ReadBool(kGame, QStringLiteral("UseStartFunction"), false);
    e.Image = ini.ReadString(kGame, QStringLiteral("Image"), QString());
    e.LaunchImage = ini.ReadString(kGame, QStringLiteral("LaunchImage"), QString());
    return e;
}

void WriteEditorFields(const QString& file, const EditorEntry& entry)
{
    // Image and LaunchImage are never written here, so an edit leaves the stored pictures alone.
    platform::IniFile ini(file);
    ini.BeginUpdate(); // nine keys, one replace of the file
    ini.WriteString(kGame, QStringLiteral("DisplayName"), entry.DisplayName);
    ini.WriteString(kGame, QStringLiteral("Program"), entry.Program);
    ini.WriteString(kGame, QStringLiteral("Parameters"), entry.Parameters);
    ini.WriteString(kGame, QStringLiteral("PreGameProgram"), entry.PreGameProgram);
    ini.WriteBool(kGame, QStringLiteral("HidePreProgram"), entry.HidePreProgram);
    ini.WriteBool(kGame, QStringLiteral("Wait"), entry.Wait);
    ini.WriteBool(kGame, QStringLiteral("Launch2"), entry.Launch2);
    ini.WriteBool(kGame, QStringLiteral("UseKillFunction"), entry.UseKillFunction);
    ini.WriteBool(kGame, QStringLiteral("UseStartFunction"), entry.UseStartFunction);
    ini.EndUpdate();
}

void WriteNewGame(const QString& file, const QString& displayName, const QString& program,
                  const QString& parameters, const QString& image)
{
    platform::IniFile ini(file);
    ini.BeginUpdate(); // the whole game in one write: a scan writes thousands
    // The fixed values match EditorEntry's defaults: empty PreGameProgram, HidePreProgram and Wait
    // true, the other flags false. LaunchImage is not written.
    ini.WriteString(kGame, QStringLiteral("DisplayName"), displayName);
    ini.WriteString(kGame, QStringLiteral("Program"), program);
    ini.WriteString(kGame, QStringLiteral("Parameters"), parameters);
    ini.WriteString(kGame, QStringLiteral("PreGameProgram"), QString());
    ini.WriteBool(kGame, QStringLiteral("HidePreProgram"), true);
    ini.WriteString(kGame, QStringLiteral("Image"), image);
    ini.WriteBool(kGame, QStringLiteral("Wait"), true);
    ini.WriteBool(kGame, QStringLiteral("Launch2"), false);
    ini.WriteBool(kGame, QStringLiteral("UseKillFunction"), false);
    ini.WriteBool(kGame, QStringLiteral("UseStartFunction"), false);
    ini.EndUpdate();
}

void WriteAddedByName(const QString& file, const QString& displayName)
{
    platform::IniFile ini(file);
    // Groups the four writes into one update, as the other multi-key writers do.
    ini.BeginUpdate();
    ini.WriteString(kGame, QStringLiteral("DisplayName"), displayName);
    ini.WriteString(kGame, QStringLiteral("Program"), QString());
    ini.WriteString(kGame, QStringLiteral("Parameters"), QString());
    ini.WriteBool(kGame, QStringLiteral("Wait"), true);
    ini.EndUpdate();
}

void WriteImage(const QString& file, const QString& image)
{
    // One key only, so no BeginUpdate and EndUpdate pair.
    platform::IniFile(file).WriteString(kGame, QStringLiteral("Image"), image);
}

void WriteLaunchImage(const QString& file, const QString& launchImage)
{
    platform::IniFile(file).WriteString(kGame, QStringLiteral("LaunchImage"), launchImage);
}

void WritePreGameProgram(const QString& file, const QString& preGameProgram)
{
    platform::IniFile(file).WriteString(kGame, QStringLiteral("PreGameProgram"), preGameProgram);
}

void WriteFlag(const QString& file, const QString& key, bool value)
{
    // The key is the caller's and is written as a bool into the Game section without any check.
    platform::IniFile(file).WriteBool(kGame, key, value);
}

MediaKind MediaKindOf(const QString& image, bool configurationPreview)
{
    // The extension runs from the last dot, which may lie in a folder name. "intro.AVI" gives
    // ".avi" (Video); "dir.v1/pic" gives ".v1/pic" (Picture); a name with no dot gives an empty
    // extension (Picture).
    const qsizetype dot = image.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : image.mid(dot).toLower();
    if (ext == u".mpeg" || ext == u".avi" || ext == u".mpg" || ext == u".wmv")
        return MediaKind::Video;
    // ".flv" counts as a video only for the preview; otherwise it falls through to Picture.
    if (ext == u".flv" && configurationPreview)
        return MediaKind::Video;
    if (ext == u".swf")
        return MediaKind::Flash;
    return MediaKind::Picture;
}

// The comparison ignores case but not blanks, so " -quit" does not match.
bool IsQuitProgram(const QString& program) { return program.toLower() == u"-quit"; }

QString ScreenshotPath(const QString& programFolder, const QString& displayName, int screenShotFileFormat)
{
    // programFolder is joined to "Snapshots/" directly, so it must end with a separator. The
    // display name is appended unresolved; format 0 gives ".jpg" and any other value gives ".png".
    return platform::Files::ResolvePath(programFolder + QStringLiteral("Snapshots/")) + displayName
        + (screenShotFileFormat == 0 ? QStringLiteral(".jpg") : QStringLiteral(".png"));
}

std::optional<QString> ExistingScreenshot(
    const QString& programFolder, const QString& displayName, int screenShotFileFormat)
{
    const QString& name = displayName;
    // Refuses names that begin like an absolute path: a leading slash or backslash, or ':' as the
    // second character ("C:x").
    if (name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() >= 2 && name[1] == u':'))
        return std::nullopt;
    // Backslashes become slashes before splitting, so only a whole ".." part is refused. "a/../b"
    // and "a\..\b" fail, while "a..b" passes.
    if (QString(name).replace(u'\\', u'/').split(u'/').contains(QStringLiteral("..")))
        return std::nullopt;
    const QString shot = ScreenshotPath(programFolder, displayName, screenShotFileFormat);
    // isFile is false for a missing path and for a folder.
    if (!QFileInfo(shot).isFile())
        return std::nullopt;
    return shot;
}

} // namespace GameFile
