// The desktop around the programs: other programs' top-level windows (by title, by process),
// asking one to close, bringing one to the front, the taskbar (dock windows), the desktop icons
// (the desktop window) and the screen saver. The programs use it through this small interface so
// tests can put a fake in its place; System() is the X11 desktop, or one that answers "none" and
// does nothing when the program runs without an X display.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

// A top-level window of the desktop; 0 stands for no window.
using WindowHandle = std::uint64_t;

class Desktop {
public:
    virtual ~Desktop() = default;

    // The topmost top-level window whose title equals title (without regard to case), hidden or
    // not; 0 when none.
    virtual WindowHandle FindWindowByTitle(const QString& title) = 0;

    // The topmost top-level window of the process that is shown (normal or minimised) and takes
    // input; 0 when none.
    virtual WindowHandle FindProcessWindow(std::uint32_t pid) = 0;

    // Asks the window to close, as its close button would; never waits for the program.
    // Answers whether the request was delivered.
    virtual bool CloseWindow(WindowHandle window) = 0;

    // Restores the window when it is minimised and makes it the active window in front.
    // Answers whether it is in front afterwards.
    virtual bool ForceForegroundWindow(WindowHandle window) = 0;

    // The active (foreground) window; 0 when none.
    virtual WindowHandle ForegroundWindow() = 0;

    // Hides the taskbar (every dock window) or shows again what was hidden. Safe to repeat.
    virtual void SetTaskbarHidden(bool hidden) = 0;

    // Hides the desktop icons (the desktop window) or shows again what was hidden. Safe to repeat.
    virtual void SetDesktopIconsHidden(bool hidden) = 0;

    // Whether the screen saver runs: the session's screen-saver service when present, else the
    // display's screen-saver state, else false.
    virtual bool IsScreenSaverRunning() = 0;

    // The desktop of this program's display: X11 when the program shows its windows on an X
    // display, otherwise one without windows.
    static Desktop& System();
};

// The X11 desktop on the display named (empty: $DISPLAY); nullptr when it cannot be opened.
std::unique_ptr<Desktop> OpenX11Desktop(const QString& displayName = {});

// A desktop without any window: every lookup answers 0, every action does nothing.
std::unique_ptr<Desktop> NullDesktop();

// The session's org.freedesktop.ScreenSaver answer: 1 active, 0 inactive, -1 no such service.
int SessionScreenSaverActive();

} // namespace platform
