// Adding games: the "Add" dialog, files dropped on the window and the scan of a games root folder.
#include "config/LnkWriter.h"
#include "config/NewGame.h"
#include "config/conf.h"
#include "platform/FileEdits.h"
#include "platform/IniFile.h"
#include "platform/SpinEdit.h"
#include "shared/GameFile.h"
#include "support/ConfigFakes.h"
#include "support/ProgramFolderFixture.h"
#include "support/WidgetItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Fixture for the add-games tests: each test gets a fresh program folder with a Default skin, a
// snapshots folder, the three pattern lists and two configs, and must call Start before using form
// or dialog, which stay empty until then.
class AddGames : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ConfigFakes fakes;
    // Built only in Start, so files a test writes before Start are already there when the form is
    // constructed.
    std::unique_ptr<conf::TForm1> form;
    NewGame::TForm3* dialog = nullptr;

    void SetUp() override
    {
        folder.makeFolder("Skins/Default");
        folder.makeFolder("snapshots");
        // Patterns one per line with CRLF endings; ScanPrefersTheFoldersLetterAndTheListsOrder
        // relies on *.LNK coming before *.exe, since Doom's shortcut wins over doom.exe in the
        // same folder.
        folder.write("ExecuteableExt.txt", "*.LNK\r\n*.exe\r\n");
        // *.png before *.avi is why Quake gets q.png from its game folder although intro.avi lies
        // in its Snap folder.
        folder.write("ImageExt.txt", "*.png\r\n*.avi\r\n");
        // The only image folder name at start; NewImageFolderNamesAreKept expects it to stay first
        // after new names are added.
        folder.write("ImageLocation.txt", "Snap\r\n");
        folder.MakeConfigs(2);
        folder.WritePicture("TestImage1.png", Qt::blue, QSize(32, 24));
    }

    void Start()
    {
        // The fake services take the form's message boxes: every text lands in
        // fakes.dialogs.shown, which the tests read instead of seeing a real dialog.
        form = std::make_unique<conf::TForm1>(folder.path(), fakes.services());
        dialog = new NewGame::TForm3(form.get());
        // AddByDialog answers this dialog, so the form must open it through Form3 when AddBitBtn
        // is clicked.
        form->Form3 = dialog;
        form->CheckBox25->setChecked(false); // pictures stay where they are unless a test copies them
    }

    QStringList DialogTexts() const
    {
        // Every shown message text in order, so a test can compare them as one list or print them
        // when an expectation fails.
        QStringList texts;
        for (const auto& d : fakes.dialogs.shown)
            texts << d.text;
        return texts;
    }

    QString Game(const QString& entry, const QString& key, int config = 1) const
    {
        return platform::IniFile(folder.path(QStringLiteral("Config/Config%1/").arg(config, 2, 10, QChar('0')) + entry + ".ini"))
            .ReadString("Game", key, "<none>");
    }

    // Files as the desktop's file manager drops them: a text/uri-list onto widget.
    void Drop(const QStringList& paths, QWidget* widget = nullptr)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        QMimeData data;
        data.setUrls(urls);
        // setUrls must yield the uri-list format, or the form would see no files in the drop.
        ASSERT_TRUE(data.hasFormat("text/uri-list"));
        // Without a widget the drop goes to the main window itself.
        QWidget* target = widget ? widget : form.get();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A real drag delivers the drop only after the enter was accepted, so a refused enter
        // fails the test here rather than later.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    // A native program: the executable bit and an ELF header.
    QString WriteProgram(const QString& relative) const
    {
        // The literal is split after "\x7f" so the hex escape does not swallow the E; the length 7
        // is given explicitly.
        const QString path = folder.write(relative, QByteArray("\x7f" "ELF\x02\x01\x01", 7));
        // The owner's execute bit matters: DropsThatAddNoGameAreReportedOneByOne writes a similar
        // header without it and expects the file to be refused.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    QString WriteShortcut(const QString& relative, const QString& target, const QString& arguments) const
    {
        // Target and arguments come back as the game's Program and Parameters, as Doom 2's
        // C:\Games\Doom\doom.exe and -warp 1 show.
        LnkWriter link;
        link.localBasePath = target;
        link.arguments = arguments;
        return folder.write(relative, link.bytes());
    }

    // Answers the "Add" dialog once it is shown: types text and presses OK (or Cancel).
    void AddByDialog(const QString& text, bool ok = true)
    {
        // The answer is queued on a zero timer before the click, so it runs from the event loop
        // once the dialog is up rather than before it exists on screen.
        QTimer::singleShot(0, dialog, [this, text, ok] {
            dialog->Edit1->setText(text);
            (ok ? dialog->BitBtn1 : dialog->BitBtn2)->click();
            // When OK stays disabled (a name like "?*:" that leaves no file name) the click does
            // nothing; reject then closes the dialog so the click below can finish.
            if (dialog->isVisible())
                dialog->reject();
        });
        form->AddBitBtn->click();
    }

    void Scan(const QString& root, const QString& config = "Config01")
    {
        form->RootDirectoryEdit->setText(root);
        // The destination is chosen by the combo's text, not by the config shown in ListBox2;
        // DropsOnATextBoxAddGamesToTheShownConfig depends on the two being separate.
        form->ConfigComboBox->setCurrentText(config);
        form->BitBtn2->click();
    }
};

} // namespace

TEST(SplitWords, PutsABlankBeforeEachWordOrNumber)
{
    // The pairs fix the output exactly: a blank is added even where one already stands (Quake 3
    // gives two), none comes after a capital or digit in F1Race and X360, and an empty text stays
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        { "SuperMarioBros", "Super Mario Bros" }, { "Doom2", "Doom 2" }, { "Area51", "Area 51" },
        { "Game10", "Game 10" }, { "F1Race", "F1Race" }, { "X360", "X360" }, { "Half-Life", "Half- Life" },
        { "Quake 3", "Quake  3" }, { "007", "00 7" }, { "", "" }, { "doom", "doom" },
    };
    for (const auto& [text, split] : cases)
        EXPECT_EQ(conf::SplitWords(text), split) << text;
}

TEST_F(AddGames, AddDialogMakesAFreeFileNameAndSelectsTheNewGame)
{
    Start();
    // Adding Doom twice gives the files Doom and Doom(1): the second takes the first free numbered
    // suffix while its display name stays Doom.
    AddByDialog("Doom");
    AddByDialog("Doom");
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "Doom", "Doom(1)" }));
    EXPECT_EQ(form->CurrentGameEntry(), "Doom(1)");
    EXPECT_EQ(form->DisplayNameEdit->text(), "Doom");
    // A game made by the dialog gets Wait 1, an empty Program and no HidePreProgram key at all,
    // where a scanned game gets 1.
    EXPECT_EQ(Game("Doom(1)", "Wait"), "1");
    EXPECT_EQ(Game("Doom(1)", "Program"), "");
    EXPECT_EQ(Game("Doom(1)", "HidePreProgram"), "<none>");

    AddByDialog("Doom: Episode 2");
    // The ":" cannot stand in a file name, so the entry drops it while DisplayName keeps the typed
    // text.
    EXPECT_EQ(form->CurrentGameEntry(), "Doom Episode 2");
    EXPECT_EQ(Game("Doom Episode 2", "DisplayName"), "Doom: Episode 2");

    // Neither Cancel nor an unusable name adds a game, and neither shows a message, which the last
    // expectation checks.
    AddByDialog("Quake", false);
    AddByDialog("?*:"); // nothing left for a file name: OK cannot be pressed
    EXPECT_EQ(Items(form->ListBox1).size(), 3);
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << DialogTexts().join('\n').toStdString();
}

TEST_F(AddGames, AnEditStillInAFieldIsSavedBeforeADropOrAnAddShowsTheNewGame)
{
    struct Case {
        const char* what;
        std::function<void()> add;
        const char* shown; // the entry loaded afterwards
    };
    // The text typed into the focused field belongs to Doom, so it has to reach Doom.ini before
    // the new game is loaded, whose Parameters field then shows empty.
    const Case cases[] = {
        { "a dropped program", [this] { Drop({ WriteProgram("Games/Quake/quake") }); }, "Quake" },
        { "the Add dialog", [this] { AddByDialog("Hexen"); }, "Hexen" },
    };
    for (const Case& c : cases) {
        // Each case starts from an empty Config01 and a new form, so the second case does not see
        // the game the first one added.
        QDir(folder.path("Config/Config01")).removeRecursively();
        folder.WriteGame(1, "Doom", { { "DisplayName", "Doom" } });
        Start();
        form->show();
        // The window must be active so that focus and the typed keys reach ParametersEdit as real
        // typing would.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->ParametersEdit->setFocus();
        QTest::keyClicks(form->ParametersEdit, "-typed");
        c.add();
        EXPECT_EQ(Game("Doom", "Parameters"), "-typed") << c.what;
        EXPECT_EQ(form->CurrentGameEntry(), c.shown) << c.what;
        EXPECT_EQ(form->ParametersEdit->text(), "") << c.what;
        EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << c.what << DialogTexts().join('\n').toStdString();
    }
}

TEST_F(AddGames, NoWayOfAddingMakesAHiddenGameFile)
{
    // A folder named "*" leaves no file name, so the scan skips it and reports only Doom.
    WriteProgram("Root/*/star"); // a folder whose name leaves nothing
    WriteProgram("Root/Doom/doom");
    const QString hidden = WriteProgram("Games/.hidden/h");
    const QString dots = WriteProgram("Games/.../tetris");
    const QString dotLink = WriteShortcut("Links/..lnk", "C:\\x\\x.exe", "");
    Start();
    // Path parts are cut away, so "../../evil" becomes evil.ini in the config folder while
    // DisplayName keeps the text as typed.
    AddByDialog("../../evil");
    AddByDialog("..."); // OK cannot be pressed
    // Leading dots are dropped, giving hidden.ini; a folder of dots alone falls back to the
    // program name (tetris); a shortcut named only by dots gets a message.
    Drop({ hidden, dots, dotLink });
    EXPECT_EQ(DialogTexts(), QStringList({ "No game file name can be made from \"" + dotLink + "\"" }));
    fakes.dialogs.shown.clear();
    Scan(folder.path("Root"));
    EXPECT_EQ(DialogTexts(), QStringList({ "1 games added." }));
    // QDir::Hidden also lists names starting with a dot, so any such game file would show up here.
    EXPECT_EQ(QDir(folder.path("Config/Config01")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        QStringList({ "Doom.ini", "evil.ini", "hidden.ini", "tetris.ini" }));
    EXPECT_EQ(Game("evil", "DisplayName"), "../../evil");
    EXPECT_EQ(Game("hidden", "Program"), hidden);
}

TEST_F(AddGames, DroppedProgramsShortcutsAndScriptsBecomeGames)
{
    const QString smb = WriteProgram("Games/SuperMario/smb");
    const QString exe = folder.write("Games/Area51/area.exe", "MZ");
    const QString lnk = WriteShortcut("Links/Doom 2.lnk", "C:\\Games\\Doom\\doom.exe", "-warp 1");
    // Only the first command line counts: comments, cd and a variable assignment are skipped, exec
    // is not the program, and the rest stays as parameters with its inner double blank.
    const QString sh = folder.write("Scripts/Mario Kart.sh", "#!/bin/sh\n# start it\ncd /games/kart\n"
                                                            "SDL_AUDIODRIVER=alsa\nexec smb -fullscreen  -x\n");
    // @echo off and cd are skipped and the blanks around the command line are trimmed.
    const QString bat = folder.write("Scripts/Pac Man.bat", "@echo off\r\ncd \\pac\r\n pac.exe /f 1 \r\n");
    Start();
    Drop({ smb, exe, lnk, sh, bat });
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << DialogTexts().join('\n').toStdString();
    // The list shows the split display names of the file names, sorted, not the drop order.
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "Area 51", "Doom 2", "Mario Kart", "Pac Man", "Super Mario" }));
    EXPECT_EQ(Game("Super Mario", "Program"), smb);
    EXPECT_EQ(Game("Area 51", "Program"), exe);
    EXPECT_EQ(Game("Doom 2", "Program"), "C:\\Games\\Doom\\doom.exe");
    EXPECT_EQ(Game("Doom 2", "Parameters"), "-warp 1");
    EXPECT_EQ(Game("Mario Kart", "Program"), "smb");
    EXPECT_EQ(Game("Mario Kart", "Parameters"), "-fullscreen  -x");
    EXPECT_EQ(Game("Pac Man", "Program"), "pac.exe");
    EXPECT_EQ(Game("Pac Man", "Parameters"), "/f 1");
    EXPECT_EQ(Game("Pac Man", "UseStartFunction"), "0");
    // The last dropped game is selected and loaded.
    EXPECT_EQ(form->CurrentGameEntry(), "Pac Man");
    EXPECT_EQ(form->ProgramNameEdit->text(), "pac.exe");
}

TEST_F(AddGames, DropsOnATextBoxAddGamesToTheShownConfig)
{
    const QString one = WriteProgram("Games/Doom/doom");
    const QString two = WriteProgram("Games/Quake/quake");
    Start();
    // ListBox2 row 1 is Config02, the config the drop must land in.
    form->ListBox2->setCurrentRow(1);
    form->SelectConfig();
    form->ConfigComboBox->setCurrentText("Config01"); // the destination of a scan, not of a drop
    // A drop on a text box is taken as files, not pasted as text, so the edit stays empty.
    Drop({ one, two }, form->ParametersEdit);
    EXPECT_EQ(form->ParametersEdit->text(), "");
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "Doom", "Quake" }));
    EXPECT_EQ(form->CurrentGameEntry(), "Quake");
    EXPECT_EQ(Game("Quake", "Program", 2), two);
    EXPECT_TRUE(GameFile::GameList(folder.path("Config/Config01")).isEmpty());
}

TEST_F(AddGames, DropsThatAddNoGameAreReportedOneByOne)
{
    // GAME.EXE in upper case is not recognised as a program reference, and a script of comments
    // alone has none either.
    const QString noExe = folder.write("Scripts/Big.bat", "GAME.EXE\r\n");
    const QString noCommand = folder.write("Scripts/Empty.sh", "#!/bin/sh\n# nothing\n");
    const QString text = folder.write("readme.txt", "hello");
    // An ELF header without the execute bit counts as neither program nor picture.
    const QString notRunnable = folder.write("Games/Data/data", "\x7f" "ELF");
    const QString picture = folder.WritePicture("Art/Cover 1.PNG", Qt::red);
    Start();
    Drop({ picture }); // no game yet
    // Each refused file gets a message of its own, in drop order, after the refused picture's.
    Drop({ noExe, noCommand, text, notRunnable });
    EXPECT_EQ(DialogTexts(), QStringList({ "You need to select a game to add the image to!",
                                 "No reference to an executeable found in the batchfile \"" + noExe + "\"",
                                 "No reference to an executeable found in the batchfile \"" + noCommand + "\"",
                                 "You can only drag and drop shortcuts, executeables, videos and images!",
                                 "You can only drag and drop shortcuts, executeables, videos and images!" }));
    EXPECT_EQ(form->ListBox1->count(), 0);

    // With a current game the picture becomes its Image and the list stays as it was.
    fakes.dialogs.shown.clear();
    AddByDialog("Doom");
    AddByDialog("Quake");
    form->ListBox1->setCurrentRow(0);
    form->SelectGame();
    // The picture goes to the current game and the program is written to Config01, yet the list is
    // not refreshed, so Tetris is missing from it.
    Drop({ picture, WriteProgram("Games/Tetris/tetris") });
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << DialogTexts().join('\n').toStdString();
    EXPECT_EQ(Game("Doom", "Image"), picture);
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "Doom", "Quake" }));
    EXPECT_EQ(form->CurrentGameEntry(), "Doom");
    EXPECT_EQ(Game("Tetris", "Program"), folder.path("Games/Tetris/tetris")); // written, shown at the next refresh
}

TEST_F(AddGames, ScanAddsOneGamePerFolderWithAProgram)
{
    // One game per folder directly below the root that holds a file matching a program pattern;
    // .git is skipped as a dot folder and Quake has no program.
    folder.write("Root/Doom/doom.exe", "MZ");
    folder.write("Root/.git/git.exe", "MZ");
    folder.write("Root/Quake/readme.txt", "no program");
    Start();
    Scan(folder.path("Root"));
    EXPECT_EQ(DialogTexts(), QStringList({ "1 games added." }));
    EXPECT_EQ(GameFile::GameList(folder.path("Config/Config01")), QStringList({ "Doom.ini" }));
    EXPECT_EQ(Game("Doom", "Program"), folder.path("Root/Doom/doom.exe"));
    EXPECT_EQ(Game("Doom", "HidePreProgram"), "1");
    EXPECT_TRUE(form->BitBtn1->isEnabled());
}

// Game files whose names are as long as file names can be: 250 bytes, and 83 characters of three
// bytes each with ".ini".
TEST_F(AddGames, ScanWritesGamesWithTheLongestNames)
{
    // 246 letters plus ".ini" make 250 bytes; 83 three-byte characters plus ".ini" make 253.
    const QString names[] = { QString(246, u'a'), QString(83, QChar(0x6771)) };
    for (const QString& name : names)
        folder.write("Root/" + name + "/game.exe", "MZ");
    Start();
    Scan(folder.path("Root"));
    EXPECT_EQ(DialogTexts(), QStringList({ "2 games added." }));
    EXPECT_EQ(GameFile::GameList(folder.path("Config/Config01")),
        QStringList({ names[0] + ".ini", names[1] + ".ini" }));
    EXPECT_EQ(Game(names[1], "Program"), folder.path("Root/" + names[1] + "/game.exe"));
}

TEST_F(AddGames, ScanPrefersTheFoldersLetterAndTheListsOrder)
{
    WriteShortcut("Root/Doom/Other.lnk", "C:\\x\\other.exe", "-other");
    WriteShortcut("Root/Doom/Doom.lnk", "C:\\Games\\Doom\\DOOM.EXE", "-warp 1");
    folder.write("Root/Doom/doom.exe", "MZ");
    folder.WritePicture("Root/Doom/Snap/x.png", Qt::red);
    // Both pictures lie in the image folder; D1.png wins over x.png because its name starts with
    // the game folder's letter D.
    folder.WritePicture("Root/Doom/Snap/D1.png", Qt::red);
    folder.WritePicture("Root/Doom/D2.png", Qt::red);
    folder.write("Root/Quake/quake.exe", "MZ");
    folder.WritePicture("Root/Quake/q.png", Qt::red);
    folder.write("Root/Quake/Snap/intro.avi", "RIFF");
    WriteProgram("Root/SuperTux/bin"); // a native program without extension
    folder.write("Root/SuperTux/notes", "text");
    Start();
    // The image folder searched inside each game folder for pictures.
    form->ImageLocationEdit->setCurrentText("Snap");
    Scan(folder.path("Root"));
    EXPECT_EQ(DialogTexts(), QStringList({ "3 games added." }));
    EXPECT_EQ(Game("Doom", "Program"), folder.path("Root/Doom/DOOM.EXE"));
    EXPECT_EQ(Game("Doom", "Parameters"), "-warp 1");
    EXPECT_EQ(Game("Doom", "Image"), folder.path("Root/Doom/Snap/D1.png"));
    // The image folder comes first for every pattern, the game folder for the next pattern only after.
    EXPECT_EQ(Game("Quake", "Image"), folder.path("Root/Quake/q.png"));
    EXPECT_EQ(Game("Quake", "Parameters"), "");
    // The native program needs no extension; its neighbour notes, without the execute bit, is
    // neither program nor picture, so Image stays empty.
    EXPECT_EQ(Game("Super Tux", "Program"), folder.path("Root/SuperTux/bin"));
    EXPECT_EQ(Game("Super Tux", "Image"), "");
}

TEST_F(AddGames, ScanCopiesPicturesUnderTheirGamesFileName)
{
    folder.write("Root/Doom/doom.exe", "MZ");
    folder.WritePicture("Root/Doom/doom.png", Qt::red, QSize(64, 48));
    folder.write("Root/Doom2/doom.exe", "MZ"); // "Doom 2": a game of its own
    folder.write("Root/Movie/m.exe", "MZ");
    folder.write("Root/Movie/m.avi", "RIFF");
    folder.write("Root/Bare/b.exe", "MZ");
    folder.write("Other/Doom/doom.exe", "MZ");
    folder.WritePicture("Other/Doom/d.png", Qt::blue, QSize(64, 48));
    Start();
    form->CheckBox25->setChecked(true);
    // With copying and resizing on, pictures are copied into snapshots under the game's file name
    // and scaled to the width and height set below.
    form->CheckBox26->setChecked(true);
    form->WidthSpinEdit->SetValue(32);
    form->HeightSpinEdit->SetValue(20);
    Scan(folder.path("Root"));
    Scan(folder.path("Other"));
    // Root gives four games, Other one more, whose Doom file is named Doom(1) since Doom.ini
    // already exists.
    EXPECT_EQ(DialogTexts(), QStringList({ "4 games added.", "1 games added." }));
    EXPECT_EQ(Game("Doom", "Image"), folder.path("snapshots/Doom.png"));
    EXPECT_EQ(Game("Doom(1)", "Image"), folder.path("snapshots/Doom(1).png"));
    // Red is Root's picture, so Doom.png was copied from the first scan and not overwritten by the
    // second.
    EXPECT_EQ(QImage(folder.path("snapshots/Doom.png")).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(QImage(folder.path("snapshots/Doom(1).png")).size(), QSize(32, 20));
    // Videos are not copied: Movie keeps its path under Root.
    EXPECT_EQ(Game("Movie", "Image"), folder.path("Root/Movie/m.avi"));
    EXPECT_EQ(Game("Bare", "Image"), "");

    // When no copy can be made the game keeps the found picture.
    QDir(folder.path("snapshots")).removeRecursively();
    // A plain file where the snapshots folder should be makes every copy fail.
    folder.write("snapshots", "not a folder");
    fakes.dialogs.shown.clear();
    // The destination is matched without regard to case: "config02" finds Config02.
    Scan(folder.path("Root"), "config02");
    EXPECT_EQ(Game("Doom", "Image", 2), folder.path("Root/Doom/doom.png"));
}

TEST_F(AddGames, ScanRefusesWhatItCannotUse)
{
    folder.write("Root/Doom/doom.exe", "MZ");
    Start();
    // A root of blanks and a config name that is not listed both give the same message.
    Scan("  ");
    Scan(folder.path("Root"), "Config07x");
    Scan(folder.path("Missing"));
    Scan(folder.path("Root"), "Config05"); // listed, but its folder was never made
    const QStringList texts = DialogTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], "You must set root folder and destination config first!");
    EXPECT_EQ(texts[1], "You must set root folder and destination config first!");
    EXPECT_TRUE(texts[2].startsWith("Cannot open folder")) << texts[2].toStdString();
    EXPECT_TRUE(texts[3].contains("Config05")) << texts[3].toStdString();
    EXPECT_TRUE(GameFile::GameList(folder.path("Config/Config01")).isEmpty());
    // Even after refused scans the button is enabled again.
    EXPECT_TRUE(form->BitBtn1->isEnabled());
}

TEST_F(AddGames, ScanShowsProgressAndCanBeCancelled)
{
    for (int i = 0; i < 40; ++i)
        folder.write(QStringLiteral("Root/Game%1/g.exe").arg(i, 2, 10, QChar('0')), "MZ");
    Start();
    // Each folder gives the window one turn of its event loop: the tenth cancels.
    int turns = 0;
    QString label;
    QTimer watcher;
    // The timer fires on each turn of the event loop while the scan runs and cancels on the tenth
    // turn once the progress dialog exists.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = form->findChild<QProgressDialog*>("ScanProgress");
        if (!progress || ++turns != 10)
            return;
        EXPECT_EQ(progress->maximum(), 40);
        label = progress->labelText();
        progress->cancel();
    });
    watcher.start(0);
    form->CheckBox25->setChecked(false);
    Scan(folder.path("Root"));
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    const int added = (int)GameFile::GameList(folder.path("Config/Config01")).size();
    // When the cancel takes effect depends on the event loop, so only a range is expected: some
    // folders done, not all 40.
    EXPECT_GE(added, 8);
    EXPECT_LT(added, 40);
    EXPECT_EQ(DialogTexts().first(), QString::number(added) + " games added.");
    EXPECT_TRUE(label.startsWith("Searching Game") && label.contains(" of 40)...")) << label.toStdString();
    EXPECT_TRUE(form->BitBtn1->isEnabled());
}

TEST_F(AddGames, NewImageFolderNamesAreKept)
{
    Start();
    // "snap" matches Snap without regard to case, a blank name is ignored and Attract is kept only
    // once.
    for (const char* typed : { "Attract", "snap", " ", "Attract" }) {
        form->ImageLocationEdit->setCurrentText(typed);
        form->ImageLocationEditExit();
    }
    EXPECT_EQ(form->ImageLocationListBox, QStringList({ "Snap", "Attract" }));
    EXPECT_EQ(form->ImageLocationEdit->count(), 2);
    QFile file(folder.path("ImageLocation.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is rewritten with the kept names in list order, each ending in CRLF.
    EXPECT_EQ(file.readAll(), "Snap\r\nAttract\r\n");
}
