// The shared Xlib connection.
#include "XConnection.h"

namespace platform {

namespace {

struct SharedConnection {
    ::Display* display = nullptr;
    // Closing flushes what the services left buffered (docks shown again, say).
    ~SharedConnection()
    {
        if (display)
            XCloseDisplay(display);
    }
};

SharedConnection& Shared()
{
    static SharedConnection connection;
    return connection;
}

} // namespace

::Display* SharedXConnection()
{
    SharedConnection& shared = Shared();
    if (!shared.display)
        shared.display = XOpenDisplay(nullptr);
    return shared.display;
}

void AdoptSharedXConnection(::Display* display)
{
    SharedConnection& shared = Shared();
    if (shared.display == display)
        return;
    if (shared.display)
        XCloseDisplay(shared.display);
    shared.display = display;
}

} // namespace platform
