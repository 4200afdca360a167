// Showing and hiding a top-level window with the designed platform's window-animation flags:
// grow from or collapse to the centre, slide in or out in a direction, fade. The call blocks for
// the duration; pending paints are handled meanwhile, input stays queued.
#pragma once

class QWidget;

namespace platform {

enum AnimateFlag : unsigned {
    AW_HOR_POSITIVE = 0x1,
    AW_HOR_NEGATIVE = 0x2,
    AW_VER_POSITIVE = 0x4,
    AW_VER_NEGATIVE = 0x8,
    AW_CENTER = 0x10,
    AW_HIDE = 0x10000,
    AW_ACTIVATE = 0x20000,
    AW_SLIDE = 0x40000,
    AW_BLEND = 0x80000,
};

// Shows (AW_ACTIVATE, or no AW_HIDE) or hides (AW_HIDE) window with the effect the flags name.
// A fade needs a compositing manager; without one the window is shown or hidden after the
// duration. Flags without an effect show or hide at once.
void AnimateWindow(QWidget* window, int durationMs, unsigned flags);

// Whether a compositing manager runs on the window's screen (fades need one).
bool CompositorRunning();

} // namespace platform
