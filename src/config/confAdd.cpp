// Adding games: page "Autoinsert games" and its folder scan, the "Add" dialog's use and files
// dropped on the window.
#include "conf.h"

#include "NewGame.h"
#include "ResizeImageFile.h"
#include "ShortcutLink.h"
#include "confWidgets.h"

#include "platform/AtomicWrite.h"
#include "platform/Dialogs.h"
#include "platform/FileEdits.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/TextLines.h"
#include "shared/GameFile.h"
#include "shared/HowUtilsConfig.h"
#include "shared/HowUtilsDesktop.h"
#include "shared/HowUtilsPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

namespace {

// Each entry becomes one line of Memo4's help text, and an empty entry becomes a blank line.
// Adjacent literals are joined into one line.
const char* const kAutoinsertHelp[] = {
    "Set the games root folder and select the config you want to insert the games.",
    "Press start and it will search the first level of every folder within the root folder.",
    "",
    "The serarch works in the following way:",
    "It will first search for a shortcut file (*.lnk) which name starts with the first letter of the the parent "
    "folder. If not found ",
    "it will try to find the first shortcut file available.  If a shortcutfile is found it will read the "
    "information from the file and use ",
    "that in the game settings. The executeable and any parameters listed in the file.",
    "",
    "If no shortcut file is found it will try to locate an exe-file which name starts with the first letter of the "
    "parent folder. ",
    "If not found, the first exe-file available.",
    "",
    "The search for images works the same way.  First search for an image which name starts with the first "
    "letter of the ",
    "parent folder and then the first image file with the given file-extension. You can set it to search a "
    "subfolder of the ",
    "current folder by entering a name in the \"image folder\" field. E.g \"Attract\".",
    "",
    "You can alter the order the search is performed by changing the order of the extensions in the files",
    "\"ExecuteableExt.txt\" and \"ImageExt.txt\".  You can also add extra extensions to search for.",
};

} // namespace

// Besides its own controls, this connects AddBitBtn, which belongs to the Games page. So AddBitBtn
// must already exist when this runs, and so must TabSheet6.
void TForm1::BuildAutoinsertPage()
{
    RootDirectoryEdit = Named(new platform::TDirectoryEdit, "RootDirectoryEdit",
        "The folder whose sub-folders are searched for games");
    RootDirectoryEdit->SetDialogs(services_.fileDialogs);
    ConfigComboBox = Named(new QComboBox, "ConfigComboBox", "The config that receives the new games");
    // The combo box is editable, so a config can be typed. BitBtn2Click accepts the text only when
    // it equals a listed item without regard to case.
    ConfigComboBox->setEditable(true);
    ConfigComboBox->setMaxVisibleItems(10);
    ImageLocationEdit = Named(new QComboBox, "ImageLocationEdit",
        "A sub-folder of each game folder that is searched first for the game's picture");
    // Editable, so that a new location can be typed; ImageLocationEditExit stores a new value in
    // the list and in ImageLocation.txt.
    ImageLocationEdit->setEditable(true);
    BitBtn2 = Named(new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), "Start"), "BitBtn2");
    Memo4 = Named(new QPlainTextEdit, "Memo4");
    Memo4->setReadOnly(true);
    Memo4->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QStringList help;
    for (const char* line : kAutoinsertHelp)
        help << QString::fromLatin1(line);
    Memo4->setPlainText(help.join(u'\n'));

    auto* form = new QFormLayout;
    form->addRow("Games root folder:", RootDirectoryEdit);
    form->addRow("Destination config:", ConfigComboBox);
    form->addRow("Image folder:", ImageLocationEdit);
    auto* start = new QHBoxLayout;
    start->addStretch(1);
    start->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(TabSheet6);
    layout->addLayout(form);
    layout->addLayout(start);
    layout->addWidget(Memo4, 1);

    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // editingFinished fires on Return or when the focus leaves, so a typed location is stored
    // either way.
    connect(ImageLocationEdit->lineEdit(), &QLineEdit::editingFinished, this, &TForm1::ImageLocationEditExit);
    connect(AddBitBtn, &QPushButton::clicked, this, &TForm1::AddBitBtnClick);
}

namespace {

const char* const kNoProgramInScript = "No reference to an executeable found in the batchfile ";
const char* const kNoGameSelected = "You need to select a game to add the image to!";
const char* const kNoConfigSelected = "You need to select a config to add the games to!";
const char* const kNoGameName = "No game file name can be made from ";
const char* const kCannotDrop = "You can only drag and drop shortcuts, executeables, videos and images!";
const char* const kNoRootOrConfig = "You must set root folder and destination config first!";

// The comparison is exact, so callers pass LowerExtension's result and each list item is lower
// case with its dot.
bool IsOneOf(const QString& extension, std::initializer_list<const char*> list)
{
    for (const char* item : list) {
        if (extension == QLatin1String(item))
            return true;
    }
    return false;
}

// Media that a drop gives the current game and that a scan never copies.
bool IsVideo(const QString& extension) { return IsOneOf(extension, { ".mpeg", ".avi", ".mpg", ".wmv", ".swf" }); }

// A native program or a script with "#!" that the user may execute: the executable bit alone is
// set on every file of some mounted disks.
bool IsLinuxProgram(const QString& path)
{
    // The executable bit is checked first. Then the first four bytes must be the ELF signature, or
    // the file must start with "#!". A file shorter than four bytes can still match "#!".
    if (!platform::Process::IsExecutableFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("\x7f" "ELF") || head.startsWith("#!");
}

// The file name of a path in either notation ("C:\Games\Doom\doom.exe" -> "doom.exe").
QString FileNameOf(const QString& path)
{
    // lastIndexOf gives -1 when a separator is missing, so a bare name comes back whole. With
    // "C:\Games\Doom\doom.exe" the cut is 13 and the result is "doom.exe".
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QString WithSlash(const QString& folder)
{
    // Either separator counts, so a Windows-style path that already ends in a separator gets no
    // second one.
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// The first name of files that matches mask.
QString FirstMatch(const QStringList& files, const QString& mask)
{
    // Files are checked in the order platform::Files::List returned them, so that order decides
    // between several matches.
    for (const QString& file : files) {
        if (platform::Files::MatchesMask(file, mask))
            return file;
    }
    return QString();
}

QStringList FilesOf(const QString& folder)
{
    // Only files, hidden ones included, are listed; sub-folders are never candidates.
    return platform::Files::List(folder, QStringLiteral("*"), platform::Files::ListFiles | platform::Files::ListHidden);
}

// As SetIniName, from the names taken so far, which then include the one returned.
QString FreeName(QSet<QString>& taken, const QString& name)
{
    // Names are compared lower-cased and with ".ini". If taken holds "doom.ini" and "doom(1).ini",
    // the name "Doom" gives "Doom(2)", and "doom(2).ini" is added so the next folder of the same
    // name skips it.
    QString candidate = name;
    for (int counter = 1; taken.contains((candidate + QStringLiteral(".ini")).toLower()); ++counter)
        candidate = name + QStringLiteral("(%1)").arg(counter);
    taken.insert((candidate + QStringLiteral(".ini")).toLower());
    return candidate;
}

// The hourglass while games are added; it comes back however the work ends.
class BusyCursor {
public:
    // The cursor is set for the object's lifetime; the destructor restores it even when an
    // exception leaves the scope.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The local files a drag carries; empty for anything else.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    // Anything that is not a local file is left out. An empty result makes the drag handlers
    // refuse the drag.
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

QString SplitWords(const QString& text)
{
    // Only A-Z and 1-9 are marks; lower case and '0' are not. "Area51" gives "Area 51", because
    // '1' follows a mark. "Level10" gives "Level 10", and "ABC" stays as it is.
    const auto isMark = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'1' && c <= u'9'); };
    QString result;
    // Room is reserved for half as many blanks again, so most texts need no regrowth while they
    // are built.
    result.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && isMark(text[i]) && !isMark(text[i - 1]))
            result += u' ';
        result += text[i];
    }
    return result;
}

// --- The "Add" dialog ---

void TForm1::AddBitBtnClick()
{
    // Form3 is handed over after this window is created; until then the button does nothing.
    if (!Form3)
        return;
    // The name edit is cleared, so the dialog never opens with the last game's name. exec runs the
    // dialog modally.
    HowUtils::CenterOnMainForm(Form3, this);
    Form3->Edit1->clear();
    Form3->exec();
}

bool TForm1::AddNamedGame(const QString& displayName)
{
    // The config is checked first, so the user sees why nothing is added instead of getting a
    // silent return.
    const QString folder = ShownConfigFolder();
    if (folder.isEmpty()) {
        services_.dialogs->ShowError(QLatin1String(kNoConfigSelected), QString(), this);
        return false;
    }
    const QString name = HowUtils::GameEntryName(displayName);
    // An unusable name returns false with no message. The shown game is saved before anything is
    // written, because ShowAddedGame reloads the editor and would drop an edit still in a field.
    if (name.isEmpty() || !SaveShownGame())
        return false;
    // SetIniName reads the folder now, so the entry is unique at this moment. Guarded shows a
    // refused write, and the function then returns false.
    const QString entry = SetIniName(folder, name);
    if (!Guarded([&] { GameFile::WriteAddedByName(folder + entry + QStringLiteral(".ini"), displayName); }))
        return false;
    // The new game's Program is empty, so the focus goes to the program edit.
    ShowAddedGame(entry);
    ProgramNameEdit->setFocus();
    return true;
}

void TForm1::ShowAddedGame(const QString& entry)
{
    // With an empty entry only the list is re-read; the selection is left as ChangeConfig sets it.
    ChangeConfig();
    if (!entry.isEmpty())
        SelectGameNamed(entry);
}

// --- Writing a new game ---

QString TForm1::SaveConfig2(const QString& folder, const QString& displayName, const QString& program,
                            const QString& parameters, const QString& image)
{
    // No error box is shown here; the caller reports an empty result. Errors from WriteNewGame go
    // up to the caller.
    const QString name = HowUtils::GameEntryName(displayName);
    if (name.isEmpty())
        return QString();
    const QString entry = SetIniName(folder, name);
    GameFile::WriteNewGame(folder + entry + QStringLiteral(".ini"), displayName, program, parameters, image);
    return entry;
}

// --- Dropped files ---

std::pair<int, int> TForm1::FindString(const QString& text) const
{
    // Lines are searched in order and the first hit wins. For "C:\g\doom.exe -x" and ".exe" the
    // text is at 9, so the pair is {line, 14}.
    for (int i = 0; i < BatchListBox.size(); ++i) {
        const qsizetype at = BatchListBox[i].indexOf(text, 0, Qt::CaseSensitive);
        if (at >= 0)
            return { i, int(at + text.size()) + 1 };
    }
    return { -1, -1 };
}

bool TForm1::ReadScript(const QString& file)
{
    // The whole file replaces BatchListBox, which FindString then searches.
    BatchListBox = platform::ReadTextLines(file);
    // Batch files use the first line holding ".exe"; the search is case-sensitive, so ".EXE" is
    // not found.
    if (LowerExtension(file) != QLatin1String(".sh")) {
        const auto [line, after] = FindString(QStringLiteral(".exe"));
        if (line < 0)
            return false;
        // With the position 14 from "C:\g\doom.exe -x", left(13) gives the program "C:\g\doom.exe"
        // and mid(13), trimmed, gives the parameters "-x".
        NewGameProgram = BatchListBox[line].left(after - 1).trimmed();
        NewGameParameters = BatchListBox[line].mid(after - 1).trimmed();
        return true;
    }
    // A shell script: its first command that is not a comment, a change of folder or a setting of
    // a variable; "exec" in front of it is left out.
    for (const QString& raw : std::as_const(BatchListBox)) {
        QString line = raw.trimmed();
        // Blank lines are skipped. So are comments, which includes a "#!" line.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("exec ")))
            line = line.mid(5).trimmed();
        // A line whose first word is cd, export, set or unset, or holds '=', is skipped whole,
        // even when it goes on with another command.
        const QString first = line.section(u' ', 0, 0);
        if (first == QLatin1String("cd") || first == QLatin1String("export") || first == QLatin1String("set")
            || first == QLatin1String("unset") || first.contains(u'='))
            continue;
        // An unquoted program runs up to the first blank; with no blank, end stays -1 and there
        // are no parameters.
        qsizetype end = line.indexOf(u' ');
        QString program = end < 0 ? line : line.left(end);
        // A quoted program is the text between the quotes. With "\"/opt/My Game/run\" -w" the
        // program is "/opt/My Game/run" and the parameters are "-w". An unclosed quote takes the
        // rest of the line and leaves no parameters.
        if (line.startsWith(u'"') || line.startsWith(u'\'')) {
            end = line.indexOf(line[0], 1);
            if (end < 0)
                end = line.size();
            program = line.mid(1, end - 1);
            ++end;
        }
        NewGameProgram = program;
        NewGameParameters = end < 0 ? QString() : line.mid(end).trimmed();
        return true;
    }
    return false;
}

void TForm1::WMDropFiles(const QStringList& files)
{
    BusyCursor busy;
    // Set by any picture or video drop, or by a refused file type; the games list is then not
    // reloaded at the end.
    bool skipRefresh = false;
    QString lastEntry;
    // The folder is read once, before the loop, so every game of this drop goes into the config
    // shown when the drop began.
    const QString folder = ShownConfigFolder();
    // The edit still in a field belongs to the game shown now, which the refresh replaces.
    if (!SaveShownGame())
        return;
    try {
        for (const QString& file : files) {
            const QString extension = LowerExtension(file);
            // These are cleared for each file, so values from the previous file never reach the
            // next game.
            NewGameName.clear();
            NewGameProgram.clear();
            NewGameParameters.clear();
            // A picture or video needs a game in the editor; AddImage gives it to that game.
            if (IsVideo(extension) || IsOneOf(extension, { ".jpg", ".png", ".bmp" })) {
                if (EditorGameFile().isEmpty())
                    services_.dialogs->ShowError(QLatin1String(kNoGameSelected), QString(), this);
                else
                    AddImage(file);
                skipRefresh = true;
                continue;
            }
            if (extension == QLatin1String(".lnk")) {
                ShortcutLink::TShortcutLink link;
                link.ShortcutFile = file;
                link.ReadShortcut();
                // A shortcut names the game after its file name without extension, and its target
                // and arguments become Program and Parameters.
                NewGameName = HowUtils::RemoveExtension(QFileInfo(file).fileName());
                NewGameProgram = link.Target;
                NewGameParameters = link.Arguments;
            } else if (IsOneOf(extension, { ".cmd", ".bat", ".sh" })) {
                // A script without a program line is reported and skipped; the remaining files are
                // still handled.
                if (!ReadScript(file)) {
                    services_.dialogs->ShowError(
                        QLatin1String(kNoProgramInScript) + u'"' + file + u'"', QString(), this);
                    continue;
                }
                NewGameName = HowUtils::RemoveExtension(QFileInfo(file).fileName());
            } else if (extension == QLatin1String(".exe") || IsLinuxProgram(file)) {
                // A program is named after its folder, split into words:
                // "/games/SuperMarioBros/smb" gives "Super Mario Bros".
                NewGameName = SplitWords(HowUtils::LastPathComponent(QFileInfo(file).path()));
                if (HowUtils::GameEntryName(NewGameName).isEmpty()) // a program in "/" or in "..."
                    NewGameName = QFileInfo(file).fileName();
                NewGameProgram = file;
            } else {
                services_.dialogs->ShowError(QLatin1String(kCannotDrop), QString(), this);
                skipRefresh = true;
                continue;
            }
            // The config is checked only after the file type, so pictures still work without a
            // config. The break ends the whole drop after one message.
            if (folder.isEmpty()) {
                services_.dialogs->ShowError(QLatin1String(kNoConfigSelected), QString(), this);
                break;
            }
            // A write that throws ends the loop in the catch below. Games written before it stay,
            // and the refresh after the catch still shows them.
            const QString entry = SaveConfig2(folder, NewGameName, NewGameProgram, NewGameParameters, QString());
            if (entry.isEmpty())
                services_.dialogs->ShowError(QLatin1String(kNoGameName) + u'"' + file + u'"', QString(), this);
            else
                lastEntry = entry;
        }
    } catch (const std::exception& error) {
        ShowError(error);
    }
    // A picture given to the current game keeps that game shown, even when the drop added games.
    if (!skipRefresh)
        ShowAddedGame(lastEntry);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // No drag is accepted during a folder scan, and only drags that carry local files are
    // accepted.
    if (!scanning_ && !DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    if (!scanning_ && !DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (scanning_ || files.isEmpty())
        return;
    // The drop is accepted before the files are added, since adding them can show dialogs.
    event->acceptProposedAction();
    WMDropFiles(files);
}

// Text boxes take dropped files as text; files dropped anywhere on the window are added instead.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // The cast holds because drag-enter and drag-move events derive from QDropEvent in Qt.
        auto* drop = static_cast<QDropEvent*>(event);
        if (DroppedFiles(drop->mimeData()).isEmpty())
            break;
        if (event->type() == QEvent::Drop)
            dropEvent(drop);
        else if (!scanning_)
            drop->acceptProposedAction();
        // Returning true keeps the watched box from inserting the paths as text. During a scan the
        // drag is taken but not accepted, so it shows as refused.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- The folder scan ---

void TForm1::GetExecuteable(const QString& gameFolder)
{
    // Only the first letter of the folder's name is used: "/g/Doom" gives "D", and the masks tried
    // are "D*.exe" and then "*.exe".
    const QString first = HowUtils::LastPathComponent(gameFolder).left(1);
    ExecutableFound = false;
    const QString folder = WithSlash(gameFolder);
    const QStringList files = FilesOf(folder);
    // Patterns are tried in FileExtListBox's order, so an earlier extension wins over a later one
    // even when the later one would match the folder's letter.
    for (const QString& pattern : std::as_const(FileExtListBox)) {
        const QString mask = pattern.toLower();
        if (mask.isEmpty())
            continue;
        QString found = FirstMatch(files, first + mask);
        if (found.isEmpty())
            found = FirstMatch(files, mask);
        if (found.isEmpty())
            continue;
        if (mask == QLatin1String("*.lnk")) {
            ShortcutLink::TShortcutLink link;
            link.ShortcutFile = folder + found;
            link.ReadShortcut();
            // Only the target's file name is kept and joined to the game folder; the folder the
            // shortcut points into is not used.
            NewGameProgram = folder + FileNameOf(link.Target);
            NewGameParameters = link.Arguments;
        } else {
            NewGameProgram = folder + found;
        }
        ExecutableFound = true;
        return;
    }
    // A native program without an extension, first one starting with the folder's letter.
    for (const QString& mask : { first + u'*', QStringLiteral("*") }) {
        for (const QString& file : files) {
            if (platform::Files::MatchesMask(file, mask) && IsLinuxProgram(folder + file)) {
                NewGameProgram = folder + file;
                ExecutableFound = true;
                return;
            }
        }
    }
}

void TForm1::GetImage(const QString& gameFolder)
{
    const QString first = HowUtils::LastPathComponent(gameFolder).left(1);
    const QString folder = WithSlash(gameFolder);
    const QString location = ImageLocationEdit->currentText();
    // With a location such as "Attract", pictures are searched first in "/g/Doom/Attract/".
    const QString imageFolder = location.isEmpty() ? folder : WithSlash(folder + location);
    const QStringList gameFiles = FilesOf(folder);
    // When both folders are the same, the listing is reused instead of read twice.
    const QStringList imageFiles = imageFolder == folder ? gameFiles : FilesOf(imageFolder);
    for (const QString& pattern : std::as_const(ImageExtListBox)) {
        const QString mask = pattern.toLower();
        if (mask.isEmpty())
            continue;
        // For each extension, the image folder is searched before the game folder, and in each the
        // letter mask comes before the plain one. Without a match, NewGameImage keeps its previous
        // value.
        const std::pair<const QString*, const QStringList*> places[] = {
            { &imageFolder, &imageFiles }, { &folder, &gameFiles } };
        for (const auto& [where, files] : places) {
            for (const QString& tried : { first + mask, mask }) {
                const QString found = FirstMatch(*files, tried);
                if (!found.isEmpty()) {
                    NewGameImage = platform::Files::ResolvePath(*where) + (where->endsWith(u'/') ? "" : "/") + found;
                    return;
                }
            }
        }
    }
}

QString TForm1::ScannedImage(const QString& entry) const
{
    const QString found = NewGameImage.trimmed();
    const QString extension = LowerExtension(found);
    // The picture is copied only when CheckBox25 is checked; videos and an empty path always keep
    // the found path.
    if (!CheckBox25->isChecked() || IsVideo(extension) || found.isEmpty())
        return NewGameImage;
    // The copy is named after the entry: "Doom(1)" with ".png" gives "snapshots/Doom(1).png" in
    // the program folder.
    const QString copy =
        platform::Files::ResolvePath(ProgramFolder + QStringLiteral("snapshots/") + entry + extension);
    // A copy that fails (a full disk, a file named "snapshots") leaves the game on the found picture.
    try {
        CopyReplacing(found, copy);
    } catch (const std::exception&) {
        return NewGameImage;
    }
    // With CheckBox26 checked, a copied picture of these three types is resized in place to the
    // width and height of the spin edits.
    if (CheckBox26->isChecked() && IsOneOf(extension, { ".jpg", ".png", ".bmp" }))
        ResizeImageFile(copy, copy, WidthSpinEdit->Value(), HeightSpinEdit->Value());
    return copy;
}

void TForm1::BitBtn2Click()
{
    const QString destination = ConfigComboBox->currentText().trimmed();
    QString root = RootDirectoryEdit->text().trimmed();
    bool listed = false;
    // The typed destination must match one of the combo box items, ignoring case, before the scan
    // may start.
    for (int i = 0; i < ConfigComboBox->count(); ++i)
        listed = listed || ConfigComboBox->itemText(i).compare(destination, Qt::CaseInsensitive) == 0;
    if (destination.isEmpty() || root.isEmpty() || !listed) {
        services_.dialogs->ShowError(QLatin1String(kNoRootOrConfig), QString(), this);
        return;
    }

    BusyCursor busy;
    // processEvents below lets clicks and drops through during the scan. So drops are blocked by
    // scanning_, and both buttons are disabled.
    scanning_ = true;
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(false);
    int added = 0;
    bool finished = false;
    // Guarded shows any error that ends the scan and leaves finished false; the clean-up below
    // runs in both cases.
    Guarded([&] {
        root = WithSlash(root);
        const QString resolvedRoot = platform::Files::ResolvePath(root);
        if (!QFileInfo(resolvedRoot).isDir())
            throw platform::Exception("Cannot open folder \"" + root + "\". No such file or directory");
        const QStringList folders =
            platform::Files::List(resolvedRoot, QStringLiteral("*"), platform::Files::ListFolders);
        const QString configFolder =
            platform::Files::ResolvePath(ProgramFolder + QStringLiteral("Config/") + destination) + u'/';
        if (!QFileInfo(configFolder).isDir())
            throw platform::Exception("Cannot open folder \"" + configFolder + "\". No such file or directory");

        // The config's names once, not listed again for each of thousands of new games.
        QSet<QString> taken;
        // The names already in the config are read once and lower-cased; FreeName then adds each
        // new one.
        for (const QString& file : platform::Files::List(configFolder, QStringLiteral("*"), platform::Files::ListAll))
            taken.insert(file.toLower());

        // Thousands of folders take a while: the scan shows where it is and can be cancelled.
        QProgressDialog progress(QStringLiteral("Searching for games..."), QStringLiteral("Cancel"), 0,
            int(folders.size()), this);
        progress.setObjectName(QStringLiteral("ScanProgress"));
        progress.setWindowTitle(QStringLiteral("Autoinsert games"));
        progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only after 500 ms, so a short scan never shows it. Because auto-close
        // and auto-reset are off, it does not hide or reset itself when it reaches its maximum.
        progress.setMinimumDuration(500);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QElapsedTimer shown;
        for (int i = 0; i < folders.size(); ++i) {
            // The dialog is redrawn a few times a second, not for every folder.
            if (i == 0 || shown.hasExpired(100)) {
                shown.start();
                progress.setValue(i);
                progress.setLabelText(QStringLiteral("Searching %1 (%2 of %3)...\n%4 games added.")
                                          .arg(folders[i]).arg(i + 1).arg(folders.size()).arg(added));
            }
            // The dialog handles events by itself only once it shows; the window answers at once.
            QCoreApplication::processEvents();
            if (progress.wasCanceled())
                break;
            const QString gameFolder = resolvedRoot + folders[i];
            // The folder "SuperMarioBros" gives the name "Super Mario Bros", and GameEntryName
            // makes the file name from it.
            const QString name = SplitWords(folders[i]);
            // A folder that names no game file ("*") is passed over: the count is what the list shows.
            const QString fileName = HowUtils::GameEntryName(name);
            if (!fileName.isEmpty())
                GetExecuteable(gameFolder);
            if (!fileName.isEmpty() && ExecutableFound) {
                ++added;
                GetImage(gameFolder);
                const QString entry = FreeName(taken, fileName);
                GameFile::WriteNewGame(configFolder + entry + QStringLiteral(".ini"), name, NewGameProgram,
                    NewGameParameters, ScannedImage(entry));
            }
            // GetImage leaves NewGameImage as it is when it finds nothing, so without this clear
            // the next game could get this game's picture.
            NewGameName.clear();
            NewGameProgram.clear();
            NewGameParameters.clear();
            NewGameImage.clear();
        }
        progress.setValue(int(folders.size()));
        finished = true;
    });
    // The values are cleared again, because an error can end the loop before the clear inside it.
    NewGameName.clear();
    NewGameProgram.clear();
    NewGameParameters.clear();
    NewGameImage.clear();
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    scanning_ = false;
    // A cancelled scan also sets finished, so the count is shown then too. After an error, it is
    // shown only when games were added.
    if (finished || added > 0)
        services_.dialogs->ShowMessage(QString::number(added) + QStringLiteral(" games added."), this);
}

void TForm1::ImageLocationEditExit()
{
    // A location is stored once. The check trims it and ignores case, but the untrimmed text is
    // what gets stored.
    const QString text = ImageLocationEdit->currentText();
    if (text.trimmed().isEmpty())
        return;
    for (const QString& line : std::as_const(ImageLocationListBox)) {
        if (line.compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return;
    }
    ImageLocationEdit->addItem(text);
    ImageLocationListBox << text;
    const QString file = ProgramFolder + QStringLiteral("ImageLocation.txt");
    // The whole list is written again with CRLF after each line. When the write fails, the error
    // is shown but the item stays in the list and the combo box.
    if (!platform::WriteFileAtomically(file, (ImageLocationListBox.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
        services_.dialogs->ShowError("Unable to write to " + file, QString(), this);
}

} // namespace conf
