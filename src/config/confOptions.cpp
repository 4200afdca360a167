// The settings pages "General settings", "Sound", "Image transitions" and "Poweroff", and the
// reading of every [Options] key into its control and back.
#include "conf.h"

#include "confKeys.h"
#include "confWidgets.h"

#include "platform/Colors.h"
#include "platform/DigitEdit.h"
#include "platform/FileEdits.h"
#include "platform/Files.h"
#include "platform/Panel.h"
#include "platform/PicShow.h"
#include "platform/RadioGroup.h"
#include "platform/IniFile.h"
#include "shared/HPanel.h"
#include "shared/HowUtilsPaths.h"
#include "shared/SkinFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

// Builds the "General settings" page into TabSheet2 in two columns of equal stretch. Each
// CheckGroup call returns the form that the rows of that box go into.
void TForm1::BuildGeneralPage()
{
    ScreenShotCheckBox = Check("ScreenShotCheckBox", "Enable screenshots",
        "Let the front end start the screenshot program beside each game");
    auto* shots = CheckGroup(CheckGroupBox8, "CheckGroupBox8", ScreenShotCheckBox);
    SpinEdit1 = Spin("SpinEdit1", 10, 100, 5);
    ComboBox1 = Named(new QComboBox, "ComboBox1");
    ResizeCheckBox = Check("ResizeCheckBox", "Resize");
    WidthSpinEdit = Spin("WidthSpinEdit", 10, 3000);
    HeightSpinEdit = Spin("HeightSpinEdit", 10, 3000);
    FormatRadioGroup = Named(new platform::TRadioGroup("Format", { "JPG", "PNG" }), "FormatRadioGroup");
    shots->addRow("JPG Compression quality:", SpinEdit1);
    shots->addRow("Screenshot hotkey:", ComboBox1);
    auto* size = new QHBoxLayout;
    size->addWidget(WidthSpinEdit);
    size->addWidget(new QLabel("X"));
    size->addWidget(HeightSpinEdit);
    size->addStretch(1);
    // The Resize checkbox is the label of the row, and the width, "X" and height sit beside it.
    shots->addRow(ResizeCheckBox, size);
    shots->addRow(FormatRadioGroup);
    CheckBox25 = Check("CheckBox25", "Copy and rename screenshots to snapshots folder");
    // In a Qt button text, "&&" shows one ampersand, because a single "&" marks the shortcut
    // letter.
    CheckBox26 = Check("CheckBox26", "Resize screenshots when copied  (BMP, JPG && PNG)");

    CheckBox4 = Check("CheckBox4", "Unload images when launching game");
    auto* unload = CheckGroup(CheckGroupBox9, "CheckGroupBox9", CheckBox4);
    // The two radio buttons end up under the same group box, so Qt makes them exclusive.
    // ReadOptions relies on that to keep one of them checked.
    RadioButton3 = Named(new QRadioButton("All"), "RadioButton3");
    RadioButton4 = Named(new QRadioButton("Snapshots/Videos"), "RadioButton4");
    auto* unloadKinds = new QHBoxLayout;
    unloadKinds->addWidget(RadioButton3);
    unloadKinds->addWidget(RadioButton4);
    unloadKinds->addStretch(1);
    unload->addRow(unloadKinds);

    QGroupBox* launchGroup = nullptr;
    auto* launch = FormGroup(launchGroup, "Launch image display delay");
    LaunchImageDisplayDelaySpinEdit = Spin("LaunchImageDisplayDelaySpinEdit", 1, 10);
    launch->addRow("Delay:", LaunchImageDisplayDelaySpinEdit);

    CheckBox13 = Check("CheckBox13", "Screensaver check");
    auto* saver = CheckGroup(CheckGroupBox5, "CheckGroupBox5", CheckBox13);
    ScreenSaverCheckSpinEdit = Spin("ScreenSaverCheckSpinEdit", 1, 10);
    saver->addRow("Interval:", ScreenSaverCheckSpinEdit);

    CheckBox23 = Check("CheckBox23", "Log the launching of games to \"GameLaunchLog.txt\"");

    CheckBox27 = Check("CheckBox27", "Enable attract mode");
    auto* attract = CheckGroup(CheckGroupBox14, "CheckGroupBox14", CheckBox27);
    AttractIdleTimeSpinEdit = Spin("AttractIdleTimeSpinEdit", 5, 9999);
    AttractImageChangeSpinEdit = Spin("AttractImageChangeSpinEdit", 3, 9999);
    RadioGroup2 = Named(new platform::TRadioGroup("Display", { "All", "Only videos", "Only pictures" }), "RadioGroup2");
    CheckBox28 = Check("CheckBox28", "Stretch pictures");
    RadioGroup3 = Named(
        new platform::TRadioGroup("Display from", { "All configs", "Current config", "Specific folder" }), "RadioGroup3");
    // The folder is used when RadioGroup3 is on "Specific folder".
    AttractImageFolder = Named(new platform::TDirectoryEdit, "AttractImageFolder");
    AttractImageFolder->SetDialogs(services_.fileDialogs);
    attract->addRow("Idle time before launch (seconds):", AttractIdleTimeSpinEdit);
    attract->addRow("Time between image change (seconds):", AttractImageChangeSpinEdit);
    auto* attractKinds = new QHBoxLayout;
    attractKinds->addWidget(RadioGroup2);
    attractKinds->addWidget(RadioGroup3);
    attract->addRow(attractKinds);
    attract->addRow(CheckBox28);
    attract->addRow("Folder:", AttractImageFolder);

    auto* left = new QVBoxLayout;
    left->addWidget(CheckGroupBox8);
    left->addWidget(CheckBox25);
    left->addWidget(CheckBox26);
    left->addWidget(CheckGroupBox9);
    left->addWidget(launchGroup);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(CheckGroupBox5);
    right->addWidget(CheckBox23);
    right->addWidget(CheckGroupBox14);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(TabSheet2);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

// Builds the "Sound" page into TabSheet7. The two volume sliders are connected to their change
// handlers, which ReadOptions also calls directly.
void TForm1::BuildSoundPage()
{
    CheckBox20 = Check("CheckBox20", "Enable sound");
    auto* sound = CheckGroup(CheckGroupBox7, "CheckGroupBox7", CheckBox20);
    BackgroundMusicDirectoryEdit = Named(new platform::TDirectoryEdit, "BackgroundMusicDirectoryEdit",
        "The folder whose .mp3 files the front end plays");
    BackgroundMusicDirectoryEdit->SetDialogs(services_.fileDialogs);
    Mp3InfoLabelMaskEdit = Named(new QLineEdit, "Mp3InfoLabelMaskEdit");
    auto* maskNote = new QLabel(
        "Valid options :\nSong title  :  %TITL\nArtist        :  %ARTI\nAlbum       :  %ALBM\nYear         :  %YEAR");
    maskNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SampleRateComboBox = Named(new QComboBox, "SampleRateComboBox");
    // Editable, so any rate can be typed. The rate is stored as the combo box text, not as an
    // index.
    SampleRateComboBox->setEditable(true);
    auto* rate = new QHBoxLayout;
    rate->addWidget(SampleRateComboBox);
    rate->addWidget(new QLabel("Hz"));
    rate->addStretch(1);

    QGroupBox* volumes = nullptr;
    auto* volumeForm = FormGroup(volumes, "Volume settings");
    // Each volume slider runs from 0 to 100, starts at 100 and moves 10 per page step. The labels
    // below start at "(100)" to match.
    const auto volumeBar = [](const char* name) {
        auto* bar = Named(new QSlider(Qt::Horizontal), name);
        bar->setRange(0, 100);
        bar->setValue(100);
        bar->setPageStep(10);
        return bar;
    };
    WavVolumeTrackBar = volumeBar("WavVolumeTrackBar");
    Mp3VolumeTrackBar = volumeBar("Mp3VolumeTrackBar");
    Label23 = Named(new QLabel("(100)"), "Label23");
    Label24 = Named(new QLabel("(100)"), "Label24");
    SpeedButton1 = Named(new QToolButton, "SpeedButton1", "Play the first song of Music.m3u with the skin's sound");
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    SpeedButton2 = Named(new QToolButton, "SpeedButton2", "Stop the sound test");
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    const auto volumeRow = [](QSlider* bar, QLabel* label) {
        auto* row = new QHBoxLayout;
        row->addWidget(bar, 1);
        row->addWidget(label);
        return row;
    };
    volumeForm->addRow("SFX", volumeRow(WavVolumeTrackBar, Label23));
    volumeForm->addRow("Mp3", volumeRow(Mp3VolumeTrackBar, Label24));
    auto* test = new QHBoxLayout;
    test->addStretch(1);
    test->addWidget(SpeedButton1);
    test->addWidget(SpeedButton2);
    volumeForm->addRow(test);

    // The item index of this group is stored as PlayMode.
    RadioGroup1 = Named(new platform::TRadioGroup("Play mode", { "Sequential", "Random" }), "RadioGroup1");
    CheckBox24 = Check("CheckBox24", "Create and use Music.m3u");
    BitBtn4 = Named(new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), "Delete current Music.m3u file"),
        "BitBtn4");

    sound->addRow("Background music folder: ", BackgroundMusicDirectoryEdit);
    sound->addRow("Mp3 info label display mask:", Mp3InfoLabelMaskEdit);
    sound->addRow(QString(), maskNote);
    sound->addRow("Samplerate", rate);
    auto* lower = new QHBoxLayout;
    lower->addWidget(volumes, 2);
    auto* playlist = new QVBoxLayout;
    playlist->addWidget(RadioGroup1);
    playlist->addWidget(CheckBox24);
    playlist->addWidget(BitBtn4);
    playlist->addStretch(1);
    lower->addLayout(playlist, 1);
    sound->addRow(lower);

    auto* layout = new QVBoxLayout(TabSheet7);
    layout->addWidget(CheckGroupBox7);
    layout->addStretch(1);

    connect(WavVolumeTrackBar, &QSlider::valueChanged, this, &TForm1::WavVolumeTrackBarChange);
    connect(Mp3VolumeTrackBar, &QSlider::valueChanged, this, &TForm1::Mp3VolumeTrackBarChange);
}

// Builds the "Image transitions" page into TabSheet4, with a preview and a style box for each
// direction, a speed and the random options.
void TForm1::BuildTransitionsPage()
{
    CheckBox11 = Check("CheckBox11", "Enable transitions");
    auto* transitions = CheckGroup(CheckGroupBox3, "CheckGroupBox3", CheckBox11);
    // The pointers are taken by reference, so each call assigns the form's own members.
    const auto view = [this](platform::PicShow*& show, const char* name, QComboBox*& styles,
                          const char* stylesName, QPushButton*& test, const char* testName,
                          const QString& caption) {
        show = Named(new platform::PicShow, name);
        show->SetStretch(true);
        show->SetExactTiming(true);
        show->SetColor(platform::ColorToQColor(0xF0CAA6)); // sky blue while empty
        show->setMinimumSize(240, 180);
        styles = Named(new QComboBox, stylesName);
        test = Named(new QPushButton("Test"), testName);
        QGroupBox* group = nullptr;
        auto* form = FormGroup(group, caption);
        form->addRow(show);
        auto* row = new QHBoxLayout;
        row->addWidget(styles, 1);
        row->addWidget(test);
        form->addRow("Transition:", row);
        return group;
    };
    QGroupBox* backward = view(PicShow1, "PicShow1", cbLeftStyle, "cbLeftStyle", BitBtn5, "BitBtn5", "Going backward:");
    QGroupBox* forward = view(PicShow2, "PicShow2", cbRightStyle, "cbRightStyle", BitBtn6, "BitBtn6", "Going forward:");
    auto* views = new QHBoxLayout;
    views->addWidget(backward);
    views->addWidget(forward);
    transitions->addRow(views);
    TransitionSpeedSpinEdit = Spin("TransitionSpeedSpinEdit", 0, 0);
    // The speed is set before the Changed signal is connected below, so this first value does not
    // yet reach the previews.
    TransitionSpeedSpinEdit->SetValue(1);
    transitions->addRow("Speed:", TransitionSpeedSpinEdit);
    CheckBox12 = Check("CheckBox12", "Use random");
    auto* random = CheckGroup(CheckGroupBox4, "CheckGroupBox4", CheckBox12);
    RadioButton1 = Named(new QRadioButton("Each page"), "RadioButton1");
    RadioButton2 = Named(new QRadioButton("Each image"), "RadioButton2");
    auto* randomKinds = new QHBoxLayout;
    randomKinds->addWidget(RadioButton1);
    randomKinds->addWidget(RadioButton2);
    randomKinds->addStretch(1);
    random->addRow(randomKinds);
    transitions->addRow(CheckGroupBox4);

    auto* layout = new QVBoxLayout(TabSheet4);
    layout->addWidget(CheckGroupBox3);
    layout->addStretch(1);

    // Each speed change sets the same step on both previews.
    connect(TransitionSpeedSpinEdit, &platform::TSpinEdit::Changed, this, &TForm1::TransitionSpeedSpinEditChange);
}

// Builds the "Poweroff" page into TabSheet5, with the delay, PIN, program and screen options
// stacked in one column.
void TForm1::BuildPoweroffPage()
{
    CheckBox8 = Check("CheckBox8", "Use poweroff delay", "Hold the power-off button this long before it acts");
    auto* delay = CheckGroup(CheckGroupBox1, "CheckGroupBox1", CheckBox8);
    PoweroffDelaySpinEdit = Spin("PoweroffDelaySpinEdit", 1, 4000);
    delay->addRow("Delay:", PoweroffDelaySpinEdit);

    CheckBox10 = Check("CheckBox10", "Use poweroff pincode", "Ask for a PIN before powering off");
    auto* pin = CheckGroup(CheckGroupBox2, "CheckGroupBox2", CheckBox10);
    PincodeMaskEdit = Named(new platform::TDigitEdit, "PincodeMaskEdit", "At most 8 digits");
    // The edit takes digits only, up to 8. The PIN is kept as text, so leading zeros survive.
    PincodeMaskEdit->SetMaxDigits(8);
    // The PIN guards the power-off: not shown to whoever looks at the screen.
    PincodeMaskEdit->setEchoMode(QLineEdit::Password);
    pin->addRow("Pincode:", PincodeMaskEdit);

    CheckBox7 = Check("CheckBox7", "Run on poweroff", "Run a program when the front end powers off");
    auto* run = CheckGroup(CheckGroupBox11, "CheckGroupBox11", CheckBox7);
    PoweroffProgramNameEdit = Named(new platform::TFilenameEdit, "PoweroffProgramNameEdit");
    // Programs here have no extension: the dialog offers all files.
    PoweroffProgramNameEdit->SetFilter(QStringLiteral("All files (*.*)|*.*|Executeable files (*.exe)|*.exe"));
    PoweroffProgramNameEdit->SetDialogs(services_.fileDialogs);
    PoweroffParametersEdit = Named(new QLineEdit, "PoweroffParametersEdit");
    run->addRow("Program:", PoweroffProgramNameEdit);
    run->addRow("Parameters:", PoweroffParametersEdit);

    CheckBox17 = Check("CheckBox17", "Enable poweroff screen", "Show the shutdown menu at power-off");
    CheckBox21 = Check("CheckBox21", "Disable poweroff image");

    auto* layout = new QVBoxLayout(TabSheet5);
    layout->addWidget(CheckGroupBox1);
    layout->addWidget(CheckGroupBox2);
    layout->addWidget(CheckGroupBox11);
    layout->addWidget(CheckBox17);
    layout->addWidget(CheckBox21);
    layout->addStretch(1);
}

namespace {

// The field order matches the brace initialisation in OptionsFromControls, which fills height,
// width, left and top in that order.
struct Bounds {
    int height, width, left, top;
};

} // namespace

// Copies the read settings into the controls of every page. OptionsFromControls reads the same
// controls back, so a field added here needs its counterpart there.
void TForm1::ReadOptions(const SettingsFile::Options& o)
{
    // General settings
    ScreenShotCheckBox->setChecked(o.EnableScreenShots);
    SpinEdit1->SetValue(o.JPGCompressionQuality);
    ComboBox1->setCurrentIndex(o.Hotkey);
    ResizeCheckBox->setChecked(o.ResizeScreenShot);
    WidthSpinEdit->SetValue(o.ScreenShotWidth);
    HeightSpinEdit->SetValue(o.ScreenShotHeight);
    FormatRadioGroup->SetItemIndex(o.ScreenShotFileFormat);
    CheckBox25->setChecked(o.CopyScreenShots);
    CheckBox26->setChecked(o.ResizeWhenCopied);
    CheckBox4->setChecked(o.UnloadImages);
    // true checks "All". When the value is false or "All" stays unchecked, "Snapshots/Videos" is
    // checked instead, so one of the two is always on.
    RadioButton3->setChecked(o.UnloadImagesType);
    if (!RadioButton3->isChecked())
        RadioButton4->setChecked(true);
    LaunchImageDisplayDelaySpinEdit->SetValue(o.LaunchImageDisplayDelay);
    CheckBox13->setChecked(o.EnableScreensaverCheck);
    ScreenSaverCheckSpinEdit->SetValue(o.ScreenSaverCheck);
    CheckBox23->setChecked(o.LogGameLaunch);
    CheckBox27->setChecked(o.AttractModeEnable);
    AttractIdleTimeSpinEdit->SetValue(o.AttractIdleTime);
    AttractImageChangeSpinEdit->SetValue(o.AttractImageChangeInterval);
    RadioGroup2->SetItemIndex(o.AttractDisplayMode);
    CheckBox28->setChecked(o.AttractStrecthPictures);
    RadioGroup3->SetItemIndex(o.AttractGetImagesFrom);
    AttractImageFolder->setText(o.AttractImageFolder);

    // Sound
    CheckBox20->setChecked(o.EnableSound);
    BackgroundMusicDirectoryEdit->setText(o.BackgroundMusicFolder);
    Mp3InfoLabelMaskEdit->setText(o.Mp3InfoLabelMask);
    SampleRateComboBox->setCurrentText(o.SampleRate);
    // setValue emits valueChanged only when the position changes, so the handlers are called
    // directly below.
    WavVolumeTrackBar->setValue(o.WavVolume);
    Mp3VolumeTrackBar->setValue(o.Mp3Volume);
    WavVolumeTrackBarChange(); // also when the position stays, the label shows it
    Mp3VolumeTrackBarChange();
    RadioGroup1->SetItemIndex(o.PlayMode);
    CheckBox24->setChecked(o.CreateMusicM3U);

    // Mouse functions
    PlaceArea(KillPanel, o.KillLeft, o.KillTop, o.KillWidth, o.KillHeight);
    PlaceArea(StartPanel, o.StartLeft, o.StartTop, o.StartWidth, o.StartHeight);
    PlaceArea(PrePanel, o.PreLeft, o.PreTop, o.PreWidth, o.PreHeight);
    ComboBox2->setCurrentIndex(o.KillHotkey);
    KillDelaySpinEdit->SetValue(o.KillDelay);
    ClickProgramEdit->setText(o.StartProgram);
    ClickParametersEdit->setText(o.StartParameters);
    ComboBox3->setCurrentIndex(o.StartHotkey);
    NumClicksSpinEdit->SetValue(o.NumberOfClicks);
    DelaySpinEdit->SetValue(o.ResetClicksDelay);
    ActivateDelaySpinEdit->SetValue(o.ActivateDelay);
    XSpinEdit->SetValue(o.PreviewWidth);
    YSpinEdit->SetValue(o.PreviewHeight);
    PreProgramCheckBox->setChecked(o.EnablePreProgram);
    PreProgramEdit->setText(o.PreProgram);
    PreParametersEdit->setText(o.PreParameters);
    ComboBox4->setCurrentIndex(o.PreHotkey);

    // Image transitions
    CheckBox11->setChecked(o.EnableTransitions);
    PicShow1->SetStyle(o.BackwardTransition);
    PicShow2->SetStyle(o.ForwardTransition);
    TransitionSpeedSpinEdit->SetValue(o.TransitionSpeed);
    CheckBox12->setChecked(o.UseRandomTransition);
    // Either, or neither when both are clear.
    RadioButton1->setAutoExclusive(false);
    RadioButton2->setAutoExclusive(false);
    // With exclusivity off, both buttons can come on, or neither. When both values are true, "Each
    // image" wins below. Turning exclusivity back on leaves the state as set.
    RadioButton1->setChecked(o.RandomTransitionEachPage);
    RadioButton2->setChecked(o.RandomTransitionEachImage);
    if (RadioButton2->isChecked())
        RadioButton1->setChecked(false);
    RadioButton1->setAutoExclusive(true);
    RadioButton2->setAutoExclusive(true);

    // Skin / Display
    SkinsComboBox->setCurrentText(o.SelectedSkin);
    ClickAnimationDelaySpinEdit->SetValue(o.ClickAnimationDelay);
    CheckBox5->setChecked(o.HidePageIndicator);
    CheckBox6->setChecked(o.HideLabels);
    CheckBox15->setChecked(o.HideConfigLabels);
    CheckBox1->setChecked(o.HideMouse);
    CheckBox2->setChecked(o.HideTaskbar);
    CheckBox16->setChecked(o.HideDesktopIcons);
    CheckBox14->setChecked(o.AnimateWindow);
    CheckBox3->setChecked(o.AutoResize);
    CheckBox18->setChecked(o.HideMp3InfoLabel);
    CheckBox22->setChecked(o.HideNextMp3Image);
    CheckBox9->setChecked(o.HidePoweroffImage);

    // Poweroff
    CheckBox8->setChecked(o.UsePoweroffDelay);
    PoweroffDelaySpinEdit->SetValue(o.PoweroffDelay);
    CheckBox10->setChecked(o.UsePoweroffPincode);
    PincodeMaskEdit->setText(o.PoweroffPincode);
    CheckBox7->setChecked(o.RunProgramOnPoweroff);
    PoweroffProgramNameEdit->setText(o.PoweroffProgram);
    PoweroffParametersEdit->setText(o.PoweroffParameters);
    CheckBox17->setChecked(o.EnableShutdownScreen);
    CheckBox21->setChecked(o.DisablePoweroffImage);

    // Keyboard
    const int keys[] = { o.QuitKey, o.ShutdownKey, o.RebootKey, o.StandbyKey, o.HibernateKey, o.GameForwardKey,
        o.GameBackwardKey, o.GameStartKey, o.PageForwardKey, o.PageBackwardKey, o.ConfigForwardKey,
        o.ConfigBackwardKey, o.NextSongKey };
    // The 13 key codes go to KeyEdits in this order, which must match the pointer list in
    // OptionsFromControls. KeyEdits needs at least 13 edits, and the code of each key travels in
    // its Tag.
    for (int i = 0; i < int(std::size(keys)); ++i)
        KeyEdits.at(i)->SetTag(keys[i]);
    CheckBox19->setChecked(o.EnableKeyboardNavigation);
    // OptionsFromControls reads the frame colour back from Panel7.
    SetFrameColor(o.FrameColor);
    SpinEdit2->SetValue(o.FrameThickness);
}

// Builds a fresh Options from the current state of the controls without changing them. It is the
// reverse of ReadOptions.
SettingsFile::Options TForm1::OptionsFromControls() const
{
    SettingsFile::Options o;
    o.EnableScreenShots = ScreenShotCheckBox->isChecked();
    o.JPGCompressionQuality = SpinEdit1->Value();
    o.Hotkey = ComboBox1->currentIndex();
    o.ResizeScreenShot = ResizeCheckBox->isChecked();
    o.ScreenShotWidth = WidthSpinEdit->Value();
    o.ScreenShotHeight = HeightSpinEdit->Value();
    o.ScreenShotFileFormat = FormatRadioGroup->ItemIndex();
    o.CopyScreenShots = CheckBox25->isChecked();
    o.ResizeWhenCopied = CheckBox26->isChecked();
    o.UnloadImages = CheckBox4->isChecked();
    // true only when "All" is checked.
    o.UnloadImagesType = RadioButton3->isChecked();
    o.LaunchImageDisplayDelay = LaunchImageDisplayDelaySpinEdit->Value();
    o.EnableScreensaverCheck = CheckBox13->isChecked();
    o.ScreenSaverCheck = ScreenSaverCheckSpinEdit->Value();
    o.LogGameLaunch = CheckBox23->isChecked();
    o.AttractModeEnable = CheckBox27->isChecked();
    o.AttractIdleTime = AttractIdleTimeSpinEdit->Value();
    o.AttractImageChangeInterval = AttractImageChangeSpinEdit->Value();
    o.AttractDisplayMode = RadioGroup2->ItemIndex();
    o.AttractStrecthPictures = CheckBox28->isChecked();
    o.AttractGetImagesFrom = RadioGroup3->ItemIndex();
    o.AttractImageFolder = AttractImageFolder->text();

    o.EnableSound = CheckBox20->isChecked();
    o.BackgroundMusicFolder = BackgroundMusicDirectoryEdit->text();
    o.Mp3InfoLabelMask = Mp3InfoLabelMaskEdit->text();
    o.SampleRate = SampleRateComboBox->currentText();
    o.WavVolume = WavVolumeTrackBar->value();
    o.Mp3Volume = Mp3VolumeTrackBar->value();
    o.PlayMode = RadioGroup1->ItemIndex();
    o.CreateMusicM3U = CheckBox24->isChecked();

    const auto bounds = [](const platform::TPanel* panel) {
        const QRect r = panel->geometry();
        return Bounds { r.height(), r.width(), r.left(), r.top() };
    };
    // Geometry is in small-screen pixels, so the stored areas are too. ReadOptions clamps them
    // back into the same range.
    const Bounds kill = bounds(KillPanel), start = bounds(StartPanel), pre = bounds(PrePanel);
    // The comma operator chains the four assignments of each area into one statement.
    o.KillHeight = kill.height, o.KillWidth = kill.width, o.KillLeft = kill.left, o.KillTop = kill.top;
    o.StartHeight = start.height, o.StartWidth = start.width, o.StartLeft = start.left, o.StartTop = start.top;
    o.PreHeight = pre.height, o.PreWidth = pre.width, o.PreLeft = pre.left, o.PreTop = pre.top;
    o.KillHotkey = ComboBox2->currentIndex();
    o.KillDelay = KillDelaySpinEdit->Value();
    o.StartProgram = ClickProgramEdit->text();
    o.StartParameters = ClickParametersEdit->text();
    o.StartHotkey = ComboBox3->currentIndex();
    o.NumberOfClicks = NumClicksSpinEdit->Value();
    o.ResetClicksDelay = DelaySpinEdit->Value();
    o.ActivateDelay = ActivateDelaySpinEdit->Value();
    o.PreviewWidth = XSpinEdit->Value();
    o.PreviewHeight = YSpinEdit->Value();
    o.EnablePreProgram = PreProgramCheckBox->isChecked();
    o.PreProgram = PreProgramEdit->text();
    o.PreParameters = PreParametersEdit->text();
    o.PreHotkey = ComboBox4->currentIndex();

    o.EnableTransitions = CheckBox11->isChecked();
    o.BackwardTransition = PicShow1->Style();
    o.ForwardTransition = PicShow2->Style();
    o.TransitionSpeed = TransitionSpeedSpinEdit->Value();
    o.UseRandomTransition = CheckBox12->isChecked();
    // Both can be false when neither button is checked. ReadOptions then leaves both clear again.
    o.RandomTransitionEachPage = RadioButton1->isChecked();
    o.RandomTransitionEachImage = RadioButton2->isChecked();

    o.SelectedSkin = SkinsComboBox->currentText();
    o.ClickAnimationDelay = ClickAnimationDelaySpinEdit->Value();
    o.HidePageIndicator = CheckBox5->isChecked();
    o.HideLabels = CheckBox6->isChecked();
    o.HideConfigLabels = CheckBox15->isChecked();
    o.HideMouse = CheckBox1->isChecked();
    o.HideTaskbar = CheckBox2->isChecked();
    o.HideDesktopIcons = CheckBox16->isChecked();
    o.AnimateWindow = CheckBox14->isChecked();
    o.AutoResize = CheckBox3->isChecked();
    o.HideMp3InfoLabel = CheckBox18->isChecked();
    o.HideNextMp3Image = CheckBox22->isChecked();
    o.HidePoweroffImage = CheckBox9->isChecked();

    o.UsePoweroffDelay = CheckBox8->isChecked();
    o.PoweroffDelay = PoweroffDelaySpinEdit->Value();
    o.UsePoweroffPincode = CheckBox10->isChecked();
    o.PoweroffPincode = PincodeMaskEdit->text();
    o.RunProgramOnPoweroff = CheckBox7->isChecked();
    o.PoweroffProgram = PoweroffProgramNameEdit->text();
    o.PoweroffParameters = PoweroffParametersEdit->text();
    o.EnableShutdownScreen = CheckBox17->isChecked();
    o.DisablePoweroffImage = CheckBox21->isChecked();

    // The pointers into o let the loop write each key field. The order is the one ReadOptions
    // uses.
    int* const keys[] = { &o.QuitKey, &o.ShutdownKey, &o.RebootKey, &o.StandbyKey, &o.HibernateKey,
        &o.GameForwardKey, &o.GameBackwardKey, &o.GameStartKey, &o.PageForwardKey, &o.PageBackwardKey,
        &o.ConfigForwardKey, &o.ConfigBackwardKey, &o.NextSongKey };
    for (int i = 0; i < int(std::size(keys)); ++i)
        *keys[i] = KeyEdits.at(i)->Tag();
    o.EnableKeyboardNavigation = CheckBox19->isChecked();
    o.FrameColor = Panel7->Color();
    o.FrameThickness = SpinEdit2->Value();
    return o;
}

void TForm1::TransitionSpeedSpinEditChange()
{
    PicShow1->SetStep(TransitionSpeedSpinEdit->Value());
    PicShow2->SetStep(TransitionSpeedSpinEdit->Value());
}

namespace {

// Copies a config-button template to folder + number + the template's extension, never over a file
// that is there; a missing template copies nothing.
void CopyTemplate(const QString& templateFile, const QString& folder, int number)
{
    // An empty name is what FindTemplate returns when the folder has no template.
    if (templateFile.isEmpty())
        return;
    // For "1.png" the suffix is ".png", so number 7 copies to folder + "7.png". The folder must
    // end with a separator, which the callers add.
    const QString suffix = QFileInfo(templateFile).fileName().mid(1); // "1.png" -> ".png"
    // QFile::copy does not replace a file that exists, and its failure result is not checked.
    QFile::copy(templateFile, folder + QString::number(number) + suffix);
}

// The first file matching "1.*" in folder, or an empty text.
QString FindTemplate(const QString& folder)
{
    // A result equal to the folder passed through AddBackslash counts as no match and gives an
    // empty text.
    const QString match = HowUtils::FindFirstMatch(folder, QStringLiteral("1.*"));
    return match == HowUtils::AddBackslash(folder) ? QString() : match;
}

} // namespace

void TForm1::BitBtn1Click()
{
    // The Busy object stays alive until SaveSettings returns or throws. Errors thrown inside, such
    // as the missing-skin exception, go to Guarded.
    Busy busy(BitBtn1);
    Guarded([this] { SaveSettings(); });
}

// Writes the [Options] settings, then the skin's limits. When the config limit grows, it makes the
// folders and button images for the new configs. Any change of the limit refreshes the config
// lists.
void TForm1::SaveSettings()
{
    // The skin and both limits are read before anything is written.
    const QString skin = SkinsComboBox->currentText();
    const int imageLimit = MaxImagesSpinEdit->Value();
    const int configLimit = MaxConfigsSpinEdit->Value();

    // The options file is written before the skin name is checked, so it is saved even when the
    // skin check below throws.
    SettingsFile::Write(SettingsFile::FileName(ProgramFolder), OptionsFromControls());

    // A text that names no folder below "Skins" is never written to: it fails as a missing folder.
    if (!SkinFile::IsSkinName(skin)) {
        throw platform::EIniFileException(
            "Unable to write to " + ProgramFolder + QStringLiteral("Skins/") + skin + QStringLiteral("/skin.ini"));
    }
    SkinFile::SaveLimits(ProgramFolder, skin, imageLimit, configLimit);

    // Only a larger limit creates anything. For example, ConfigCount 3 and limit 5 make configs 4
    // and 5. A smaller limit leaves the extra folders in place.
    if (configLimit > ConfigCount) {
        const QString skinFolder = SkinFile::SkinFolder(ProgramFolder, skin) + u'/';
        const QString active = platform::Files::ResolvePath(skinFolder + QStringLiteral("ConfigImages/active")) + u'/';
        const QString inactive
            = platform::Files::ResolvePath(skinFolder + QStringLiteral("ConfigImages/inactive")) + u'/';
        const QString activeTemplate = FindTemplate(active);
        const QString inactiveTemplate = FindTemplate(inactive);
        const QString pages = platform::Files::ResolvePath(skinFolder + QStringLiteral("PageImages")) + u'/';
        for (int n = ConfigCount + 1; n <= configLimit; ++n) {
            // One folder level each: a missing parent is not made, and nothing is reported.
            const QString config = platform::Files::ResolvePath(SettingsFile::ConfigFolder(ProgramFolder, n));
            if (!QFileInfo(config).isDir())
                QDir().mkdir(config);
            const QString page = platform::Files::ResolvePath(pages + SettingsFile::ConfigName(n));
            if (!QFileInfo(page).isDir())
                QDir().mkdir(page);
            // Each new config gets copies of the "1" templates, such as "4.png" beside "1.png",
            // when those templates exist.
            CopyTemplate(activeTemplate, active, n);
            CopyTemplate(inactiveTemplate, inactive, n);
        }
    }

    // A smaller limit also lands here, so ConfigCount always follows the saved limit. The lists
    // are refilled, and the first row is selected before SelectConfig so that config is loaded.
    if (configLimit != ConfigCount) {
        ConfigCount = configLimit;
        FillConfigLists(ConfigCount);
        ListBox2->setCurrentRow(0);
        SelectConfig();
    }
}

} // namespace conf
