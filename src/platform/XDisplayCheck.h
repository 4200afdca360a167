// The programs run only on an X display: without one they say so in one line and end, before the
// toolkit would abort with its own advice.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Whether the toolkit would run on X only (no -platform, no QT_QPA_PLATFORM, or only "xcb" there),
// and which display it would open. args are the command-line arguments without the program name;
// qpaPlatform is the value of QT_QPA_PLATFORM.
struct XDisplayNeed {
    bool needed = false;
    QString displayName; // from -display; empty means DISPLAY
};
XDisplayNeed XDisplayNeeded(const QStringList& args, const QString& qpaPlatform);

// Ends the program with exit code 1 and one line on stderr when it needs an X display and none
// can be opened. Runs before the application object exists.
void RequireXDisplay(int argc, char** argv);

} // namespace platform
