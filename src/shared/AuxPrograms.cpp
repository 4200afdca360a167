// Asking an auxiliary program's window to close.
#include "AuxPrograms.h"

#include "platform/Desktop.h"
#include "platform/Dialogs.h"

#include <QString>

namespace frontend {

void CloseAuxiliaryWindow(platform::Desktop& desktop, platform::Dialogs& dialogs, const char* windowTitle)
{
    // The C string is read as Latin-1, and the same text serves both the window search and the
    // failure message.
    const QString title = QString::fromLatin1(windowTitle);
    // A handle that converts to false counts as no window found, and leads to the message instead
    // of a close request.
    if (const platform::WindowHandle window = desktop.FindWindowByTitle(title))
        desktop.CloseWindow(window);
    else
        dialogs.ShowMessage(title + QStringLiteral(" could not be closed"));
}

} // namespace frontend
