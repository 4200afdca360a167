// The one Xlib connection the platform's X services (desktop, display modes) share.
#pragma once

#include <X11/Xlib.h>

namespace platform {

// The program's Xlib connection to the default display (DISPLAY): opened at the first call, or the
// one the start-up check handed over, and kept until the program ends. Null when none opens.
// The X services use it from the UI thread only.
::Display* SharedXConnection();

// Takes over a connection to the default display opened before the application object exists, so
// the services do not open another.
void AdoptSharedXConnection(::Display* display);

} // namespace platform
