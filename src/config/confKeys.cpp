// Page "Keyboard": the power and navigation key edits with their key capture, the key-name
// routines, and the selection frame's colour and thickness with the framed preview.
#include "conf.h"

#include "confKeys.h"
#include "confWidgets.h"

#include "platform/Colors.h"
#include "platform/FileDialogs.h"
#include "platform/Image.h"
#include "platform/KeyNames.h"
#include "platform/VirtualKeys.h"
#include "shared/HPanel.h"
#include "shared/HowUtilsConfig.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace conf {

using namespace widgets;

// Turns keys pressed in thirteen capture edits into stored codes and shown names, and drives a
// framed preview from a colour swatch and a thickness spin. A TKeyEdit swallows typing and emits
// the platform virtual-key code once the key pressed in it is released. Edit1KeyUp names that code
// through GetKeyName, using the flag from IsExtendedKey, keeps the code in the edit's Tag and
// moves focus on. ShowKeyNames rebuilds every text from the Tags alone. The colour chosen through
// Panel7 and the SpinEdit2 value both go to HPanel1's bevel, which frames Image2.
bool IsExtendedKey(int code)
{
    // Only the low byte is compared, so higher bits never matter: 0x125 and 0x25 both reduce to 37
    // and are both extended.
    switch (code & 0xFF) {
    case 3: case 19: case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40:
    case 44: case 45: case 46: case 91: case 92: case 93: case 110: case 111: case 144:
        return true;
    default:
        return false;
    }
}

QString GetKeyName(int code, bool extended)
{
    const int scan = platform::ScanCodeOf(code);
    if (scan == 0)
        return QString();
    // The scan code sits from bit 16 up and the extended flag at bit 24, so scan 0x1C with the
    // flag gives 0x1C0000 | 0x1000000 = 0x11C0000.
    return platform::KeyNameText((scan << 16) | (extended ? 1 << 24 : 0));
}

QString KeyCodeToName(int code) { return GetKeyName(code, IsExtendedKey(code)); }

TKeyEdit::TKeyEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool TKeyEdit::event(QEvent* e)
{
    // Every key belongs to the capture, none to the edit's own shortcuts (Ctrl+V, Ctrl+Z ...).
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Tab and Backtab still go to the base handling, so the focus can leave the edit by
        // keyboard.
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TKeyEdit::keyPressEvent(QKeyEvent* event)
{
    // Typing never changes the text.
    if (!event->isAutoRepeat())
        pressed_ = event->key();
    // Not passing the press on to QLineEdit is what keeps the text as it is, and an auto-repeat
    // never overwrites the key already recorded.
    event->accept();
}

void TKeyEdit::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // Only the release of the key recorded by keyPressEvent counts, and clearing that record means
    // a second release of the same key reports nothing.
    if (event->isAutoRepeat() || pressed_ == 0 || pressed_ != event->key())
        return;
    pressed_ = 0;
    emit KeyUp(platform::VirtualKeyOf(*event));
}

void TKeyEdit::focusInEvent(QFocusEvent* event)
{
    pressed_ = 0;
    QLineEdit::focusInEvent(event);
}

void TKeyEdit::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void TForm1::BuildKeyboardPage()
{
    // names and captions are parallel: index i names KeyEdits[i] and labels its row, so both lists
    // must keep thirteen entries in the same order.
    const char* const names[] = { "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9",
        "Edit10", "Edit11", "Edit12", "Edit13" };
    const char* const captions[] = { "Quit:", "Shutdown:", "Reboot:", "Standby:", "Hibernate:", "Game forward:",
        "Game backward:", "Game start:", "Page forward:", "Page backward:", "Config forward:", "Config backward:",
        "Next song:" };
    for (const char* name : names) {
        auto* edit = Named(new TKeyEdit, name, "Press the key to use");
        connect(edit, &TKeyEdit::KeyUp, this, [this, edit](int code) { Edit1KeyUp(edit, code); });
        KeyEdits.push_back(edit);
    }

    QGroupBox* powerGroup = nullptr;
    auto* power = FormGroup(powerGroup, "Poweroff keys");
    // Entries 0 to 4 are the power keys, and 5 to 12 go to the navigation group below.
    for (int i = 0; i < 5; ++i)
        power->addRow(captions[i], KeyEdits[i]);

    CheckBox19 = Check("CheckBox19", "Enable keyboard navigation");
    auto* navigation = CheckGroup(CheckGroupBox13, "CheckGroupBox13", CheckBox19);
    for (int i = 5; i < 13; ++i)
        navigation->addRow(captions[i], KeyEdits[i]);

    QGroupBox* frameGroup = nullptr;
    auto* frame = FormGroup(frameGroup, "Selection frame");
    Panel7 = Named(new platform::TPanel, "Panel7", "Click to choose the frame colour");
    Panel7->SetBevelOuter(platform::TBevelCut::bvLowered);
    Panel7->setFixedSize(48, 20);
    Panel7->setCursor(Qt::PointingHandCursor);
    connect(Panel7, &platform::TPanel::clicked, this, &TForm1::Panel7Click);
    SpinEdit2 = Spin("SpinEdit2", 1, 20);
    connect(SpinEdit2, &platform::TSpinEdit::Changed, this, &TForm1::SpinEdit2Change);
    frame->addRow("Frame color:", Panel7);
    frame->addRow("Frame thickness:", SpinEdit2);
    HPanel1 = Named(new HPanel::THPanel, "HPanel1");
    HPanel1->SetBevelWidth(3);
    // Light and shadow share one colour so the bevel reads as a plain frame, and SetFrameColor
    // keeps the two equal when the colour changes.
    HPanel1->SetLightColor(platform::clRed);
    HPanel1->SetShadowColor(platform::clRed);
    HPanel1->setFixedSize(120, 90);
    Image2 = Named(new platform::TImage(HPanel1), "Image2");
    Image2->SetStretch(true);
    Image2->setEnabled(false);
    HPanel1->AlignClient(Image2);
    frame->addRow(HPanel1);

    auto* left = new QVBoxLayout;
    left->addWidget(powerGroup);
    left->addWidget(frameGroup);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(TabSheet9);
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(CheckGroupBox13);
    right->addStretch(1);
    layout->addLayout(right, 1);
}

void TForm1::ShowKeyNames()
{
    // Texts come only from each edit's Tag, so the Tags must be set before this runs.
    for (TKeyEdit* edit : KeyEdits)
        edit->setText(HowUtils::TitleCase(KeyCodeToName(edit->Tag())));
}

void TForm1::Edit1KeyUp(TKeyEdit* sender, int code)
{
    const QString name = GetKeyName(code, IsExtendedKey(code));
    if (!name.isEmpty() && name != QLatin1String("<00>")) {
        sender->setText(HowUtils::TitleCase(name));
        // Moving the focus on lets the next field take the next key straight away.
        sender->SetTag(code);
        focusNextChild();
    } else {
        // A refused key clears the text but leaves Tag holding whatever code it held before.
        sender->clear();
    }
}

void TForm1::SetFrameColor(int bgr)
{
    Panel7->SetColor(bgr);
    HPanel1->SetLightColor(bgr);
    HPanel1->SetShadowColor(bgr);
}

void TForm1::Panel7Click()
{
    // The dialog opens on the last colour picked, and cancelling returns nothing and changes
    // nothing.
    const std::optional<QColor> chosen = services_.fileDialogs->Color(colorDialogColor_, this);
    if (!chosen)
        return;
    colorDialogColor_ = *chosen;
    SetFrameColor(platform::QColorToColor(*chosen));
}

void TForm1::SpinEdit2Change() { HPanel1->SetBevelWidth(SpinEdit2->Value()); }

} // namespace conf
