// Xlib errors caught for the span of a scope: other programs' windows may vanish between two
// requests, and such errors must not reach Xlib's default handler, which ends the program.
#pragma once

#include <X11/Xlib.h>

namespace platform {

class X11ErrorTrap {
public:
    explicit X11ErrorTrap(::Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether any request since the trap was set failed (waits for the server's answers).
    bool failed();

private:
    ::Display* display_;
    XErrorHandler previous_;
};

} // namespace platform
