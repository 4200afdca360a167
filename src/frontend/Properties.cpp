// The skin editor window: its controls, its creation in skin mode, the refresh of its fields from
// the main window, and its close, which ends the front end in skin mode.
#include "Properties.h"

#include "touch.h"

#include "platform/Application.h"
#include "platform/CheckGroupBox.h"
#include "platform/Label.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "shared/SettingsFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

namespace Properties {
namespace {

// Creates a spin field owned by parent under the given object name. The range is set before the
// value, so the starting value is given against the bounds it must fall in, not against the
// field's defaults.
platform::TSpinEdit* NewSpinEdit(QWidget* parent, const char* name, int minValue, int maxValue, int value)
{
    auto* field = new platform::TSpinEdit(parent);
    field->setObjectName(name);
    field->SetRange(minValue, maxValue);
    field->SetValue(value);
    return field;
}

// A push button owned by parent. The object name repeats the member it is stored in.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Each of the four font panels is a fixed 112 by 20 box with no outer bevel. Its tooltip describes
// the right press that Panel1MouseDown answers by taking Panel5's colour.
TFontPanel* NewFontPanel(QWidget* parent, const char* name)
{
    auto* panel = new TFontPanel(parent);
    panel->setObjectName(name);
    panel->SetBevelOuter(platform::TBevelCut::bvNone);
    panel->setFixedSize(112, 20);
    panel->setToolTip(QStringLiteral("Right-click to use custom color"));
    return panel;
}

platform::TRadioGroup* NewAlignmentGroup(QWidget* parent, const char* name)
{
    // The group starts with no caption and no items. SetItems then gives it three untitled
    // buttons, whose indices follow AlignmentIndex's order: 0 left, 1 centre, 2 right.
    auto* group = new platform::TRadioGroup(QString(), {}, parent);
    group->setObjectName(name);
    group->SetItems({ QString(), QString(), QString() }, 3);
    // Three buttons in a row beside a font: no frame, no room for a title.
    group->setFlat(true);
    group->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
    group->layout()->setContentsMargins(0, 0, 0, 0);
    group->setToolTip(QStringLiteral("Align Left/Center/Right"));
    return group;
}

// The editor is a narrow tool window beside the layout: its groups keep their margins small.
QGroupBox* NewGroup(const QString& caption, QLayout* layout)
{
    // The group takes ownership of layout. It has no parent of its own until BuildWindow adds it
    // to the window's column.
    auto* group = new QGroupBox(caption);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    group->setLayout(layout);
    return group;
}

// The radio index of a label's alignment: 0 left, 1 centre, 2 right.
int AlignmentIndex(const platform::TLabel* label)
{
    // A missing label counts as centre. RefreshEditorFields passes null when a label table has no
    // entry 1.
    if (!label)
        return 1;
    switch (label->Alignment()) {
    case platform::taLeftJustify:
        return 0;
    case platform::taRightJustify:
        return 2;
    default:
        return 1;
    }
}

} // namespace

// The signal goes out before the base panel handles the press. Panel1MouseDown therefore sees
// every button, the right one included, ahead of any click handling.
void TFontPanel::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->button());
    TPanel::mousePressEvent(event);
}

// A tool window of the main window's: window managers keep it above the main window, which
// covers the screen.
TForm2::TForm2(touch::TForm1& main)
    : QWidget(&main,
          Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
              | Qt::WindowCloseButtonHint)
    , main_(main)
{
    setObjectName("Form2");
    setWindowTitle("Skin Properties");
    // The controls must exist before FormCreate, which fills the two combo boxes and reads the
    // count fields.
    BuildWindow();
    // This is only a first position. showEvent moves the frame to the screen's corner once the
    // window is shown.
    move(0, 0);
    // As the designed forms do: an error escaping the creation (a skin picture that cannot be
    // shown) is shown in the default error dialog and the window is still made.
    try {
        FormCreate();
    } catch (const std::exception& e) {
        ShowError(platform::ExceptionMessage(e));
    }
}

// Every widget member is assigned here, each owned by this window through its Qt parent. No
// handler may run before this returns.
void TForm2::BuildWindow()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    // The box is editable, but NoInsert keeps typed text out of the list. FormCreate's textEdited
    // handler reads such text as "Common".
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setMaxVisibleItems(11);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(ComboBox2);
    column->addWidget(NewGroup(QStringLiteral("Skin page"), pageRow));

    // Both counts start at 1 to 99. RefreshEditorFields later lowers each maximum to the main
    // window's limits.
    NumberOfImagesSpinEdit = NewSpinEdit(this, "NumberOfImagesSpinEdit", 1, 99, 1);
    NumberOfConfigsSpinEdit = NewSpinEdit(this, "NumberOfConfigsSpinEdit", 1, 99, 1);
    Button1 = NewButton(this, "Button1", QStringLiteral("Update"));
    auto* initial = new QGridLayout;
    initial->addWidget(new QLabel(QStringLiteral("Number of images:")), 0, 0);
    initial->addWidget(NumberOfImagesSpinEdit, 0, 1);
    initial->addWidget(new QLabel(QStringLiteral("Number of config tabs/buttons:")), 1, 0);
    initial->addWidget(NumberOfConfigsSpinEdit, 1, 1);
    // Update spans both count rows in column 2.
    initial->addWidget(Button1, 0, 2, 2, 1);
    column->addWidget(NewGroup(QStringLiteral("Initial settings"), initial));

    Panel1 = NewFontPanel(this, "Panel1");
    Panel2 = NewFontPanel(this, "Panel2");
    Panel3 = NewFontPanel(this, "Panel3");
    Panel4 = NewFontPanel(this, "Panel4");
    JvRadioGroupGames = NewAlignmentGroup(this, "JvRadioGroupGames");
    JvRadioGroupConfigs = NewAlignmentGroup(this, "JvRadioGroupConfigs");
    JvRadioGroupPage = NewAlignmentGroup(this, "JvRadioGroupPage");
    JvRadioGroupMp3 = NewAlignmentGroup(this, "JvRadioGroupMp3");
    // This is the custom colour swatch. It starts black, and a right press on any font panel
    // copies its colour.
    Panel5 = new platform::TPanel(this);
    Panel5->setObjectName("Panel5");
    Panel5->SetCaption(QStringLiteral("Cust"));
    Panel5->SetColor(platform::clBlack);
    Panel5->SetFontColor(platform::clWhite);
    Panel5->setFixedSize(40, 20);
    Panel5->setToolTip(QStringLiteral("Click to set custom color"));
    auto* fonts = new QGridLayout;
    // Each row holds a caption, a font panel and an alignment group. All four rows share the same
    // three handlers, which tell the rows apart by the pointer each lambda captures.
    const std::tuple<const char*, TFontPanel*, platform::TRadioGroup*> fontRows[] = {
        { "Games font:", Panel1, JvRadioGroupGames },
        { "Config font:", Panel2, JvRadioGroupConfigs },
        { "Page # font:", Panel3, JvRadioGroupPage },
        { "MP3 font:", Panel4, JvRadioGroupMp3 },
    };
    int row = 0;
    for (const auto& [caption, panel, group] : fontRows) {
        fonts->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
        fonts->addWidget(panel, row, 1);
        fonts->addWidget(group, row, 2);
        // The captured panel reaches Panel1Click as Sender. That is how one handler serves Panel1
        // to Panel4.
        connect(panel, &platform::TPanel::clicked, this, [this, p = panel] { Panel1Click(p); });
        connect(panel, &TFontPanel::MouseDown, this,
            [this, p = panel](Qt::MouseButton button) { Panel1MouseDown(p, button); });
        connect(group, &platform::TRadioGroup::Click, this, [this, g = group] { JvRadioGroupGamesClick(g); });
        ++row;
    }
    // The swatch sits below the four panels, in column 1 of row 4.
    fonts->addWidget(Panel5, row, 1, Qt::AlignLeft);
    connect(Panel5, &platform::TPanel::clicked, this, &TForm2::Panel5Click);
    column->addWidget(NewGroup(QStringLiteral("Fonts"), fonts));

    EnableFadeCheckBox = NewCheckBox(this, "EnableFadeCheckBox", QStringLiteral("Enable config-change animation"));
    CheckGroupBox1 = new platform::TCheckGroupBox(this);
    CheckGroupBox1->setObjectName("CheckGroupBox1");
    // The delay is given in milliseconds, from 100 to 4000, starting at 250 and stepping by 10.
    ConfigAnimationDelaySpinEdit = NewSpinEdit(CheckGroupBox1, "ConfigAnimationDelaySpinEdit", 100, 4000, 250);
    ConfigAnimationDelaySpinEdit->SetIncrement(10);
    ConfigAnimationKindComboBox = new QComboBox(CheckGroupBox1);
    ConfigAnimationKindComboBox->setObjectName("ConfigAnimationKindComboBox");
    auto* animation = new QGridLayout(CheckGroupBox1);
    // The layout keeps its own top margin and narrows the other three.
    animation->setContentsMargins(4, animation->contentsMargins().top(), 4, 2);
    animation->setSpacing(2);
    animation->addWidget(new QLabel(QStringLiteral("Delay (ms):")), 0, 0);
    animation->addWidget(ConfigAnimationDelaySpinEdit, 0, 1);
    animation->addWidget(new QLabel(QStringLiteral("Animation:")), 1, 0);
    animation->addWidget(ConfigAnimationKindComboBox, 1, 1);
    CheckGroupBox1->SetCheckComponent(EnableFadeCheckBox);
    column->addWidget(CheckGroupBox1);

    // The 1024 by 768 defaults hold only until RefreshEditorFields shows the layout's or the main
    // window's size.
    FormWidthSpinEdit = NewSpinEdit(this, "FormWidthSpinEdit", 100, 4000, 1024);
    FormHeightSpinEdit = NewSpinEdit(this, "FormHeightSpinEdit", 100, 4000, 768);
    BitBtn1 = NewButton(this, "BitBtn1", QStringLiteral("Resize"));
    ResizeImagesCheckBox = NewCheckBox(this, "ResizeImagesCheckBox", QStringLiteral("Create image resize batchfile"));
    auto* resolution = new QHBoxLayout;
    resolution->addWidget(new QLabel(QStringLiteral("Resolution:")));
    resolution->addWidget(FormWidthSpinEdit);
    resolution->addWidget(new QLabel(QStringLiteral("X")));
    resolution->addWidget(FormHeightSpinEdit);
    auto* resize = new QVBoxLayout;
    resize->addLayout(resolution);
    auto* resizeRow = new QHBoxLayout;
    resizeRow->addWidget(BitBtn1);
    resizeRow->addWidget(ResizeImagesCheckBox);
    resize->addLayout(resizeRow);
    column->addWidget(NewGroup(QStringLiteral("Skin resize"), resize));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Each position field accepts values from -4000 to 4000, so a control can be placed partly off
    // the layout.
    TopEdit = NewSpinEdit(this, "TopEdit", -4000, 4000, 0);
    LeftEdit = NewSpinEdit(this, "LeftEdit", -4000, 4000, 0);
    WidthEdit = NewSpinEdit(this, "WidthEdit", -4000, 4000, 0);
    HeightEdit = NewSpinEdit(this, "HeightEdit", -4000, 4000, 0);
    auto* component = new QGridLayout;
    component->addWidget(new QLabel(QStringLiteral("Selected component:")), 0, 0, 1, 2);
    component->addWidget(ComboBox1, 0, 2, 1, 2);
    const std::pair<const char*, platform::TSpinEdit*> positionRows[] = {
        { "Top: ", TopEdit }, { "Left: ", LeftEdit }, { "Width: ", WidthEdit }, { "Height: ", HeightEdit } };
    int tag = 1;
    for (const auto& [caption, field] : positionRows) {
        const int at = tag - 1;
        component->addWidget(new QLabel(QString::fromLatin1(caption)), 1 + at / 2, (at % 2) * 2);
        component->addWidget(field, 1 + at / 2, (at % 2) * 2 + 1);
        field->setProperty("Tag", tag++);
        // The captured field reaches TopEditChange as Sender, because the Changed signal carries
        // no widget.
        connect(field, &platform::TSpinEdit::Changed, this, [this, f = field] { TopEditChange(f); });
        // A click into the field's text is a click on the field.
        for (QLineEdit* text : field->findChildren<QLineEdit*>())
            text->installEventFilter(this);
    }
    column->addWidget(NewGroup(QStringLiteral("Component properties"), component));

    BitBtn2 = NewButton(this, "BitBtn2", QStringLiteral("Copy"));
    BitBtn3 = NewButton(this, "BitBtn3", QStringLiteral("Paste"));
    auto* copy = new QGridLayout;
    copy->addWidget(BitBtn2, 0, 0, 1, 3);
    copy->addWidget(BitBtn3, 0, 3, 1, 3);
    // Each row fills two members through their addresses: a value label and a tick box. boxCaption
    // also builds the label's name, for example "Copied" + "Top" + "Label".
    const std::tuple<const char*, QLabel**, QCheckBox**, const char*, const char*> copyRows[] = {
        { "Top:", &CopiedTopLabel, &TopCopyCheckBox, "TopCopyCheckBox", "Top" },
        { "Left:", &CopiedLeftLabel, &LeftCopyCheckBox, "LeftCopyCheckBox", "Left" },
        { "Width:", &CopiedWidthLabel, &WidthCopyCheckBox, "WidthCopyCheckBox", "Width" },
        { "Height:", &CopiedHeightLabel, &HeightCopyCheckBox, "HeightCopyCheckBox", "Height" },
    };
    int at = 0;
    for (const auto& [caption, value, box, boxName, boxCaption] : copyRows) {
        *value = new QLabel(this);
        (*value)->setObjectName(QStringLiteral("Copied%1Label").arg(QString::fromLatin1(boxCaption)));
        *box = NewCheckBox(this, boxName, QString::fromLatin1(boxCaption));
        const int line = 1 + at / 2, first = (at % 2) * 3;
        copy->addWidget(new QLabel(QString::fromLatin1(caption)), line, first);
        copy->addWidget(*value, line, first + 1);
        copy->addWidget(*box, line, first + 2);
        ++at;
    }
    column->addWidget(NewGroup(QStringLiteral("Copy/paste size/position information"), copy));

    BitBtn4 = NewButton(this, "BitBtn4", QStringLiteral("Horizontally"));
    BitBtn5 = NewButton(this, "BitBtn5", QStringLiteral("Vertically"));
    auto* centre = new QHBoxLayout;
    centre->addWidget(BitBtn4);
    centre->addWidget(BitBtn5);
    column->addWidget(NewGroup(QStringLiteral("Center"), centre));

    SaveBitBtn = NewButton(this, "SaveBitBtn", QStringLiteral("Save"));
    CloseBitBtn = NewButton(this, "CloseBitBtn", QStringLiteral("Close"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SaveBitBtn);
    bottom->addWidget(CloseBitBtn);
    column->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm2::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm2::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm2::BitBtn5Click);
    connect(SaveBitBtn, &QPushButton::clicked, this, &TForm2::SaveBitBtnClick);
    // Close goes through QWidget::close, so closeEvent and FormClose run just as they do for the
    // title bar's button.
    connect(CloseBitBtn, &QPushButton::clicked, this, &QWidget::close);
}

void TForm2::FormCreate()
{
    // Outside skin mode the lists stay empty and neither combo box handler is bound, so the window
    // only shows its controls.
    if (!main_.SkinMode)
        return;
    // EditedSkinPage must be set before Button1Click, which reads that page's skin.ini.
    EditedSkinPage = main_.SkinName;
    FillComponentList();
    // "Common" takes index 0, so config n's name lands at index n. ComboBox2Change reads that
    // index as the page number.
    ComboBox2->addItem(QStringLiteral("Common"));
    for (int n = 1; n <= main_.Limits.MaxNumberOfConfigs; ++n)
        ComboBox2->addItem(SettingsFile::ConfigName(n));
    ComboBox2->setCurrentIndex(0);
    for (const touch::ConfigAnimationKind& kind : touch::ConfigAnimationKinds)
        ConfigAnimationKindComboBox->addItem(QString::fromLatin1(kind.Name));
    // Bound once filled: filling is no choice of the user's.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm2::ComboBox2Change);
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        // Typed text names no page of the list: it means "Common". The text stays as typed.
        {
            // The blocker stops the index change from calling ComboBox2Change. The call below then
            // runs once, with index -1, which is "Common".
            const QSignalBlocker quiet(ComboBox2);
            ComboBox2->setCurrentIndex(-1);
            ComboBox2->setEditText(typed);
        }
        ComboBox2Change();
    });
    // activated fires only on a user's choice, not when FillComponentList refills the list.
    connect(ComboBox1, &QComboBox::activated, this, &TForm2::ComboBox1Change);
    // The counts must hold the main window's values before Button1Click shows the slots and config
    // buttons.
    RefreshEditorFields();
    Button1Click();
}

// The list holds the names FindControl resolves, in this order. For example, 2 images and 1 config
// give GameImage1, GameImage2, the six button pictures, ConfigImage1, GameLabel1, GameLabel2,
// ConfigLabel1, PageLabel and Mp3InfoLabel, 14 names in all.
void TForm2::FillComponentList()
{
    const int images = NumberOfImagesSpinEdit->Value();
    const int configs = NumberOfConfigsSpinEdit->Value();
    QStringList names;
    for (int n = 1; n <= images; ++n)
        names << QStringLiteral("GameImage%1").arg(n);
    names << QStringLiteral("BackwardImage") << QStringLiteral("ForwardImage") << QStringLiteral("PowerOffImage")
          << QStringLiteral("PageImage") << QStringLiteral("NextMp3Image") << QStringLiteral("ConfigBackwardImage");
    for (int n = 1; n <= configs; ++n)
        names << QStringLiteral("ConfigImage%1").arg(n);
    for (int n = 1; n <= images; ++n)
        names << QStringLiteral("GameLabel%1").arg(n);
    for (int n = 1; n <= configs; ++n)
        names << QStringLiteral("ConfigLabel%1").arg(n);
    names << QStringLiteral("PageLabel") << QStringLiteral("Mp3InfoLabel");
    // The text names the control the position fields edit: refilling the list keeps it.
    const QString text = ComboBox1->currentText();
    // No signal of the box fires while it is cleared and refilled, so no handler reacts to the
    // empty list.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(names);
    ComboBox1->setEditText(text);
}

void TForm2::RefreshEditorFields()
{
    const std::pair<TFontPanel*, platform::TPanel*> fonts[] = {
        { Panel1, main_.FontPanel1 }, { Panel2, main_.FontPanel2 }, { Panel3, main_.FontPanel3 },
        { Panel4, main_.FontPanel4 } };
    for (const auto& [panel, source] : fonts) {
        // Each editor panel copies its main-window panel's font and colour and shows the font's
        // family as its caption. SetFontColor then picks the background.
        panel->setFont(source->font());
        panel->SetFontColor(source->FontColor());
        panel->SetCaption(source->font().family());
        SetFontColor(*panel);
    }

    // The window's client size is the layout's, unless the screen is smaller and holds it.
    FormWidthSpinEdit->SetValue(main_.SkinWidth > 0 ? main_.SkinWidth : main_.width());
    FormHeightSpinEdit->SetValue(main_.SkinHeight > 0 ? main_.SkinHeight : main_.height());

    // Each range keeps its minimum and takes the main window's limit as its maximum before the
    // value is set. A count above the old maximum of 99 is therefore not clipped.
    NumberOfConfigsSpinEdit->SetRange(NumberOfConfigsSpinEdit->MinValue(), main_.Limits.MaxNumberOfConfigs);
    NumberOfImagesSpinEdit->SetRange(NumberOfImagesSpinEdit->MinValue(), main_.Limits.MaxNumberOfImages);
    NumberOfImagesSpinEdit->SetValue(main_.NumberOfImages);
    NumberOfConfigsSpinEdit->SetValue(main_.NumberOfConfigs);

    // Each refresh, a page change included, resets the swatch to black.
    Panel5->SetColor(platform::clBlack);

    // A stored alignment that is none of the three shows what the labels have kept.
    const auto index = [](int stored, const platform::TLabel* label) {
        // For example, a stored value of 3 with game label 1 right-justified selects index 2.
        return stored >= 0 && stored <= 2 ? stored : AlignmentIndex(label);
    };
    // Entry 0 of each table is unused, so a table of size 0 or 1 has no first label and yields
    // null, which shows as centre.
    const auto first = [](const auto& table) { return table.size() > 1 ? table[1] : nullptr; };
    JvRadioGroupGames->SetItemIndex(index(main_.GameLabelsAlignment, first(main_.GameLabel)));
    JvRadioGroupConfigs->SetItemIndex(index(main_.ConfigLabelsAlignment, first(main_.ConfigLabel)));
    JvRadioGroupPage->SetItemIndex(index(main_.PageLabelAlignment, main_.PageLabel));
    JvRadioGroupMp3->SetItemIndex(index(main_.Mp3InfoLabelAlignment, main_.Mp3InfoLabel));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the line edits inside the four position fields. A release over
    // one of them reports its parent field to TopEditClick. The event is never consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (platform::TSpinEdit* field : { TopEdit, LeftEdit, WidthEdit, HeightEdit }) {
            if (watched->parent() == field)
                TopEditClick(field);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window goes to the corner only on its first show. Later shows keep wherever the user
    // moved it.
    if (placed_)
        return;
    placed_ = true;
    PlaceAtCorner(10);
}

void TForm2::PlaceAtCorner(int tries)
{
    // A window manager frames the window after it is shown and may place a window of a window as
    // it likes; once the frame is known, the frame goes to the screen's top-left corner. Without
    // a window manager there is no frame.
    const QWindow* handle = windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    // The window asks up to 10 more times, 50 ms apart. If no frame is known by then, the margins
    // stay zero and the window goes to (0, 0).
    if (frame.isNull() && tries > 0) {
        QTimer::singleShot(50, this, [this, tries] { PlaceAtCorner(tries - 1); });
        return;
    }
    // setGeometry places the client area, so offsetting it by the frame margins puts the frame's
    // outer corner at the screen's origin. For example, margins of left 1 and top 24 give a client
    // area at (1, 24).
    setGeometry(frame.left(), frame.top(), width(), height());
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // The base handler runs first, then FormClose decides whether the front end quits.
    QWidget::closeEvent(event);
    FormClose();
}

void TForm2::FormClose()
{
    // Closing the editor ends the front end, unsaved; outside skin mode it only hides.
    if (main_.SkinMode && !closing_) {
        // The flag is set before the quit, so a second close asks for no second quit.
        closing_ = true;
        main_.QuitFrontEnd();
    }
}

} // namespace Properties
