// Brimset's main window "Wendrix Config": ten pages, the state every page shares, start-up and close.
//
// Where each part of the window lives (each page is built in its own file, and that page's handlers
// go into the same file):
//   conf.cpp          the window frame (pages, "Always on top", "Save settings", Close), the shared
//                     state, FormCreate and FormClose, the guarded start-up steps
//   confGames.cpp     page "Games": configs list, games list and the per-game editor (ChangeConfig,
//                     SelectConfig, SelectGame, SaveConfig, SetIniName, delete, rename, copy,
//                     change-all)
//   confMedia.cpp     the game's media views on the Games page (AddImage, LoadVideo, the picture
//                     and launch-picture handlers, ResizeImageFile)
//   confAdd.cpp       page "Autoinsert games", the "Add" dialog's use, file drops, the folder scan
//   confTests.cpp     the test run, the sound test and volume bars, the transition tests, deleting
//                     "Music.m3u"
//   confOptions.cpp   the settings pages "General settings", "Sound", "Image transitions" and
//                     "Poweroff"; reading every [Options] key into its control and "Save settings"
//   confKeys.cpp      page "Keyboard": key edits and key capture, frame colour and thickness
//   confMouse.cpp     page "Mouse functions": the click areas, their preview and hot keys
//   confSkin.cpp      page "Skin / Display": skin list, preview picture, limits, display options
//   confAbout.cpp     page "About"
#pragma once

#include "Services.h"

#include "platform/Audio.h"
#include "shared/HowUtilsPlaylist.h"
#include "shared/SettingsFile.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace platform {
class FilterGraph;
class FlashMovie;
class PicShow;
class TCheckGroupBox;
class TDigitEdit;
class TDirectoryEdit;
class TFilenameEdit;
class TImage;
class TPanel;
class TRadioGroup;
class TSpinEdit;
class VideoWindow;
} // namespace platform

namespace HPanel {
class THPanel;
}

namespace CSelectOnRunTime {
class TSelectOnRunTime;
}

namespace Preview {
class TForm2;
}
namespace NewGame {
class TForm3;
}
namespace MousePreview {
class TForm4;
}

namespace conf {

class TKeyEdit;

// The text with a blank before every capital A-Z or digit 1-9 that follows a character of neither
// kind ("SuperMarioBros" -> "Super Mario Bros", "Doom2" -> "Doom 2").
QString SplitWords(const QString& text);

// The lower-cased extension of a file name with its dot; empty without one.
QString LowerExtension(const QString& fileName);

// Copies file to target (its folder made when missing), replacing it; the same file is left as it
// is. Throws platform::Exception "Cannot copy ..." when the copy fails.
void CopyReplacing(const QString& file, const QString& target);

// The window caption with the number of games of the shown config.
QString GamesCaption(int gameCount);
inline constexpr const char* kCaption = "Wendrix Config";

// The program that opens web pages and mail links: the desktop's opener, which hands them to the
// user's default browser or mail program; empty when the desktop has none.
QString GetDefaultBrowser();
// Where the donation picture and the mail link lead.
inline constexpr const char* kDonationAddress = "https://wendrix.example.org/donate";
inline constexpr const char* kFeedbackAddress = "feedback@wendrix.example.org";
inline constexpr const char* kVersion = "1.0";

class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(const QString& programFolder, const config::Services& services);
    ~TForm1() override;

    // Set when the creation ended the program (the audio device failed to start).
    bool EndProgram = false;

    // --- Shared state of the unit ---
    QString ProgramFolder; // the executable's folder with a trailing "/"
    int ConfigCount = 0;
    QString CurrentConfigName;
    int CurrentConfigIndex = 0;
    QString CurrentGameFile;
    QString CurrentLaunchImage;
    platform::Audio::Stream MusicChannel = 0;
    platform::Audio::Stream EffectChannel = 0;
    double MusicVolume = 0;
    double EffectVolume = 0;
    bool BackwardTestShowsImage1 = false;
    bool ForwardTestShowsImage1 = false;
    QString NewGameName, NewGameProgram, NewGameParameters, NewGameImage;
    bool ExecutableFound = false;

    // The lists the designed window kept in hidden list boxes.
    QStringList SkinsFileListBox;
    QStringList FileListBox1;
    QStringList RootFolderFileListBox;
    QStringList FoldersListBox;
    QStringList ConfigFileListBox;
    QStringList FileExtListBox;
    QStringList ImageExtListBox;
    QStringList ImageLocationListBox;
    QStringList BatchListBox;
    HowUtils::ListItems SongsListBox;

    const config::Services& services() const { return services_; }

    // The other windows: created after this one (so FormCreate never touches them) and handed over
    // by the program start.
    Preview::TForm2* Form2 = nullptr;
    NewGame::TForm3* Form3 = nullptr;
    MousePreview::TForm4* Form4 = nullptr;

    // --- Window frame (conf.cpp) ---
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet6 = nullptr, *TabSheet2 = nullptr, *TabSheet7 = nullptr,
            *TabSheet8 = nullptr, *TabSheet4 = nullptr, *Skin = nullptr, *TabSheet5 = nullptr,
            *TabSheet9 = nullptr, *TabSheet3 = nullptr;
    QCheckBox* StayOnTopCheckBox = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Save settings"
    QPushButton* BitBtn8 = nullptr; // Close
    CSelectOnRunTime::TSelectOnRunTime* SelectOnRunTime = nullptr;

    void FormCreate();
    void FormClose();
    void StayOnTopCheckBoxClick();
    // Shows an error that ended a step in the standard error dialog.
    void ShowError(const std::exception& error);
    // Runs one step; an error it raises is shown and the caller goes on.
    bool Guarded(const std::function<void()>& step);

    // --- Page "Games" (confGames.cpp) ---
    QListWidget* ListBox2 = nullptr; // configs
    QLineEdit* ConfigDisplayNameEdit = nullptr;
    QListWidget* ListBox1 = nullptr; // games of the shown config
    QMenu* PopupMenu1 = nullptr;
    QAction* Delete1 = nullptr;
    QPushButton* AddBitBtn = nullptr;
    QLineEdit* DisplayNameEdit = nullptr;
    QToolButton* SpeedButton3 = nullptr; // "Update Ini Name"
    platform::TFilenameEdit* ProgramNameEdit = nullptr;
    QLineEdit* ParametersEdit = nullptr;
    platform::TFilenameEdit* PreGameExecuteableEdit = nullptr;
    QMenu* ChangeAllEditPopupMenu = nullptr;
    QAction* ChangeAll2 = nullptr;
    QCheckBox *HidePreProgramCheckBox = nullptr, *WaitCheckBox = nullptr, *Launch2CheckBox = nullptr,
              *KillProgramCheckBox = nullptr, *StartProgramCheckBox = nullptr;
    QMenu* ChangeAllPopupMenu = nullptr;
    QAction* ChangeAll1 = nullptr;
    platform::TPanel* Panel1 = nullptr; // the media views
    platform::TImage* GameImage1 = nullptr;
    platform::FilterGraph* FilterGraph1 = nullptr;
    platform::VideoWindow* VideoWindow1 = nullptr;
    platform::FlashMovie* ShockwaveFlashEx = nullptr; // created by FormCreate
    platform::TImage* LaunchImage1 = nullptr;
    QRadioButton* DisplayImageRadioButton = nullptr;
    QRadioButton* LaunchImageRadioButton = nullptr;
    QPushButton* Button1 = nullptr; // "Change all"
    QPushButton* BitBtn3 = nullptr; // test run

    void BuildGamesPage();
    // Re-reads the games list of the selected config and sets the caption.
    void ChangeConfig();
    // Loads the selected config into the page and its first game into the editor.
    void SelectConfig();
    // Loads the games list's current game into the editor and the views.
    void SelectGame();
    // Writes the editor's fields into the file of the game the editor shows; nothing without one.
    // Throws EIniFileException when the file cannot be written.
    void SaveConfig();
    // A name (without ".ini") that no file of folder takes, compared without regard to case: name,
    // else name + "(1)", "(2)" ...
    static QString SetIniName(const QString& folder, const QString& name);
    // The entry of the games list's current row; empty without one.
    QString CurrentGameEntry() const;
    // The folder of the config whose games the games list shows, with a trailing "/"; empty while
    // it shows none. Every game file of the page lies there.
    QString ShownConfigFolder() const;
    // The folder of a config by its name ("Config01"), found without regard to case, with a trailing "/".
    QString ConfigFolderOf(const QString& configName) const;
    // The game file the editor shows; empty while it shows none.
    const QString& EditorGameFile() const { return editorGameFile_; }

    // SaveConfig with a refused write shown; false then. Runs before anything that loads another
    // game into the editor, so that an edit still in a field is not lost.
    bool SaveShownGame();

    // Handlers of the Games page.
    void DisplayNameEditExit();
    void ConfigDisplayNameEditExit();
    void Delete1Click();
    void SpeedButton3Click();
    bool ListBox2DragOver(const QObject* source, QPoint at);
    void ListBox2DragDrop(const QObject* source, QPoint at);
    // A drag left the configs list, or ended on it: the shown config is selected again.
    void ListBox2EndDrag();
    void Button1Click();
    // "Change All" of the check box the popup menu was opened on.
    void ChangeAll1Click();
    void ChangeAllFlag(QCheckBox* box);
    void ChangeAll2Click();
    void ProgramNameEditAfterDialog();
    // The games list's entry equal to name without regard to case made current, loaded and
    // scrolled to the top; nothing without one.
    void SelectGameNamed(const QString& name);
    // The config whose games the games list shows; empty before one is loaded.
    QString ShownConfigName() const;

    // --- The game's media views (confMedia.cpp) ---
    // The click and right-click connections of the four views (after the Flash player exists).
    void ConnectMediaViews();
    // Assigns a picture, video or Flash movie as the shown game's Image; a picture is copied into
    // "snapshots/" (and resized) when the settings page says so.
    void AddImage(const QString& fileName);
    void GameImage1Click();
    // Right button on the picture view or the Flash player: the Image is removed.
    void GameImage1MouseDown(QObject* sender, Qt::MouseButton button);
    void VideoWindow1MouseDown(Qt::MouseButton button);
    void LaunchImage1Click();
    void LaunchImage1MouseDown(Qt::MouseButton button);
    void DisplayImageRadioButtonClick();
    void LaunchImageRadioButtonClick();
    // Loads a video silently into the graph and starts it (surface: the window it shows in).
    static void LoadVideo(platform::FilterGraph& graph, platform::VideoWindow& surface, const QString& fileName);
    static void PlayVideo(platform::FilterGraph& graph);
    // The shown game's Image in the display views (with "Display" chosen), errors swallowed.
    void ShowDisplayMedia(const QString& image);
    // One of the three display views shown; the other two hidden and emptied.
    void ShowDisplayView(QWidget* view);

    // --- Page "Autoinsert games" (confAdd.cpp) ---
    platform::TDirectoryEdit* RootDirectoryEdit = nullptr;
    QComboBox* ConfigComboBox = nullptr;
    QComboBox* ImageLocationEdit = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Start"
    QPlainTextEdit* Memo4 = nullptr;

    void BuildAutoinsertPage();
    // "Add": the dialog Form3 over this window; its OK runs AddNamedGame.
    void AddBitBtnClick();
    // A game named displayName (Program and Parameters empty) into the shown config, then
    // selected and loaded, the focus on its program. False when no config is shown, no file can be
    // named after displayName or the shown game could not be saved first.
    bool AddNamedGame(const QString& displayName);
    // Files dropped on the window, in the order given: shortcuts, programs, batch files and shell
    // scripts become games of the config shown; pictures and videos the current game's Image.
    void WMDropFiles(const QStringList& files);
    // A new game file in folder, named after displayName made unique; returns that name (no ".ini"),
    // or an empty name, writing nothing, when no file can be named after displayName.
    QString SaveConfig2(const QString& folder, const QString& displayName, const QString& program,
                        const QString& parameters, const QString& image);
    // "Start": one game for every sub-folder of the root folder in which a program is found.
    void BitBtn2Click();
    // Sets ExecutableFound, NewGameProgram and, for a shortcut, NewGameParameters.
    void GetExecuteable(const QString& gameFolder);
    // Sets NewGameImage when a picture is found.
    void GetImage(const QString& gameFolder);
    // The first line of BatchListBox holding text (case-sensitive): its index from 0 and the
    // position from 1 just after text; -1 and -1 without one.
    std::pair<int, int> FindString(const QString& text) const;
    void ImageLocationEditExit();

    // --- Pages "General settings", "Sound", "Image transitions", "Poweroff" (confOptions.cpp) ---
    QCheckBox* ScreenShotCheckBox = nullptr;
    platform::TCheckGroupBox* CheckGroupBox8 = nullptr;
    platform::TSpinEdit* SpinEdit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* ResizeCheckBox = nullptr;
    platform::TSpinEdit *WidthSpinEdit = nullptr, *HeightSpinEdit = nullptr;
    platform::TRadioGroup* FormatRadioGroup = nullptr;
    QCheckBox *CheckBox25 = nullptr, *CheckBox26 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    platform::TCheckGroupBox* CheckGroupBox9 = nullptr;
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    platform::TSpinEdit* LaunchImageDisplayDelaySpinEdit = nullptr;
    QCheckBox* CheckBox13 = nullptr;
    platform::TCheckGroupBox* CheckGroupBox5 = nullptr;
    platform::TSpinEdit* ScreenSaverCheckSpinEdit = nullptr;
    QCheckBox* CheckBox23 = nullptr;
    QCheckBox* CheckBox27 = nullptr;
    platform::TCheckGroupBox* CheckGroupBox14 = nullptr;
    platform::TSpinEdit *AttractIdleTimeSpinEdit = nullptr, *AttractImageChangeSpinEdit = nullptr;
    platform::TRadioGroup* RadioGroup2 = nullptr;
    QCheckBox* CheckBox28 = nullptr;
    platform::TRadioGroup* RadioGroup3 = nullptr;
    platform::TDirectoryEdit* AttractImageFolder = nullptr;

    QCheckBox* CheckBox20 = nullptr; // "Enable sound"
    platform::TCheckGroupBox* CheckGroupBox7 = nullptr;
    platform::TDirectoryEdit* BackgroundMusicDirectoryEdit = nullptr;
    QLineEdit* Mp3InfoLabelMaskEdit = nullptr;
    QComboBox* SampleRateComboBox = nullptr;
    QSlider *WavVolumeTrackBar = nullptr, *Mp3VolumeTrackBar = nullptr;
    QLabel *Label23 = nullptr, *Label24 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr; // sound test start, stop
    platform::TRadioGroup* RadioGroup1 = nullptr;
    QCheckBox* CheckBox24 = nullptr;
    QPushButton* BitBtn4 = nullptr; // "Delete current Music.m3u file"

    QCheckBox* CheckBox11 = nullptr; // "Enable transitions"
    platform::TCheckGroupBox* CheckGroupBox3 = nullptr;
    platform::PicShow *PicShow1 = nullptr, *PicShow2 = nullptr;
    QComboBox *cbLeftStyle = nullptr, *cbRightStyle = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr; // "Test"
    platform::TSpinEdit* TransitionSpeedSpinEdit = nullptr;
    QCheckBox* CheckBox12 = nullptr; // "Use random"
    platform::TCheckGroupBox* CheckGroupBox4 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;

    QCheckBox* CheckBox8 = nullptr;
    platform::TCheckGroupBox* CheckGroupBox1 = nullptr;
    platform::TSpinEdit* PoweroffDelaySpinEdit = nullptr;
    QCheckBox* CheckBox10 = nullptr;
    platform::TCheckGroupBox* CheckGroupBox2 = nullptr;
    platform::TDigitEdit* PincodeMaskEdit = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    platform::TCheckGroupBox* CheckGroupBox11 = nullptr;
    platform::TFilenameEdit* PoweroffProgramNameEdit = nullptr;
    QLineEdit* PoweroffParametersEdit = nullptr;
    QCheckBox *CheckBox17 = nullptr, *CheckBox21 = nullptr;

    void BuildGeneralPage();
    void BuildSoundPage();
    void BuildTransitionsPage();
    void BuildPoweroffPage();
    // Every [Options] key into its control (start-up step 8, without the skin's preview).
    void ReadOptions(const SettingsFile::Options& options);
    // Every [Options] key from its control.
    SettingsFile::Options OptionsFromControls() const;
    void TransitionSpeedSpinEditChange();
    // "Save settings": [Options], the skin's limits and counts, folders and config pictures for new
    // configs, the configs list; an error is shown and ends the save, the button and the cursor
    // come back in every case.
    void BitBtn1Click();
    // The save's steps; throws on the first refused write.
    void SaveSettings();

    // --- Page "Keyboard" (confKeys.cpp) ---
    std::vector<TKeyEdit*> KeyEdits; // Edit1 .. Edit13 at index 0 .. 12
    QCheckBox* CheckBox19 = nullptr; // "Enable keyboard navigation"
    platform::TCheckGroupBox* CheckGroupBox13 = nullptr;
    platform::TPanel* Panel7 = nullptr; // frame colour swatch
    platform::TSpinEdit* SpinEdit2 = nullptr;
    HPanel::THPanel* HPanel1 = nullptr;
    platform::TImage* Image2 = nullptr;

    void BuildKeyboardPage();
    TKeyEdit* Edit(int number) const { return KeyEdits.at(number - 1); }
    // Start-up step 10: each key edit shows the name of the code in its Tag.
    void ShowKeyNames();
    void SetFrameColor(int bgr);
    void SpinEdit2Change();
    void Panel7Click();
    // A key released in a key edit: its name and code, or an empty edit for a key without a name.
    void Edit1KeyUp(TKeyEdit* sender, int code);

    // --- Page "Mouse functions" (confMouse.cpp) ---
    platform::TPanel* ScreenPanel = nullptr;
    platform::TPanel *KillPanel = nullptr, *StartPanel = nullptr, *PrePanel = nullptr;
    QComboBox *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr;
    platform::TSpinEdit* KillDelaySpinEdit = nullptr;
    platform::TFilenameEdit* ClickProgramEdit = nullptr;
    QLineEdit* ClickParametersEdit = nullptr;
    platform::TSpinEdit *NumClicksSpinEdit = nullptr, *DelaySpinEdit = nullptr, *ActivateDelaySpinEdit = nullptr;
    platform::TSpinEdit *XSpinEdit = nullptr, *YSpinEdit = nullptr;
    QPushButton* GetCurrentResButton = nullptr;
    QCheckBox* PreProgramCheckBox = nullptr;
    platform::TCheckGroupBox* CheckGroupBox6 = nullptr;
    platform::TFilenameEdit* PreProgramEdit = nullptr;
    QLineEdit* PreParametersEdit = nullptr;

    void BuildMousePage();
    // A press released on a click area: the area is put back inside the small screen and selected
    // for dragging and resizing.
    void KillPanelClick(platform::TPanel* area);
    // Places an area at the given bounds held inside the small screen as its click holds it (the
    // stored values are read through this too).
    void PlaceArea(platform::TPanel* area, int left, int top, int width, int height);
    void ScreenPanelClick();
    // The three areas onto the preview window, scaled to the preview size.
    void SetSize();
    void GetCurrentResButtonClick();

    // --- Page "Skin / Display" (confSkin.cpp) ---
    // SkinsComboBox's text is also set from code (start-up), which must run no change handler:
    // user changes arrive as QComboBox::textActivated and QLineEdit::textEdited.
    QComboBox* SkinsComboBox = nullptr;
    platform::TImage* PreviewImage = nullptr;
    platform::TSpinEdit *MaxImagesSpinEdit = nullptr, *MaxConfigsSpinEdit = nullptr;
    platform::TSpinEdit* ClickAnimationDelaySpinEdit = nullptr;
    QCheckBox *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox15 = nullptr, *CheckBox1 = nullptr,
              *CheckBox2 = nullptr, *CheckBox16 = nullptr, *CheckBox14 = nullptr, *CheckBox3 = nullptr,
              *CheckBox18 = nullptr, *CheckBox22 = nullptr, *CheckBox9 = nullptr;

    void BuildSkinPage();
    // The first file in folder matching mask into image, enabled; on any failure emptied and disabled.
    void LoadImage(platform::TImage& image, const QString& folder, const QString& mask);
    // The chosen skin's "Preview.*" into PreviewImage; empty and disabled for a text that names no
    // skin (SkinFile::IsSkinName), a missing picture or one that cannot be read.
    void LoadSkinPreview();
    // The chosen skin's two limits into the "Max number of" spin edits (12 and 10 without skin.ini).
    void ReadSkinLimits();
    // A skin chosen from the list or typed: its preview and its limits.
    void SkinsComboBoxChange();
    void PreviewImageClick();

    // --- Page "About" (confAbout.cpp) ---
    QWidget* Panel2 = nullptr;
    platform::TImage* Image1 = nullptr; // the donation picture

    void BuildAboutPage();
    void Image1Click();
    void Image1MouseEnter();
    void Image1MouseLeave();
    // The mail link: a new message to the feedback address.
    void MailLinkClick();

    // --- Test run and media tests (confTests.cpp) ---
    // Binds the test buttons and the style lists to their handlers.
    void ConnectTests();
    // Runs the selected game as the editor shows it, saved or not, beside the screenshot program
    // when screenshots are enabled; the button is disabled until the run has ended.
    void BitBtn3Click();
    // Asks the screenshot program's window to close.
    void CloseScreenShotWindow();
    // A new effect stream (looping when asked) at the effect volume; an error box when the file
    // cannot be played.
    void PlayWave(const QString& fileName, bool loop);
    // A new looping music stream at the music volume; an error box when the file cannot be played.
    void PlayMP3(const QString& fileName);
    // Sound test start: the first song of "Music.m3u" with the shown skin's looping ConfigChange.wav.
    void SpeedButton1Click();
    // Sound test stop.
    void SpeedButton2Click();
    void WavVolumeTrackBarChange();
    void Mp3VolumeTrackBarChange();
    // The transition tests: each shows the other test picture through the view's style.
    void BitBtn5Click();
    void BitBtn6Click();
    // A style chosen from a list: that view's style, and its test at once.
    void cbLeftStyleChange();
    void cbRightStyleChange();
    // "Delete current Music.m3u file": the playlist goes to the trash after the user agrees.
    void BitBtn4Click();

signals:
    // The window was closed: the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    // The twelve hot keys "F1" .. "F12".
    static QStringList HotKeyItems();
    void FillConfigLists(int count);
    void LoadListFile(const QString& name, QStringList& target);
    // After games were added: the games list read again, entry (when given) selected, loaded and
    // scrolled to the top.
    void ShowAddedGame(const QString& entry);
    // Program and parameters of a dropped batch file or shell script; false without a program line.
    bool ReadScript(const QString& file);
    // The Image of a scanned game whose file is entry: NewGameImage, or its copy in "snapshots".
    QString ScannedImage(const QString& entry) const;
    // Shows the other test picture in the view through its transition; a picture that cannot be
    // loaded leaves the flag as it was.
    void RunTransitionTest(platform::PicShow& view, bool& showsImage1);

    // Changes one key in every game of the shown config after a Yes to question; control is
    // disabled meanwhile. A refused write ends the run with its error.
    void ChangeAllGames(const QString& question, QWidget* control, const std::function<void(const QString&)>& write);
    // The editor emptied: no game is shown, so leaving a field writes nothing.
    void ClearEditor();
    void ConnectGamesPage();
    // The open dialog with filter, for the shown game's media; empty when cancelled or with no game.
    QString ChooseMediaFile(const char* filter);

    config::Services services_;
    QString editorGameFile_;  // the game file the editor shows
    int shownConfigRow_ = -1; // the config whose games the games list shows
    bool reportingSaveError_ = false;
    QColor colorDialogColor_ = Qt::black; // the colour dialog starts on the colour last chosen
    bool closed_ = false;
    bool scanning_ = false; // a folder scan runs: drops wait for its end
    bool testRunBusy_ = false;
};

} // namespace conf
