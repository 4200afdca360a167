// Page "Games": the configs list, the games of the shown config and the per-game editor.
#include "conf.h"

#include "confWidgets.h"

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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

namespace {

const char* const kProgramFilter = "All files (*.*)|*.*|Executeable files (*.exe)|*.exe";

} // namespace

void TForm1::BuildGamesPage()
{
    ListBox2 = Named(new QListWidget, "ListBox2");
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox2->setDragEnabled(true);
    auto* configLabel = new QLabel("Config set :");
    configLabel->setBuddy(ListBox2);
    ConfigDisplayNameEdit = Named(new QLineEdit, "ConfigDisplayNameEdit");
    auto* displayNameLabel = new QLabel("Config display name:");
    displayNameLabel->setBuddy(ConfigDisplayNameEdit);

    ListBox1 = Named(new QListWidget, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setDragEnabled(true);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = Named(new QMenu(ListBox1), "PopupMenu1");
    Delete1 = Named(PopupMenu1->addAction("Delete"), "Delete1");
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at)); });
    AddBitBtn = Named(new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), "Add"), "AddBitBtn",
        "Add a new game to the selected config");

    DisplayNameEdit = Named(new QLineEdit, "DisplayNameEdit");
    SpeedButton3 = Named(new QToolButton, "SpeedButton3", "Update Ini Name");
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ProgramNameEdit = Named(new platform::TFilenameEdit, "ProgramNameEdit");
    ParametersEdit = Named(new QLineEdit, "ParametersEdit");
    PreGameExecuteableEdit = Named(new platform::TFilenameEdit, "PreGameExecuteableEdit");
    // Programs here have no extension: the dialog starts on "All files".
    for (platform::TFilenameEdit* edit : { ProgramNameEdit, PreGameExecuteableEdit }) {
        edit->SetFilter(QLatin1String(kProgramFilter));
        edit->SetFilterIndex(1);
        edit->SetDialogs(services_.fileDialogs);
    }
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
    ChangeAllPopupMenu = Named(new QMenu(this), "ChangeAllPopupMenu");
    ChangeAll1 = Named(ChangeAllPopupMenu->addAction("Change All"), "ChangeAll1");
    for (QCheckBox* box :
        { HidePreProgramCheckBox, WaitCheckBox, Launch2CheckBox, KillProgramCheckBox, StartProgramCheckBox }) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            ChangeAllPopupMenu->setProperty("PopupComponent", QVariant::fromValue<QObject*>(box));
            ChangeAllPopupMenu->popup(box->mapToGlobal(at));
        });
    }

    Panel1 = Named(new platform::TPanel, "Panel1");
    Panel1->SetBevelOuter(platform::TBevelCut::bvLowered);
    Panel1->setMinimumSize(240, 180);
    Panel1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QString mediaHint = QStringLiteral("Click to select image. Right click to remove.");
    GameImage1 = Named(new platform::TImage(Panel1), "GameImage1", mediaHint);
    GameImage1->SetStretch(true);
    FilterGraph1 = new platform::FilterGraph(this);
    FilterGraph1->setObjectName(QStringLiteral("FilterGraph1"));
    VideoWindow1 = Named(new platform::VideoWindow(Panel1), "VideoWindow1", mediaHint);
    VideoWindow1->SetFilterGraph(FilterGraph1);
    VideoWindow1->hide();
    LaunchImage1 = Named(new platform::TImage(Panel1), "LaunchImage1");
    LaunchImage1->SetStretch(true);
    LaunchImage1->hide();
    DisplayImageRadioButton = Named(new QRadioButton("Display"), "DisplayImageRadioButton");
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

    auto* layout = new QHBoxLayout(TabSheet1);
    layout->addLayout(configs, 2);
    layout->addLayout(games, 3);
    layout->addLayout(right, 5);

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
}

QString TForm1::SelectedConfigFolder() const
{
    const QListWidgetItem* config = ListBox2->currentItem();
    if (!config || !config->isSelected())
        return QString();
    return ProgramFolder + QStringLiteral("Config/") + config->text() + u'/';
}

QString TForm1::CurrentGameEntry() const
{
    const QListWidgetItem* game = ListBox1->currentItem();
    return game ? game->text() : QString();
}

void TForm1::ChangeConfig()
{
    ListBox1->clear();
    QStringList entries = GameFile::GameList(SelectedConfigFolder());
    for (QString& entry : entries)
        entry = HowUtils::RemoveExtension(entry);
    ListBox1->addItems(entries);
    setWindowTitle(GamesCaption(ListBox1->count()));
}

void TForm1::SelectConfig()
{
    const QListWidgetItem* config = ListBox2->currentItem();
    if (!config) {
        setWindowTitle(QLatin1String(kCaption));
        return;
    }
    ConfigDisplayNameEdit->setText(
        SettingsFile::ReadConfigDisplayName(SettingsFile::FileName(ProgramFolder), ListBox2->currentRow() + 1));
    ChangeConfig();
    GameImage1->Clear();
    VideoWindow1->hide();
    ShockwaveFlashEx->hide();
    setWindowTitle(GamesCaption(ListBox1->count()));
    DisplayNameEdit->clear();
    ProgramNameEdit->clear();
    ParametersEdit->clear();
    SpeedButton3->setEnabled(false);
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
        SelectGame();
    }
    ConfigComboBox->setCurrentText(config->text());
}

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

void TForm1::SelectGame()
{
    const QString entry = CurrentGameEntry();
    if (!ListBox1->currentItem())
        return;
    GameImage1->Clear();
    LaunchImage1->Clear();
    GameImage1->setEnabled(true);
    LaunchImage1->setEnabled(true);
    DisplayNameEdit->setEnabled(true);
    ProgramNameEdit->setEnabled(true);
    ParametersEdit->setEnabled(true);
    CurrentConfigIndex = ListBox2->currentRow();
    CurrentConfigName = ListBox2->currentItem() ? ListBox2->currentItem()->text() : QString();
    CurrentGameFile = entry + QStringLiteral(".ini");

    const GameFile::EditorEntry game = GameFile::ReadForEditor(SelectedConfigFolder() + CurrentGameFile);
    DisplayNameEdit->setText(game.DisplayName);
    ProgramNameEdit->setText(game.Program);
    ParametersEdit->setText(game.Parameters);
    PreGameExecuteableEdit->setText(game.PreGameProgram);
    HidePreProgramCheckBox->setChecked(game.HidePreProgram);
    WaitCheckBox->setChecked(game.Wait);
    Launch2CheckBox->setChecked(game.Launch2);
    KillProgramCheckBox->setChecked(game.UseKillFunction);
    StartProgramCheckBox->setChecked(game.UseStartFunction);

    // Media that cannot be shown leave the views as far as they got.
    if (DisplayImageRadioButton->isChecked()) {
        try {
            switch (GameFile::MediaKindOf(game.Image, true)) {
            case GameFile::MediaKind::Video:
                GameImage1->hide();
                GameImage1->Clear();
                ShockwaveFlashEx->hide();
                ShockwaveFlashEx->SetMovie(QString());
                if (FilterGraph1->RenderFile(game.Image))
                    FilterGraph1->Play();
                VideoWindow1->show();
                break;
            case GameFile::MediaKind::Flash:
                GameImage1->hide();
                GameImage1->Clear();
                VideoWindow1->hide();
                ShockwaveFlashEx->show();
                ShockwaveFlashEx->SetMovie(game.Image);
                break;
            case GameFile::MediaKind::Picture:
                VideoWindow1->hide();
                ShockwaveFlashEx->hide();
                ShockwaveFlashEx->SetMovie(QString());
                GameImage1->show();
                GameImage1->LoadFromFile(game.Image);
                break;
            }
        } catch (const std::exception&) {
        }
    }
    CurrentLaunchImage = game.LaunchImage;
    try {
        LaunchImage1->LoadFromFile(CurrentLaunchImage);
    } catch (const std::exception&) {
    }
    SpeedButton3->setEnabled(true);
}

} // namespace conf
