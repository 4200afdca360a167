// The application object with the default error dialog.
#include "Application.h"

#include "Exception.h"
#include "XDisplayCheck.h"

#include <QDialog>

namespace platform {

namespace {

// Runs before the toolkit starts, which would abort without a display.
int& CheckedArgc(int& argc, char** argv)
{
    RequireXDisplay(argc, argv);
    return argc;
}

} // namespace

// CheckedArgc runs inside the base initializer, so the display check comes before QApplication is
// built. ownDialogs_ is declared before dialogs_ and so is already made when dialogs_ takes its
// pointer.
TApplication::TApplication(int& argc, char** argv)
    : QApplication(CheckedArgc(argc, argv), argv), ownDialogs_(std::make_unique<QtDialogs>()), dialogs_(ownDialogs_.get())
{
}

void TApplication::SetTitle(const QString& title) { setApplicationName(title); }

QString TApplication::Title() const { return applicationName(); }

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // An exception escaping any event handler is shown in the error dialog. The event then counts
    // as not handled (false), and the program goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(ExceptionMessage(e));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
    return false;
}

QString ErrorDialogText(const QString& message)
{
    // Any last character whose code is above '.' gets a period: "Disk full" becomes "Disk full.".
    // "Done." and an empty message stay as they are.
    if (!message.isEmpty() && message.back().unicode() > '.')
        return message + u'.';
    return message;
}

void TApplication::ShowException(const QString& message)
{
    dialogs_->Show({ErrorDialogText(message), Title(), DialogIcon::Error, DialogButtons::Ok, nullptr});
}

void TApplication::EndModalWindows()
{
    // Both the current boxes and the application's own Qt boxes are ended, since SetDialogs may
    // have swapped them. Qt dialogs opened directly are then rejected.
    dialogs_->EndAll();
    ownDialogs_->EndAll();
    for (QWidget* window : topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog->isModal())
            dialog->reject();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::ProcessPaintMessages()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ExceptionMessage(const std::exception& e)
{
    // The program's own Exception keeps its QString message; any other exception's what() is read
    // as UTF-8.
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->message();
    return QString::fromUtf8(e.what());
}

} // namespace platform
