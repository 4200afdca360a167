// Desktop and display routines of the utility unit: a wait that keeps the windows alive, the
// display resolution, centring a form over the main form, the screen saver, the desktop icons.
#pragma once

#include "platform/Desktop.h"
#include "platform/Display.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace HowUtils {

// Ten steps per second asked for: sleep 100 ms, then handle every pending event. Nothing
// happens for 0 or fewer seconds.
void WaitSeconds(int seconds);

// The same wait with its two actions given, so the step pattern can be checked without a clock.
struct WaitStep {
    std::function<void(int ms)> sleep;
    std::function<void()> handleEvents;
};
void WaitSeconds(int seconds, const WaitStep& step);

// Switches the primary output to width x height; 0 on success, a negative code of
// platform::Display::Result on failure. Nothing is shown either way.
int SetDisplayResolution(int width, int height, platform::Display& display = platform::Display::System());

// The application's main form, the one created first; the programs register it at start.
void SetMainForm(QWidget* form);
QWidget* MainForm();

// Where a form of formSize goes over a main form with the given bounds on a screen of
// screenSize: halves truncated toward zero, a negative top then left become 0, and only then a
// form reaching past the screen's bottom or right edge is moved back (so a form larger than the
// screen ends with a negative top or left).
QPoint CenteredPosition(const QRect& mainBounds, const QSize& formSize, const QSize& screenSize);

// Moves the form (its frame) to CenteredPosition over the main form on the primary screen.
// Without a registered main form nothing happens.
void CenterOnMainForm(QWidget* form);
void CenterOnMainForm(QWidget* form, const QWidget* mainForm);

bool IsScreenSaverRunning(platform::Desktop& desktop = platform::Desktop::System());

// Hides the desktop icons when hide equals 1, any other value shows them.
void SetDesktopIconsHidden(int hide, platform::Desktop& desktop = platform::Desktop::System());

} // namespace HowUtils
