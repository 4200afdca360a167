// Message boxes on Qt.
#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

// The caption is empty, so Show uses the application name, with no icon and only OK.
void Dialogs::ShowMessage(const QString& text, QWidget* owner)
{
    Show({text, QString(), DialogIcon::None, DialogButtons::Ok, owner});
}

void Dialogs::ShowError(const QString& text, const QString& caption, QWidget* owner)
{
    Show({text, caption, DialogIcon::Error, DialogButtons::Ok, owner});
}

DialogResult Dialogs::AskYesNo(const QString& text, const QString& caption, QWidget* owner)
{
    return Show({text, caption, DialogIcon::Question, DialogButtons::YesNo, owner});
}

// Yes/No maps to No, OK alone to OK, and OK/Cancel and Yes/No/Cancel to Cancel.
DialogResult EscapeAnswer(DialogButtons buttons)
{
    if (buttons == DialogButtons::YesNo)
        return DialogResult::No;
    return buttons == DialogButtons::Ok ? DialogResult::Ok : DialogResult::Cancel;
}

// ending_ is set before the boxes close, so each Show returning from exec gives the escape answer
// and later calls return at once. The -1 matches no standard button. Entries whose box is already
// destroyed are null and skipped.
void QtDialogs::EndAll()
{
    ending_ = true;
    // Innermost first, so each nested loop returns to the one that opened it.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (*it)
            (*it)->done(-1);
}

DialogResult QtDialogs::Show(const DialogRequest& request)
{
    if (ending_)
        return EscapeAnswer(request.buttons);
    QMessageBox box(request.owner);
    box.setWindowTitle(request.caption.isEmpty() ? QApplication::applicationName() : request.caption);
    box.setText(request.text);
    switch (request.icon) {
    case DialogIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case DialogIcon::Information: box.setIcon(QMessageBox::Information); break;
    case DialogIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case DialogIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case DialogIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons buttons;
    switch (request.buttons) {
    case DialogButtons::Ok: buttons = QMessageBox::Ok; break;
    case DialogButtons::OkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case DialogButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case DialogButtons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(buttons);
    // defaultNo counts only when No is among the buttons; with OK/Cancel it is ignored.
    if (request.defaultNo && (buttons & QMessageBox::No))
        box.setDefaultButton(QMessageBox::No);
    // A kiosk may hide the cursor; the box must still be usable and seen.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // exec() runs a nested event loop, so another Show can start inside it and push its box after
    // this one. open_ stays ordered innermost last.
    open_.emplace_back(&box);
    const int answer = box.exec();
    // Removes this box's entry by pointer once exec returns, whichever order nested boxes finish
    // in.
    std::erase(open_, QPointer<QMessageBox>(&box));
    // Once ending, even a real button press becomes the escape answer.
    if (!ending_) {
        switch (answer) {
        case QMessageBox::Ok: return DialogResult::Ok;
        case QMessageBox::Yes: return DialogResult::Yes;
        case QMessageBox::No: return DialogResult::No;
        case QMessageBox::Cancel: return DialogResult::Cancel;
        default: break;
        }
    }
    // Closing the box counts as its escape answer.
    return EscapeAnswer(request.buttons);
}

} // namespace platform
