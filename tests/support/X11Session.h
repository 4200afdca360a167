// End-to-end helpers for a test that runs on an X display (tests/support/with-x11.sh): start a
// program, find its windows by title, press keys, answer message boxes, take screenshots.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <functional>

namespace testsupport {

// The window ids whose title is exactly title (visible ones only).
QList<qulonglong> FindWindows(const QString& title);
// Waits up to timeoutMs for a visible window with that title; 0 when none came.
qulonglong WaitForWindow(const QString& title, int timeoutMs = 15000);
// The active window; 0 when none.
qulonglong ActiveWindow();
// The window's position and size on the screen.
QRect WindowGeometry(qulonglong window);
// The states the window manager keeps for the window (_NET_WM_STATE: "_NET_WM_STATE_ABOVE" ...).
QStringList WindowStates(qulonglong window);
// Sends keys (xdotool names, e.g. "Escape", "Return", "y") to a window.
void SendKeys(qulonglong window, const QStringList& keys);
// Presses keys (xdotool names) on whatever window has the keyboard now, activating nothing.
void PressKeys(const QStringList& keys);
// Clicks the left button at a screen position.
void ClickAt(const QPoint& screenPos);
// Clicks there until the condition holds, as a user taps again when a tap came while the window
// was still busy with the last one (a page or config change turns taps away until it is over).
// False when it still fails after a few taps.
bool ClickUntil(const QPoint& screenPos, const std::function<bool()>& condition);
// Clicks the left button at a position inside a window (its own coordinates).
void ClickInWindow(qulonglong window, const QPoint& pos);
// Presses the left button at a screen position and keeps it down.
void PressAt(const QPoint& screenPos);
// Lets the left button go where the pointer is.
void Release();
// Presses the left button at from, moves to to in a few steps and releases it there.
void DragFromTo(const QPoint& from, const QPoint& to);
// Clicks the left button at a screen position while holding keys (xdotool names, e.g. "ctrl").
void ClickHoldingKeys(const QPoint& screenPos, const QStringList& heldKeys);
// The whole screen as an image.
QImage Screenshot();

// A program started on the display; killed (its process group) when destroyed.
class RunningProgram {
public:
    RunningProgram(const QString& program, const QStringList& arguments, const QString& workingDir);
    ~RunningProgram();
    bool WaitForExit(int timeoutMs);
    // Sends SIGTERM to the program.
    void Terminate();
    int ExitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
    QByteArray Output();
    // The shared objects mapped into the running program (its /proc maps).
    QByteArray Maps() const;

private:
    QProcess process_;
};

} // namespace testsupport
