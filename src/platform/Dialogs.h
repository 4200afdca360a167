// Modal message boxes behind a small interface, so windows ask through a service their creator
// gives them and tests answer with a script.
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QMessageBox;
class QWidget;

namespace platform {

enum class DialogIcon { None, Information, Warning, Error, Question };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
// The designed platform's answer codes.
enum class DialogResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct DialogRequest {
    QString text;
    QString caption; // empty: the application title
    DialogIcon icon = DialogIcon::None;
    DialogButtons buttons = DialogButtons::Ok;
    QWidget* owner = nullptr;
    bool defaultNo = false; // Enter answers No (a question before something is thrown away)
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual DialogResult Show(const DialogRequest& request) = 0;
    // The program is on its way out: every box still open ends with its escape answer, and every
    // later box gets that answer at once without being shown.
    virtual void EndAll() {}

    // Conveniences with the designed layouts.
    void ShowMessage(const QString& text, QWidget* owner = nullptr);
    void ShowError(const QString& text, const QString& caption = QString(), QWidget* owner = nullptr);
    DialogResult AskYesNo(const QString& text, const QString& caption = QString(), QWidget* owner = nullptr);
};

// Qt message boxes; the caption falls back to the application title.
class QtDialogs : public Dialogs {
public:
    DialogResult Show(const DialogRequest& request) override;
    void EndAll() override;

private:
    bool ending_ = false;
    std::vector<QPointer<QMessageBox>> open_; // innermost last
};

// The answer a box gives when it is closed without a button: No for Yes/No, else OK or Cancel.
DialogResult EscapeAnswer(DialogButtons buttons);

} // namespace platform
