// The Games page's config and game list editor: listing, loading and saving a game, delete,
// rename, copy by dragging onto a config, the "Change all" commands and the config display name.
#include "config/conf.h"
#include "platform/FileEdits.h"
#include "platform/IniFile.h"
#include "support/ConfWindowTest.h"
#include "support/WidgetItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Lists only files, not folders, sorted by name; a folder that does not exist gives an empty list.
QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class ConfGames : public ConfWindowTest {
protected:
    QString Game(int config, const QString& entry) const
    {
        // The config number is padded to two digits, so Game(1, "Doom") gives
        // Config/Config01/Doom.ini.
        return folder.path(QStringLiteral("Config/Config%1/%2.ini").arg(config, 2, 10, QChar('0')).arg(entry));
    }
    static void Select(QListWidget* list, int row)
    {
        // Only moves the current row; the tests follow it with SelectGame or SelectConfig
        // themselves.
        list->setCurrentRow(row);
    }
    // A click on a row as the user makes it: the focus moves first, then the row is selected and,
    // on release, loaded.
    static void Click(QListWidget* list, int row)
    {
        // The point is the row's centre in viewport coordinates, the widget that receives the
        // mouse events.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void Show(conf::TForm1& form)
    {
        form.show();
        // Activates the window before waiting, so that focus moves between its controls when rows
        // are clicked.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

} // namespace

// Config02 has no games, so the editor is empty. Handlers that would write or rename a game must
// then touch no file in either config.
TEST_F(ConfGames, EmptyConfigShowsNoGameAndLeavingAFieldWritesNothing)
{
    folder.WriteGame(1, "Doom", { { "DisplayName", "Doom" }, { "Program", "/games/doom" } });
    auto form = Start();
    EXPECT_EQ(form->DisplayNameEdit->text(), "Doom");
    form->ListBox2->setCurrentRow(1);
    form->SelectConfig();
    EXPECT_EQ(form->windowTitle(), "Wendrix Config   (0 Games)");
    EXPECT_EQ(form->ListBox1->count(), 0);
    EXPECT_EQ(form->DisplayNameEdit->text(), "");
    EXPECT_EQ(form->ProgramNameEdit->text(), "");
    EXPECT_FALSE(form->SpeedButton3->isEnabled());
    EXPECT_EQ(form->ConfigComboBox->currentText(), "Config02");
    // No game shown: no handler writes, in either config.
    form->DisplayNameEditExit();
    form->SpeedButton3Click();
    // One Yes is queued so ChangeAllFlag gets past its question; even then it must write nothing.
    fakes.dialogs.answers = { platform::DialogResult::Yes };
    form->ChangeAllFlag(form->WaitCheckBox);
    EXPECT_EQ(Files(folder.path("Config/Config02")), QStringList());
    EXPECT_EQ(Key(Game(1, "Doom"), "Program"), "/games/doom");
}

// The expected order puts "doom" before "Doom(1)" and both after "Asteroids". A game file with no
// keys loads the editor's defaults: HidePreProgram and Wait ticked, Launch2 cleared.
TEST_F(ConfGames, ListIsSortedByTheShownNamesAndLoadsEveryField)
{
    folder.WriteGame(1, "Doom(1)", {});
    folder.WriteGame(1, "doom", { { "DisplayName", "Doom" }, { "Program", "/g/doom" }, { "Parameters", "-fast" },
                                    { "PreGameProgram", "/g/pre" }, { "HidePreProgram", "0" }, { "Wait", "0" },
                                    { "Launch2", "1" }, { "UseKillFunction", "1" }, { "UseStartFunction", "1" } });
    folder.WriteGame(1, "Asteroids", {});
    auto form = Start();
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "Asteroids", "doom", "Doom(1)" }));
    // A game without keys shows the editor's defaults.
    EXPECT_TRUE(form->HidePreProgramCheckBox->isChecked());
    EXPECT_TRUE(form->WaitCheckBox->isChecked());
    EXPECT_FALSE(form->Launch2CheckBox->isChecked());
    Select(form->ListBox1, 1);
    form->SelectGame();
    EXPECT_EQ(form->DisplayNameEdit->text(), "Doom");
    EXPECT_EQ(form->ParametersEdit->text(), "-fast");
    EXPECT_EQ(form->PreGameExecuteableEdit->text(), "/g/pre");
    EXPECT_FALSE(form->HidePreProgramCheckBox->isChecked());
    EXPECT_FALSE(form->WaitCheckBox->isChecked());
    EXPECT_TRUE(form->Launch2CheckBox->isChecked());
    EXPECT_TRUE(form->KillProgramCheckBox->isChecked());
    EXPECT_TRUE(form->StartProgramCheckBox->isChecked());
    EXPECT_EQ(form->CurrentGameFile, "doom.ini");
    EXPECT_EQ(form->CurrentConfigName, "Config01");
    // Saving writes the nine keys and leaves the media keys alone.
    folder.WriteGame(1, "Asteroids", { { "Image", "/pics/a.png" }, { "Extra", "kept" } });
    Select(form->ListBox1, 0);
    form->SelectGame();
    form->DisplayNameEdit->setText("Asteroids Deluxe");
    form->WaitCheckBox->setChecked(false);
    form->SaveConfig();
    const QString file = Game(1, "Asteroids");
    EXPECT_EQ(Key(file, "DisplayName"), "Asteroids Deluxe");
    EXPECT_EQ(Key(file, "Wait"), "0");
    // The file had no HidePreProgram key, so the loaded default of ticked is what gets saved.
    EXPECT_EQ(Key(file, "HidePreProgram"), "1");
    EXPECT_EQ(Key(file, "UseStartFunction"), "0");
    EXPECT_EQ(Key(file, "Image"), "/pics/a.png");
    EXPECT_EQ(Key(file, "Extra"), "kept");
}

// An edit left in a focused field must be written to the game it belongs to before a click on
// another game or config loads something else.
TEST_F(ConfGames, AnEditLandsInTheOldGameWhenAnotherGameOrConfigIsClicked)
{
    folder.WriteGame(1, "Alpha", { { "DisplayName", "Alpha" } });
    folder.WriteGame(1, "Beta", { { "DisplayName", "Beta" } });
    folder.WriteGame(2, "Gamma", { { "DisplayName", "Gamma" } });
    auto form = Start();
    Show(*form);

    // The text is set without leaving the field; only the focus change caused by the row click can
    // save it.
    form->DisplayNameEdit->setFocus();
    form->DisplayNameEdit->setText("Alpha Edited");
    Click(form->ListBox1, 1);
    EXPECT_EQ(Key(Game(1, "Alpha"), "DisplayName"), "Alpha Edited");
    EXPECT_EQ(Key(Game(1, "Beta"), "DisplayName"), "Beta");
    EXPECT_EQ(form->DisplayNameEdit->text(), "Beta");

    form->ParametersEdit->setFocus();
    form->ParametersEdit->setText("-window");
    Click(form->ListBox2, 1);
    EXPECT_EQ(Key(Game(1, "Beta"), "Parameters"), "-window");
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "Gamma" }));
    EXPECT_EQ(form->DisplayNameEdit->text(), "Gamma");
    // Beta's edit did not spill into Gamma's file.
    EXPECT_EQ(Key(Game(2, "Gamma"), "Parameters"), "<missing>");
}

// The game file is made read-only, so leaving the field fails to write. The failure must show
// exactly one dialog, and the file must keep its old value.
TEST_F(ConfGames, AFailedSaveIsReportedOnce)
{
    const QString file = folder.WriteGame(1, "Alpha", { { "DisplayName", "Alpha" } });
    auto form = Start();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup);
    form->DisplayNameEdit->setText("Changed");
    form->DisplayNameEditExit();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_TRUE(fakes.dialogs.shown[0].text.startsWith("Unable to write to ")) << fakes.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(Key(file, "DisplayName"), "Alpha");
}

// Six games A to F. Row 0 is cleared, leaving D (row 3) and F (row 5) selected. After the delete,
// the entry above the first deleted one (C, row 2) becomes current and is loaded.
TEST_F(ConfGames, DeleteSelectsTheEntryAboveTheFirstDeleted)
{
    for (const char* name : { "A", "B", "C", "D", "E", "F" })
        folder.WriteGame(1, name, { { "DisplayName", name } });
    auto form = Start();
    form->ListBox1->item(3)->setSelected(true);
    form->ListBox1->item(5)->setSelected(true);
    form->ListBox1->item(0)->setSelected(false);
    form->Delete1Click();
    EXPECT_EQ(Files(folder.path("Config/Config01")), QStringList({ "A.ini", "B.ini", "C.ini", "E.ini" }));
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "A", "B", "C", "E" }));
    EXPECT_EQ(form->ListBox1->currentRow(), 2);
    EXPECT_EQ(form->DisplayNameEdit->text(), "C");
    EXPECT_EQ(form->windowTitle(), "Wendrix Config   (4 Games)");

    // The first entry, by the Delete key: nothing is selected and the editor is empty.
    form->ListBox1->clearSelection();
    Select(form->ListBox1, 0);
    // With nothing above row 0, no entry becomes current, and leaving the field afterwards must
    // not write the emptied editor into B.
    QTest::keyClick(form->ListBox1, Qt::Key_Delete);
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "B", "C", "E" }));
    EXPECT_EQ(form->ListBox1->currentItem(), nullptr);
    EXPECT_EQ(form->DisplayNameEdit->text(), "");
    EXPECT_FALSE(form->SpeedButton3->isEnabled());
    form->DisplayNameEditExit();
    EXPECT_EQ(Key(Game(1, "B"), "DisplayName"), "B");
}

// Each case renames racer.ini after its typed display name. Judging by the expected files,
// characters such as ':' '?' '*' and leading dots are dropped. A name taken by another game in any
// case leaves the file where it is, while a change of case alone renames it.
TEST_F(ConfGames, RenameFollowsTheCleanedDisplayNameAndNeverReplacesAnotherGame)
{
    struct Case {
        const char* typed;
        QStringList files;   // the config's files after the rename
        const char* current; // the entry selected after it
    };
    const Case cases[] = {
        { "Racer: Part 2?", { "Doom.ini", "Racer Part 2.ini" }, "Racer Part 2" },
        { "DOOM", { "Doom.ini", "racer.ini" }, "racer" }, // another game's name: nothing moves
        { "RACER", { "Doom.ini", "RACER.ini" }, "RACER" }, // the same file in other case
        { "?*:", { "Doom.ini", "racer.ini" }, "racer" },  // cleans to nothing
        { ".hidden", { "Doom.ini", "hidden.ini" }, "hidden" }, // never a hidden file
        { "...", { "Doom.ini", "racer.ini" }, "racer" },
    };
    for (const Case& c : cases) {
        // Each case starts from the same two files, since an earlier case may have renamed
        // racer.ini.
        QDir(folder.path("Config/Config01")).removeRecursively();
        folder.WriteGame(1, "Doom", { { "DisplayName", "Doom" } });
        folder.WriteGame(1, "racer", { { "DisplayName", "racer" }, { "Program", "/g/racer" } });
        auto form = Start();
        Select(form->ListBox1, 1);
        form->SelectGame();
        form->DisplayNameEdit->setText(QString::fromUtf8(c.typed));
        form->SpeedButton3Click();
        EXPECT_EQ(Files(folder.path("Config/Config01")), c.files) << c.typed;
        EXPECT_EQ(form->CurrentGameEntry(), c.current) << c.typed;
        EXPECT_EQ(Key(Game(1, "Doom"), "DisplayName"), "Doom") << c.typed;
    }
    // The typed name was saved before the move.
    EXPECT_EQ(Key(Game(1, "racer"), "DisplayName"), "...");
}

// The configs list shows more entries than there are folders. Selecting Config05, whose folder was
// never made, reports once and shows an empty editor. Leaving a field afterwards must neither
// create the folder nor show a second dialog.
TEST_F(ConfGames, AMissingConfigFolderIsReportedAndNothingIsMade)
{
    folder.WriteGame(1, "Doom", { { "DisplayName", "Doom" } });
    auto form = Start();
    ASSERT_GT(form->ListBox2->count(), 4);
    form->ListBox2->setCurrentRow(4); // Config05: listed, its folder never made
    form->SelectConfig();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].text,
        "Cannot open folder \"" + folder.path("Config/Config05/") + "\". No such file or directory.");
    EXPECT_EQ(form->ListBox1->count(), 0);
    EXPECT_EQ(form->windowTitle(), "Wendrix Config   (0 Games)");
    EXPECT_EQ(form->DisplayNameEdit->text(), "");
    form->DisplayNameEditExit();
    EXPECT_FALSE(QFileInfo::exists(folder.path("Config/Config05")));
    EXPECT_EQ(Files(folder.path("Config/Config01")), QStringList({ "Doom.ini" }));
    EXPECT_EQ(fakes.dialogs.shown.size(), 1);
}

// The name is compared against existing files regardless of case. "Doom" clashes with DOOM.ini,
// and "Doom(1)" with doom(1).ini, so the result is "Doom(2)". In a config whose folder does not
// exist, the name comes back as given.
TEST_F(ConfGames, SetIniNameFindsAFreeNameWithoutRegardToCase)
{
    folder.WriteGame(1, "DOOM", {});
    folder.WriteGame(1, "doom(1)", {});
    folder.WriteGame(1, "Quake", {});
    const QString config = folder.path("Config/Config01/");
    EXPECT_EQ(conf::TForm1::SetIniName(config, "Doom"), "Doom(2)");
    EXPECT_EQ(conf::TForm1::SetIniName(config, "Hexen"), "Hexen");
    EXPECT_EQ(conf::TForm1::SetIniName(folder.path("Config/Config03/"), "Doom"), "Doom");
}

// Config02 already holds Doom and Doom(1), so the dragged Doom must be copied as Doom(2). The copy
// must carry Doom's keys, and the existing Doom in Config02 must stay unchanged.
TEST_F(ConfGames, DraggingGamesOntoAConfigCopiesThemUnderFreeNames)
{
    folder.WriteGame(1, "Doom", { { "DisplayName", "Doom" }, { "Program", "/g/doom" } });
    folder.WriteGame(1, "Quake", { { "DisplayName", "Quake" } });
    folder.WriteGame(2, "Doom", { { "DisplayName", "Other Doom" } });
    folder.WriteGame(2, "Doom(1)", {});
    auto form = Start();
    const QPoint config2 = form->ListBox2->visualItemRect(form->ListBox2->item(1)).center();

    Select(form->ListBox1, 0); // Doom alone is selected
    // A drag from the games list is accepted and highlights the config under the pointer; a drag
    // from any other control, such as AddBitBtn, is refused.
    EXPECT_TRUE(form->ListBox2DragOver(form->ListBox1, config2));
    EXPECT_EQ(form->ListBox2->currentRow(), 1);
    EXPECT_FALSE(form->ListBox2DragOver(form->AddBitBtn, config2));
    form->ListBox2DragDrop(form->ListBox1, config2);
    EXPECT_EQ(Files(folder.path("Config/Config02")), QStringList({ "Doom(1).ini", "Doom(2).ini", "Doom.ini" }));
    EXPECT_EQ(Key(Game(2, "Doom(2)"), "Program"), "/g/doom");
    EXPECT_EQ(Key(Game(2, "Doom"), "DisplayName"), "Other Doom");
    EXPECT_EQ(form->ListBox2->currentRow(), 0); // back on the shown config

    // Onto the shown config itself: copies ending in (1); the list stays as it was.
    form->ListBox1->selectAll();
    const QPoint config1 = form->ListBox2->visualItemRect(form->ListBox2->item(0)).center();
    // Within the same config each copy takes the first free suffix: Doom becomes Doom(1) and Quake
    // becomes Quake(1).
    form->ListBox2DragDrop(form->ListBox2, config1);
    EXPECT_EQ(Files(folder.path("Config/Config01")), QStringList({ "Doom(1).ini", "Doom.ini", "Quake(1).ini", "Quake.ini" }));
    EXPECT_EQ(Items(form->ListBox1), QStringList({ "Doom", "Quake" }));

    // A drag that leaves without a drop: the shown config is selected again.
    form->ListBox2DragOver(form->ListBox1, config2);
    // Ending the drag without a drop moves the highlight back from Config02 to the shown config.
    form->ListBox2EndDrag();
    EXPECT_EQ(form->ListBox2->currentRow(), 0);
    EXPECT_TRUE(form->ListBox2->currentItem()->isSelected());
}

// Each command asks one Yes/No question with the exact text expected here. On No, every selected
// game keeps "before"; on Yes, each one gets the new value.
TEST_F(ConfGames, ChangeAllAsksWordForWordAndWritesEveryGameOnlyOnYes)
{
    struct Case {
        std::function<void(conf::TForm1&)> prepare;
        std::function<void(conf::TForm1&)> run;
        const char* question;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        { [](conf::TForm1& f) { f.CurrentLaunchImage = ""; }, [](conf::TForm1& f) { f.Button1Click(); },
            "Are you sure you want to remove the launch image for all games in Config01?", "LaunchImage", "" },
        { [](conf::TForm1& f) { f.CurrentLaunchImage = "/pics/go.png"; }, [](conf::TForm1& f) { f.Button1Click(); },
            "Are you sure you want to set the launch image for all games in Config01 to\r\n\"/pics/go.png\"",
            "LaunchImage", "/pics/go.png" },
        { [](conf::TForm1& f) { f.PreGameExecuteableEdit->setText("/g/pre -x"); },
            [](conf::TForm1& f) { f.ChangeAll2Click(); },
            "Are you sure you want to set the pre game program for all games in Config01 to\r\n\"/g/pre -x\"",
            "PreGameProgram", "/g/pre -x" },
        { [](conf::TForm1& f) { f.PreGameExecuteableEdit->setText("  "); }, [](conf::TForm1& f) { f.ChangeAll2Click(); },
            "Are you sure you want to remove the pre game program for all games in Config01?", "PreGameProgram",
            "  " }, // written as typed
        { [](conf::TForm1& f) { f.WaitCheckBox->setChecked(false); },
            [](conf::TForm1& f) { f.ChangeAllFlag(f.WaitCheckBox); },
            "Are you sure you want to disable Wait for program to finish for all games in Config01?", "Wait", "0" },
        { [](conf::TForm1& f) { f.KillProgramCheckBox->setChecked(true); },
            [](conf::TForm1& f) {
                // ChangeAll1Click reads from this property which control the popup menu was opened
                // on, so the test sets it as opening the menu would.
                f.ChangeAllPopupMenu->setProperty("PopupComponent", QVariant::fromValue<QObject*>(f.KillProgramCheckBox));
                f.ChangeAll1Click();
            },
            "Are you sure you want to enable Kill Program function for all games in Config01?", "UseKillFunction", "1" },
    };
    for (const Case& c : cases) {
        // No runs first, then Yes. Each pass rewrites the three games and builds a fresh window,
        // so the Yes pass is not affected by the No pass.
        for (const bool yes : { false, true }) {
            for (const char* name : { "A", "B", "C" })
                folder.WriteGame(1, name, { { "DisplayName", name }, { c.key, "before" } });
            fakes.dialogs.shown.clear();
            // A single answer is queued, matching the single question asserted below.
            fakes.dialogs.answers = { yes ? platform::DialogResult::Yes : platform::DialogResult::No };
            auto form = Start();
            form->ListBox1->selectAll();
            c.prepare(*form);
            c.run(*form);
            ASSERT_EQ(fakes.dialogs.shown.size(), 1) << c.question;
            EXPECT_EQ(fakes.dialogs.shown[0].text, c.question);
            EXPECT_EQ(fakes.dialogs.shown[0].buttons, platform::DialogButtons::YesNo);
            for (const char* name : { "A", "B", "C" })
                EXPECT_EQ(Key(Game(1, name), c.key), yes ? c.value : "before") << c.question << " " << name;
            EXPECT_FALSE(form->Button1->isEnabled()); // as it was: "Display" is chosen
            EXPECT_TRUE(form->WaitCheckBox->isEnabled());
        }
    }
}

// B is read-only. With one Yes queued, A is written and the write to B shows the second dialog.
// The command stops there, so C never gets the key, and the Launch2 checkbox is enabled again
// afterwards.
TEST_F(ConfGames, AGameThatCannotBeWrittenEndsChangeAllWithItsError)
{
    folder.WriteGame(1, "A", {});
    const QString locked = folder.WriteGame(1, "B", {});
    folder.WriteGame(1, "C", {});
    QFile::setPermissions(locked, QFile::ReadOwner);
    fakes.dialogs.answers = { platform::DialogResult::Yes };
    auto form = Start();
    form->ChangeAllFlag(form->Launch2CheckBox);
    ASSERT_EQ(fakes.dialogs.shown.size(), 2);
    EXPECT_TRUE(fakes.dialogs.shown[1].text.startsWith("Unable to write to "));
    EXPECT_EQ(Key(Game(1, "A"), "Launch2"), "0");
    EXPECT_EQ(Key(Game(1, "C"), "Launch2"), "<missing>");
    EXPECT_TRUE(form->Launch2CheckBox->isEnabled());
}

// The name goes to Kalvo.ini under ConfigDisplayName, keyed by the config's folder name. Clearing
// the edit stores an empty value instead of removing the key, and selecting the config again shows
// that empty value.
TEST_F(ConfGames, ConfigDisplayNameIsWrittenOnLeavingItsEdit)
{
    auto form = Start();
    form->ListBox2->setCurrentRow(2);
    form->SelectConfig();
    form->ConfigDisplayNameEdit->setText("Shooters");
    form->ConfigDisplayNameEditExit();
    EXPECT_EQ(platform::IniFile(folder.path("Kalvo.ini")).ReadString("ConfigDisplayName", "Config03", "-"), "Shooters");
    form->ConfigDisplayNameEdit->clear();
    form->ConfigDisplayNameEditExit();
    const platform::IniFile settings(folder.path("Kalvo.ini"));
    EXPECT_TRUE(settings.ValueExists("ConfigDisplayName", "Config03"));
    EXPECT_EQ(settings.ReadString("ConfigDisplayName", "Config03", "-"), "");
    form->ListBox2->setCurrentRow(0);
    form->SelectConfig();
    form->ListBox2->setCurrentRow(2);
    form->SelectConfig();
    EXPECT_EQ(form->ConfigDisplayNameEdit->text(), "");
}

TEST_F(ConfGames, HintsFollowTheTextAndTheListPausesAfterAFileDialog)
{
    folder.WriteGame(1, "Doom", { { "Program", "/very/long/path/to/doom" } });
    auto form = Start();
    QEvent enter(QEvent::Enter);
    // The hint is taken from the edit's current text when the pointer enters the edit.
    QCoreApplication::sendEvent(form->ProgramNameEdit, &enter);
    EXPECT_EQ(form->ProgramNameEdit->toolTip(), "/very/long/path/to/doom");
    form->ClickProgramEdit->setText("/usr/bin/clicker");
    QCoreApplication::sendEvent(form->ClickProgramEdit, &enter);
    EXPECT_EQ(form->ClickProgramEdit->toolTip(), "/usr/bin/clicker");

    fakes.fileDialogs.files = { "/games/new" };
    bool listEnabledDuringPause = true;
    // This timer can only fire while Browse runs an event loop for its file dialog. The flag then
    // records whether the games list was disabled during that pause; if the timer never fires, the
    // flag stays true and the check fails.
    QTimer::singleShot(50, [&] { listEnabledDuringPause = form->ListBox1->isEnabled(); });
    form->ProgramNameEdit->Browse();
    EXPECT_FALSE(listEnabledDuringPause);
    EXPECT_TRUE(form->ListBox1->isEnabled());
    EXPECT_EQ(form->ProgramNameEdit->text(), "/games/new");
    ASSERT_EQ(fakes.fileDialogs.openRequests.size(), 1);
    // The filter is written as pairs of description and pattern separated by '|'.
    EXPECT_EQ(fakes.fileDialogs.openRequests[0].filter, "All files (*.*)|*.*|Executeable files (*.exe)|*.exe");
}
