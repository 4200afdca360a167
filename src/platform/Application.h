// The application object: its title, the message pump that long actions call, and the default
// error dialog that shows an error escaping any handler and lets the program go on.
#pragma once

#include "Dialogs.h"

#include <QApplication>
#include <memory>

namespace platform {

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Without an X display, where the toolkit would need one, the program says so on stderr and
    // ends with exit code 1 (RequireXDisplay).
    TApplication(int& argc, char** argv);

    void SetTitle(const QString& title);
    QString Title() const;

    // The message boxes of the program; the application keeps a Qt one until told otherwise.
    Dialogs& dialogs() { return *dialogs_; }
    // nullptr gives the Qt boxes back.
    void SetDialogs(Dialogs* dialogs) { dialogs_ = dialogs ? dialogs : ownDialogs_.get(); }

    bool notify(QObject* receiver, QEvent* event) override;

    // The default error dialog: the message (with a closing "." added when it ends in a letter or
    // digit), the application title as caption, an error icon and OK.
    void ShowException(const QString& message);

    // The program is on its way out: every message box and modal dialog still open ends with its
    // escape answer, and later message boxes answer so at once without being shown.
    void EndModalWindows();

    // Handles every waiting event once (the long actions' message pump).
    static void ProcessMessages();
    // Handles only paint and other non-input events: input stays queued.
    static void ProcessPaintMessages();

private:
    std::unique_ptr<QtDialogs> ownDialogs_;
    Dialogs* dialogs_;
};

// The message of any exception: our own errors' text, else what() of a standard one.
QString ExceptionMessage(const std::exception& e);

// The same rule the default error dialog uses, for handlers that show an error themselves.
QString ErrorDialogText(const QString& message);

} // namespace platform
