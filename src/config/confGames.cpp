// Page "Games": the configs list, the games of the shown config and the per-game editor.
#include "conf.h"

#include "confWidgets.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileEdits.h"
#include "platform/Files.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/Panel.h"
#include "platform/VideoWindow.h"
#include "shared/GameFile.h"
#include "shared/HowUtilsConfig.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSet>
#include <QThread>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

namespace {

// Descriptions and patterns alternate, separated by '|', giving two filters: all files first, then
// ".exe" files.
const char* const kProgramFilter = "All files (*.*)|*.*|Executeable files (*.exe)|*.exe";

} // namespace

// Builds the "Games" tab on TabSheet1 as three columns (configs, games, game editor), sets the tab
// order and only then wires the events. Until a game is loaded, the editor fields stay disabled.
void TForm1::BuildGamesPage()
{
    ListBox2 = Named(new QListWidget, "ListBox2");
    // Only one config is ever shown at a time, and its row is kept in shownConfigRow_ rather than
    // read back from this selection.
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    // Config rows can be dragged as well, because ListBox2DragOver accepts drags whose source is
    // either list.
    ListBox2->setDragEnabled(true);
    auto* configLabel = new QLabel("Config set :");
    configLabel->setBuddy(ListBox2);
    ConfigDisplayNameEdit = Named(new QLineEdit, "ConfigDisplayNameEdit");
    auto* displayNameLabel = new QLabel("Config display name:");
    displayNameLabel->setBuddy(ConfigDisplayNameEdit);

    ListBox1 = Named(new QListWidget, "ListBox1");
    // Several games can be selected at once, because Delete1Click and ListBox2DragDrop act on
    // every selected row.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setDragEnabled(true);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = Named(new QMenu(ListBox1), "PopupMenu1");
    Delete1 = Named(PopupMenu1->addAction("Delete"), "Delete1");
    // An item view reports context-menu positions in its viewport's coordinates, so the point is
    // mapped from the viewport, not from the list.
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });
    AddBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), "Add"), "AddBitBtn",
        "Add a new game to the selected config");

    DisplayNameEdit = Named(new QLineEdit, "DisplayNameEdit");
    // Renames the shown game's file after its display name (SpeedButton3Click).
    SpeedButton3 = Named(new QToolButton, "SpeedButton3", "Update Ini Name");
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ProgramNameEdit = Named(new platform::TFilenameEdit, "ProgramNameEdit");
    ParametersEdit = Named(new QLineEdit, "ParametersEdit");
    PreGameExecuteableEdit = Named(new platform::TFilenameEdit, "PreGameExecuteableEdit");
    // Programs here have no extension: the dialog starts on "All files".
    for (platform::TFilenameEdit* edit : { ProgramNameEdit, PreGameExecuteableEdit }) {
        edit->SetFilter(QLatin1String(kProgramFilter));
        edit->SetFilterIndex(1);
        // The edits open their file dialogs through the page's dialog service rather than
        // directly.
        edit->SetDialogs(services_.fileDialogs);
    }
    // The "Change All" menu on this edit writes its current text as the pre game program of every
    // game in the shown config.
    PreGameExecuteableEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    ChangeAllEditPopupMenu = Named(new QMenu(PreGameExecuteableEdit), "ChangeAllEditPopupMenu");
    ChangeAll2 = Named(ChangeAllEditPopupMenu->addAction("Change All"), "ChangeAll2");
    connect(PreGameExecuteableEdit, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ChangeAllEditPopupMenu->popup(PreGameExecuteableEdit->mapToGlobal(at));
    });

    HidePreProgramCheckBox = Check("HidePreProgramCheckBox", "Hide", "Check to hide the pre game executeable when launched");
    WaitCheckBox = Check("WaitCheckBox", "Wait", "Check to make the front end wait for the game to finish");
    Launch2CheckBox = Check("Launch2CheckBox", "L2", "Check to use an alternative method to launch the game");
    KillProgramCheckBox = Check("KillProgramCheckBox", "KP", "Check to use \"kill program\" function");
    StartProgramCheckBox = Check("StartProgramCheckBox", "SP", "Check to use \"start program\" function");
    // One menu serves all five check boxes, so the box that opened it has to be recorded on the
    // menu itself.
    ChangeAllPopupMenu = Named(new QMenu(this), "ChangeAllPopupMenu");
    ChangeAll1 = Named(ChangeAllPopupMenu->addAction("Change All"), "ChangeAll1");
    for (QCheckBox* box :
        { HidePreProgramCheckBox, WaitCheckBox, Launch2CheckBox, KillProgramCheckBox, StartProgramCheckBox }) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            // The property is set before the menu pops up, so ChangeAll1Click, run from the menu's
            // action, finds the box that was right-clicked. Each later right-click overwrites it.
            ChangeAllPopupMenu->setProperty("PopupComponent", QVariant::fromValue<QObject*>(box));
            ChangeAllPopupMenu->popup(box->mapToGlobal(at));
        });
    }

    // The panel stacks three media views: the game image, the video window and the launch image.
    // The video and launch views start hidden.
    Panel1 = Named(new platform::TPanel, "Panel1");
    Panel1->SetBevelOuter(platform::TBevelCut::bvLowered);
    Panel1->setMinimumSize(240, 180);
    Panel1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QString mediaHint = QStringLiteral("Click to select image. Right click to remove.");
    GameImage1 = Named(new platform::TImage(Panel1), "GameImage1", mediaHint);
    GameImage1->SetStretch(true);
    // The filter graph is parented to the form, not to the panel, and is handed to the video
    // window just below.
    FilterGraph1 = new platform::FilterGraph(this);
    FilterGraph1->setObjectName(QStringLiteral("FilterGraph1"));
    VideoWindow1 = Named(new platform::VideoWindow(Panel1), "VideoWindow1", mediaHint);
    VideoWindow1->SetFilterGraph(FilterGraph1);
    VideoWindow1->hide();
    LaunchImage1 = Named(new platform::TImage(Panel1), "LaunchImage1");
    LaunchImage1->SetStretch(true);
    LaunchImage1->hide();
    DisplayImageRadioButton = Named(new QRadioButton("Display"), "DisplayImageRadioButton");
    // With "Display" checked at start, SelectGame shows the display media of each game it loads.
    DisplayImageRadioButton->setChecked(true);
    LaunchImageRadioButton = Named(new QRadioButton("Launch"), "LaunchImageRadioButton");
    Button1 = Named(new QPushButton("Change all"), "Button1",
        "Click to change all launch images to the current for all games in this config");
    Button1->setEnabled(false);
    BitBtn3 = Named(new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), "Test"), "BitBtn3", "Testrun game");

    // Until a game is loaded.
    for (QWidget* w : { static_cast<QWidget*>(DisplayNameEdit), static_cast<QWidget*>(ParametersEdit),
             static_cast<QWidget*>(GameImage1), static_cast<QWidget*>(LaunchImage1),
             static_cast<QWidget*>(SpeedButton3) })
        w->setEnabled(false);

    auto* configs = new QVBoxLayout;
    configs->addWidget(configLabel);
    configs->addWidget(ListBox2, 1);
    configs->addWidget(displayNameLabel);
    configs->addWidget(ConfigDisplayNameEdit);

    auto* games = new QVBoxLayout;
    games->addWidget(ListBox1, 1);
    games->addWidget(AddBitBtn);

    auto* editor = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(DisplayNameEdit, 1);
    nameRow->addWidget(SpeedButton3);
    editor->addRow("Game display name:", nameRow);
    editor->addRow("Game executeable:", ProgramNameEdit);
    editor->addRow("Parameters:", ParametersEdit);
    editor->addRow("Pre game executeable:", PreGameExecuteableEdit);
    auto* flags = new QHBoxLayout;
    for (QCheckBox* box :
        { HidePreProgramCheckBox, WaitCheckBox, Launch2CheckBox, KillProgramCheckBox, StartProgramCheckBox })
        flags->addWidget(box);
    flags->addStretch(1);
    // A row given only a layout spans both form columns, so the check boxes sit under the labels
    // and fields alike.
    editor->addRow(flags);

    auto* mediaButtons = new QHBoxLayout;
    mediaButtons->addWidget(DisplayImageRadioButton);
    mediaButtons->addWidget(LaunchImageRadioButton);
    mediaButtons->addWidget(Button1);
    mediaButtons->addStretch(1);
    mediaButtons->addWidget(BitBtn3);

    auto* right = new QVBoxLayout;
    right->addLayout(editor);
    right->addWidget(Panel1, 1);
    right->addLayout(mediaButtons);

    // The stretch factors 2:3:5 split spare width between the columns; for example, 1000 spare
    // pixels give 200, 300 and 500.
    auto* layout = new QHBoxLayout(TabSheet1);
    layout->addLayout(configs, 2);
    layout->addLayout(games, 3);
    layout->addLayout(right, 5);

    // The tab chain follows the screen order, left column to right and top to bottom within the
    // editor.
    setTabOrder(ListBox2, ConfigDisplayNameEdit);
    setTabOrder(ConfigDisplayNameEdit, ListBox1);
    setTabOrder(ListBox1, AddBitBtn);
    setTabOrder(AddBitBtn, DisplayNameEdit);
    setTabOrder(DisplayNameEdit, SpeedButton3);
    setTabOrder(SpeedButton3, ProgramNameEdit);
    setTabOrder(ProgramNameEdit, ParametersEdit);
    setTabOrder(ParametersEdit, PreGameExecuteableEdit);
    setTabOrder(PreGameExecuteableEdit, HidePreProgramCheckBox);
    setTabOrder(HidePreProgramCheckBox, WaitCheckBox);
    setTabOrder(WaitCheckBox, Launch2CheckBox);
    setTabOrder(Launch2CheckBox, KillProgramCheckBox);
    setTabOrder(KillProgramCheckBox, StartProgramCheckBox);
    setTabOrder(StartProgramCheckBox, DisplayImageRadioButton);
    setTabOrder(DisplayImageRadioButton, LaunchImageRadioButton);
    setTabOrder(LaunchImageRadioButton, Button1);
    setTabOrder(Button1, BitBtn3);

    // Connecting comes last because it hooks events on every widget created above.
    ConnectGamesPage();
}


// The page's events. Leaving a field counts only when the focus moves inside the window: a message
// box or a popup menu taking it is no exit (a save error's own box would otherwise save again).
void TForm1::ConnectGamesPage()
{
    // Each handler is hooked as a FocusOut filter that runs before the widget sees the event. It
    // returns false, so the widget still handles its own focus loss.
    const auto onExit = [](QWidget* field, std::function<void()> handler) {
        OnEvent(field, QEvent::FocusOut, When::Before, [handler = std::move(handler)](QEvent* e) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            // Qt gives ActiveWindowFocusReason when the window loses activation (as to a modal
            // box) and PopupFocusReason when a popup opens; both are skipped.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                handler();
            return false;
        });
    };
    // Every game field leads to DisplayNameEditExit, which saves the whole editor. Leaving any one
    // field therefore writes all of them to the shown game's file.
    for (QWidget* field : std::initializer_list<QWidget*> { DisplayNameEdit, ProgramNameEdit, ParametersEdit,
             PreGameExecuteableEdit, HidePreProgramCheckBox, WaitCheckBox, Launch2CheckBox, KillProgramCheckBox,
             StartProgramCheckBox })
        onExit(field, [this] { DisplayNameEditExit(); });
    // The config display name goes to the settings file, not to a game file, so it has its own
    // handler.
    onExit(ConfigDisplayNameEdit, [this] { ConfigDisplayNameEditExit(); });

    // Adapts a plain handler to an event filter that never consumes the event.
    const auto run = [](std::function<void()> handler) {
        return [handler = std::move(handler)](QEvent*) {
            handler();
            return false;
        };
    };
    // Selection is read after the list has handled the key or click, so currentItem is already the
    // new row. Clicks arrive through the viewport, which is why the viewport is hooked.
    OnEvent(ListBox2, QEvent::KeyRelease, When::After, run([this] { SelectConfig(); }));
    OnEvent(ListBox2->viewport(), QEvent::MouseButtonRelease, When::After, run([this] { SelectConfig(); }));
    OnEvent(ListBox1, QEvent::KeyRelease, When::After, run([this] { SelectGame(); }));
    OnEvent(ListBox1->viewport(), QEvent::MouseButtonRelease, When::After, run([this] { SelectGame(); }));
    // Delete is caught before the list handles it and is consumed, so the list never acts on the
    // key itself.
    OnEvent(ListBox1, QEvent::KeyPress, When::Before, [this](QEvent* e) {
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete)
            return false;
        Delete1Click();
        return true;
    });
    connect(Delete1, &QAction::triggered, this, &TForm1::Delete1Click);

    // Copying games by dragging them onto a config.
    ListBox2->viewport()->setAcceptDrops(true);
    // Both lists default to copying, so a drag started in either one never moves items out of it.
    ListBox2->setDefaultDropAction(Qt::CopyAction);
    ListBox1->setDefaultDropAction(Qt::CopyAction);
    // Shared by DragEnter and DragMove. The config under the cursor becomes current as a
    // highlight, and returning true keeps the list's own drag handling from running.
    const auto dragOver = [this](QEvent* e) {
        auto* drag = static_cast<QDropEvent*>(e);
        if (ListBox2DragOver(drag->source(), drag->position().toPoint())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    };
    OnEvent(ListBox2->viewport(), QEvent::DragEnter, When::Before, dragOver);
    OnEvent(ListBox2->viewport(), QEvent::DragMove, When::Before, dragOver);
    // Leaving the configs list during a drag puts the selection back on the shown config.
    OnEvent(ListBox2->viewport(), QEvent::DragLeave, When::Before, [this](QEvent*) {
        ListBox2EndDrag();
        return true;
    });
    OnEvent(ListBox2->viewport(), QEvent::Drop, When::Before, [this](QEvent* e) {
        auto* drop = static_cast<QDropEvent*>(e);
        // A copy: the source list must not remove what it dragged.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Copying runs after the drop is accepted; the source and point come from the event, as in
        // dragOver.
        ListBox2DragDrop(drop->source(), drop->position().toPoint());
        return true;
    });

    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ChangeAll1, &QAction::triggered, this, &TForm1::ChangeAll1Click);
    connect(ChangeAll2, &QAction::triggered, this, &TForm1::ChangeAll2Click);

    HintFollowsText(DisplayNameEdit);
    HintFollowsText(ProgramNameEdit);
    // After either file dialog closes, ProgramNameEditAfterDialog holds the games list disabled
    // for a short while.
    for (platform::TFilenameEdit* edit : { ProgramNameEdit, PreGameExecuteableEdit })
        connect(edit, &platform::TBrowseEdit::AfterDialog, this, &TForm1::ProgramNameEditAfterDialog);
}

// Builds ProgramFolder + "Config/" + name, resolves it, then appends '/' so callers can add a file
// name directly; for example, config "Arcade" gives ".../Config/Arcade/".
QString TForm1::ConfigFolderOf(const QString& configName) const
{
    return platform::Files::ResolvePath(ProgramFolder + QStringLiteral("Config/") + configName) + u'/';
}

QString TForm1::ShownConfigFolder() const
{
    // An empty result means no config is shown; ChangeConfig and SelectGame stop on it.
    const QString config = ShownConfigName();
    return config.isEmpty() ? QString() : ConfigFolderOf(config);
}

// Returns the entry text without ".ini", or an empty string when the list has no current item.
QString TForm1::CurrentGameEntry() const
{
    const QListWidgetItem* game = ListBox1->currentItem();
    return game ? game->text() : QString();
}

// Reloads the games list from the shown config's folder on disk. It selects no game and leaves the
// editor as it is; the caption shows the game count, or the plain caption when no config is shown.
void TForm1::ChangeConfig()
{
    ListBox1->clear();
    const QString folder = ShownConfigFolder();
    if (folder.isEmpty()) {
        setWindowTitle(QLatin1String(kCaption));
        return;
    }
    // A missing folder is reported, not made: the config stays empty until "Save settings" makes it.
    if (!QFileInfo(folder).isDir())
        ShowError(platform::Exception("Cannot open folder \"" + folder + "\". No such file or directory"));
    // The entries are still listed after the error, so an unreadable folder simply gives an empty
    // list; "Doom.ini" is shown as "Doom".
    QStringList entries = GameFile::GameList(folder);
    for (QString& entry : entries)
        entry = HowUtils::RemoveExtension(entry);
    // The list is sorted by the names it shows, without ".ini" ("Doom" before "Doom(1)").
    platform::Files::SortNames(entries);
    ListBox1->addItems(entries);
    setWindowTitle(GamesCaption(ListBox1->count()));
}

// Empties the name, program and parameter texts and the display image. The pre game program and
// the check boxes keep their values.
void TForm1::ClearEditor()
{
    DisplayNameEdit->clear();
    ProgramNameEdit->clear();
    ParametersEdit->clear();
    GameImage1->Clear();
    SpeedButton3->setEnabled(false);
    // With no file recorded, SaveConfig returns without writing until SelectGame loads a game
    // again.
    editorGameFile_.clear();
}

// Makes the selected config the shown one: reads its display name, reloads its games, clears the
// media and the editor, then loads the first game if there is one.
void TForm1::SelectConfig()
{
    const QListWidgetItem* config = ListBox2->currentItem();
    if (!config || !config->isSelected()) {
        // A click beside the entries or a Ctrl+click took the selection away: the config on screen
        // stays the selected one, so that its games are never edited under no config.
        if (!ShownConfigName().isEmpty())
            ListBox2->setCurrentRow(shownConfigRow_);
        else
            setWindowTitle(QLatin1String(kCaption));
        return;
    }
    // Settings number configs from 1, so row 0 reads config 1.
    shownConfigRow_ = ListBox2->currentRow();
    ConfigDisplayNameEdit->setText(
        SettingsFile::ReadConfigDisplayName(SettingsFile::FileName(ProgramFolder), shownConfigRow_ + 1));
    // The games list must be reloaded before the first row is selected below; otherwise SelectGame
    // would load an entry of the previous config.
    ChangeConfig();
    GameImage1->Clear();
    VideoWindow1->hide();
    ShockwaveFlashEx->hide();
    setWindowTitle(GamesCaption(ListBox1->count()));
    ClearEditor();
    // An empty config leaves the editor cleared and disabled, with no game file to save to.
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
        SelectGame();
    }
    // Keeps the config combo box on the same config as this list.
    ConfigComboBox->setCurrentText(config->text());
}

// Loads the current entry's file into the editor and the media views, and records it as the
// current config and game.
void TForm1::SelectGame()
{
    const QString entry = CurrentGameEntry();
    const QString folder = ShownConfigFolder();
    // Without a current entry or a shown config, nothing changes, and the editor keeps whatever it
    // showed before.
    if (!ListBox1->currentItem() || folder.isEmpty())
        return;
    GameImage1->Clear();
    LaunchImage1->Clear();
    GameImage1->setEnabled(true);
    LaunchImage1->setEnabled(true);
    DisplayNameEdit->setEnabled(true);
    ProgramNameEdit->setEnabled(true);
    ParametersEdit->setEnabled(true);
    // The games list holds the shown config's games, whatever the configs list's selection is now.
    CurrentConfigIndex = shownConfigRow_;
    CurrentConfigName = ShownConfigName();
    // For example, entry "Doom" gives CurrentGameFile "Doom.ini", read from the shown config's
    // folder.
    CurrentGameFile = entry + QStringLiteral(".ini");

    const QString file = folder + CurrentGameFile;
    const GameFile::EditorEntry game = GameFile::ReadForEditor(file);
    DisplayNameEdit->setText(game.DisplayName);
    ProgramNameEdit->setText(game.Program);
    ParametersEdit->setText(game.Parameters);
    PreGameExecuteableEdit->setText(game.PreGameProgram);
    HidePreProgramCheckBox->setChecked(game.HidePreProgram);
    WaitCheckBox->setChecked(game.Wait);
    Launch2CheckBox->setChecked(game.Launch2);
    KillProgramCheckBox->setChecked(game.UseKillFunction);
    StartProgramCheckBox->setChecked(game.UseStartFunction);
    // From here on, every save writes to this file, even if the games list's current row moves
    // without loading.
    editorGameFile_ = file;

    // With "Launch" chosen, the display media isn't reloaded here.
    if (DisplayImageRadioButton->isChecked())
        ShowDisplayMedia(game.Image);
    CurrentLaunchImage = game.LaunchImage;
    // A missing or unreadable launch image is ignored and leaves the launch view cleared; the path
    // is still kept in CurrentLaunchImage for "Change all".
    try {
        LaunchImage1->LoadFromFile(CurrentLaunchImage);
    } catch (const std::exception&) {
    }
    SpeedButton3->setEnabled(true);
}

// The file is the game the editor shows, not the games list's current entry: a press that started
// a drag moved the current entry without loading it, and the editor's texts belong to the other.
void TForm1::SaveConfig()
{
    // No game loaded, or the editor was cleared: nothing is written.
    if (editorGameFile_.isEmpty())
        return;
    // Only the text fields and flags are filled in; images are written by their own calls.
    GameFile::EditorEntry game;
    game.DisplayName = DisplayNameEdit->text();
    game.Program = ProgramNameEdit->text();
    game.Parameters = ParametersEdit->text();
    game.PreGameProgram = PreGameExecuteableEdit->text();
    game.HidePreProgram = HidePreProgramCheckBox->isChecked();
    game.Wait = WaitCheckBox->isChecked();
    game.Launch2 = Launch2CheckBox->isChecked();
    game.UseKillFunction = KillProgramCheckBox->isChecked();
    game.UseStartFunction = StartProgramCheckBox->isChecked();
    GameFile::WriteEditorFields(editorGameFile_, game);
}

// A refused write is shown: an edit that silently failed to reach the file would be lost.
bool TForm1::SaveShownGame()
{
    // While a save error is being shown, any focus-out that reaches here returns false without
    // trying to save again.
    if (reportingSaveError_)
        return false;
    try {
        SaveConfig();
        return true;
    } catch (const std::exception& error) {
        // The flag stays set only for as long as the error box is open, and is cleared once it
        // returns.
        reportingSaveError_ = true;
        ShowError(error);
        reportingSaveError_ = false;
    }
    return false;
}

void TForm1::DisplayNameEditExit()
{
    // The result is not used; a failure has already been shown by SaveShownGame.
    SaveShownGame();
}

void TForm1::ConfigDisplayNameEditExit()
{
    if (ShownConfigName().isEmpty())
        return;
    // The same 1-based number SelectConfig reads, so row 2 writes config 3.
    const int number = shownConfigRow_ + 1;
    Guarded([&] {
        SettingsFile::WriteConfigDisplayName(
            SettingsFile::FileName(ProgramFolder), number, ConfigDisplayNameEdit->text());
    });
}

// Returns a file name, without ".ini", that is free in the folder, compared case-insensitively.
// With "Doom.ini" and "doom(1).ini" present, "Doom" gives "Doom(2)".
QString TForm1::SetIniName(const QString& folder, const QString& name)
{
    QSet<QString> taken;
    for (const QString& file : platform::Files::List(folder, QStringLiteral("*"), platform::Files::ListAll))
        taken.insert(file.toLower());
    QString candidate = name;
    for (int counter = 1; taken.contains((candidate + QStringLiteral(".ini")).toLower()); ++counter)
        candidate = name + QStringLiteral("(%1)").arg(counter);
    return candidate;
}

// Deletes the selected games' files from the shown config's folder and then selects the game just
// above the topmost deleted row.
void TForm1::Delete1Click()
{
    // With no config shown, there is no folder to delete from.
    if (shownConfigRow_ < 0)
        return;
    Busy busy;
    const QString folder = ConfigFolderOf(ListBox2->item(shownConfigRow_)->text());
    int topmost = -1;
    // Walking from the bottom up keeps takeItem from shifting rows that haven't been visited yet.
    // topmost ends as the smallest deleted row.
    for (int row = ListBox1->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = ListBox1->item(row);
        if (!item->isSelected())
            continue;
        QFile::remove(folder + item->text() + QStringLiteral(".ini"));
        delete ListBox1->takeItem(row);
        topmost = row;
    }
    // The list is rebuilt from disk, so a file that couldn't be removed shows up again.
    ChangeConfig();
    ClearEditor();
    // For example, deleting rows 3 and 5 selects row 2. Deleting row 0, or nothing, leaves no game
    // selected and the editor cleared.
    if (topmost > 0) {
        ListBox1->setCurrentRow(topmost - 1);
        SelectGame();
    }
    if (ListBox1->currentItem())
        ListBox1->scrollToItem(ListBox1->currentItem(), QAbstractItemView::PositionAtTop);
}

// Selects and loads the first entry that matches case-insensitively and scrolls it to the top.
// Nothing happens when no entry matches.
void TForm1::SelectGameNamed(const QString& name)
{
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
            ListBox1->setCurrentRow(row);
            SelectGame();
            ListBox1->scrollToItem(ListBox1->currentItem(), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// The file keeps its name when another game's file already has the new one (compared without
// regard to case, as the launcher finds its files); a change of case alone renames it.
void TForm1::SpeedButton3Click()
{
    if (editorGameFile_.isEmpty())
        return;
    try {
        // Saving first makes the file that gets renamed carry the current edits; a failed save
        // leaves the name as it is.
        SaveConfig();
    } catch (const std::exception& error) {
        ShowError(error);
        return;
    }
    // An empty entry name leaves the file as it is.
    const QString name = HowUtils::GameEntryName(DisplayNameEdit->text());
    if (name.isEmpty())
        return;
    const QFileInfo source(editorGameFile_);
    const QString target = source.absolutePath() + u'/' + name + QStringLiteral(".ini");
    // An existing file equal to the source is the game's own file, as when only the case changes,
    // so the rename goes ahead.
    const QFileInfo existing(platform::Files::ResolvePath(target));
    const bool renamed = (!existing.exists() || existing == source) && QFile::rename(source.filePath(), target);
    // The list is reloaded whether or not the rename worked, so it shows the file names actually
    // on disk.
    ChangeConfig();
    // A refused or failed rename keeps the game selected: the editor must not move on to the game
    // that holds the name, where the next edit would land.
    SelectGameNamed(renamed ? name : source.completeBaseName());
}

// Accepts drags only from the two lists or their viewports. The config under the point becomes
// current as a drop highlight; a point off every row clears the selection.
bool TForm1::ListBox2DragOver(const QObject* source, QPoint at)
{
    const bool fromLists = source == ListBox1 || source == ListBox2 || source == ListBox1->viewport()
        || source == ListBox2->viewport();
    if (!fromLists)
        return false;
    if (QListWidgetItem* config = ListBox2->itemAt(at))
        ListBox2->setCurrentItem(config);
    else
        ListBox2->clearSelection();
    return true;
}

// Puts the selection back on the shown config, or clears it when the recorded row is out of range.
void TForm1::ListBox2EndDrag()
{
    if (shownConfigRow_ >= 0 && shownConfigRow_ < ListBox2->count())
        ListBox2->setCurrentRow(shownConfigRow_);
    else
        ListBox2->clearSelection();
}

// Copies never replace a file: each takes a name that is free in the target config.
void TForm1::ListBox2DragDrop(const QObject* source, QPoint at)
{
    // A drag may report the view's viewport as its source, so the parent is tried next.
    const auto* list = qobject_cast<const QAbstractItemView*>(source);
    if (!list)
        list = qobject_cast<const QAbstractItemView*>(source ? source->parent() : nullptr);
    const QListWidgetItem* target = ListBox2->itemAt(at);
    // Copies the games list's selected entries from the shown config into the config under the
    // drop point. A drop onto the shown config itself copies "Doom" as "Doom(1)".
    if (list && list->currentIndex().isValid() && target && shownConfigRow_ >= 0) {
        Busy busy;
        const QString from = ConfigFolderOf(ListBox2->item(shownConfigRow_)->text());
        const QString to = ConfigFolderOf(target->text());
        for (int row = 0; row < ListBox1->count(); ++row) {
            const QListWidgetItem* game = ListBox1->item(row);
            if (!game->isSelected())
                continue;
            const QString name = SetIniName(to, game->text());
            QFile::copy(from + game->text() + QStringLiteral(".ini"), to + name + QStringLiteral(".ini"));
        }
    }
    // The games list isn't reloaded, because it keeps showing the source config.
    ListBox2EndDrag();
}

// Asks the question, and on "Yes" calls write with the file of every game in the shown config,
// selected or not.
void TForm1::ChangeAllGames(
    const QString& question, QWidget* control, const std::function<void(const QString&)>& write)
{
    // With no config shown, no question is asked.
    if (shownConfigRow_ < 0 || services_.dialogs->AskYesNo(question, QStringLiteral("Confirm"), this)
            != platform::DialogResult::Yes)
        return;
    // The control passed in (or none) is handed to Busy for the duration of the writes.
    Busy busy(control);
    const QString folder = ConfigFolderOf(ListBox2->item(shownConfigRow_)->text());
    Guarded([&] {
        for (int row = 0; row < ListBox1->count(); ++row)
            write(folder + ListBox1->item(row)->text() + QStringLiteral(".ini"));
    });
}

namespace {

// The question of a "Change all" that sets a text, or removes it when it is blank.
QString SetOrRemoveQuestion(const QString& what, const QString& config, const QString& value)
{
    // A value that is only spaces counts as blank and asks to remove.
    if (value.trimmed().isEmpty())
        return QStringLiteral("Are you sure you want to remove the %1 for all games in %2?").arg(what, config);
    // "\r\n" puts the quoted value on its own line in the message.
    return QStringLiteral("Are you sure you want to set the %1 for all games in %2 to\r\n\"%3\"").arg(what, config, value);
}

} // namespace

// Returns an empty string whenever shownConfigRow_ is outside the list, including -1 before any
// config is chosen.
QString TForm1::ShownConfigName() const
{
    return shownConfigRow_ >= 0 && shownConfigRow_ < ListBox2->count() ? ListBox2->item(shownConfigRow_)->text()
                                                                       : QString();
}

void TForm1::Button1Click()
{
    // The launch image last loaded by SelectGame. The lambda takes it by reference, which holds
    // because ChangeAllGames calls it before returning.
    const QString value = CurrentLaunchImage;
    ChangeAllGames(SetOrRemoveQuestion(QStringLiteral("launch image"), ShownConfigName(), value), Button1,
        [&](const QString& file) { GameFile::WriteLaunchImage(file, value); });
}

void TForm1::ChangeAll2Click()
{
    const QString value = PreGameExecuteableEdit->text();
    ChangeAllGames(SetOrRemoveQuestion(QStringLiteral("pre game program"), ShownConfigName(), value), nullptr,
        [&](const QString& file) { GameFile::WritePreGameProgram(file, value); });
}

// Does nothing unless the menu was opened from a check box.
void TForm1::ChangeAll1Click()
{
    if (auto* box = qobject_cast<QCheckBox*>(ChangeAllPopupMenu->property("PopupComponent").value<QObject*>()))
        ChangeAllFlag(box);
}

// Writes the box's current state, under its settings key, to every game in the shown config. For
// example, a checked Wait box asks to "enable Wait for program to finish" and writes Wait = true.
void TForm1::ChangeAllFlag(QCheckBox* box)
{
    struct Flag {
        QCheckBox* box;
        const char* label;
        const char* key;
    };
    // Maps each box to its label for the question and its key in the game files; a box not listed
    // here changes nothing.
    const Flag flags[] = {
        { KillProgramCheckBox, "Kill Program function", "UseKillFunction" },
        { StartProgramCheckBox, "Start Program function", "UseStartFunction" },
        { Launch2CheckBox, "Second launch method", "Launch2" },
        { HidePreProgramCheckBox, "Hide pre game executeable", "HidePreProgram" },
        { WaitCheckBox, "Wait for program to finish", "Wait" },
    };
    for (const Flag& flag : flags) {
        if (flag.box != box)
            continue;
        const bool on = box->isChecked();
        const QString question = QStringLiteral("Are you sure you want to %1 %2 for all games in %3?")
                                     .arg(on ? QStringLiteral("enable") : QStringLiteral("disable"),
                                         QLatin1String(flag.label), ShownConfigName());
        const QString key = QLatin1String(flag.key);
        ChangeAllGames(question, box, [&](const QString& file) { GameFile::WriteFlag(file, key, on); });
        return;
    }
}

// The click that closed the dialog must not land on the games list below it.
void TForm1::ProgramNameEditAfterDialog()
{
    // While the list is disabled, the events pumped below are delivered, and a click reaching the
    // list is ignored.
    ListBox1->setEnabled(false);
    // Twenty rounds of 10 ms each pump events for about 200 ms before the list is enabled again.
    for (int round = 0; round < 20; ++round) {
        QThread::msleep(10);
        platform::TApplication::ProcessMessages();
    }
    ListBox1->setEnabled(true);
}

} // namespace conf
