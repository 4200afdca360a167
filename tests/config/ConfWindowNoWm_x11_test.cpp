// Brimset's windows on a real X display without a window manager, as on a bare kiosk display.
#include "ConfWindowOnX11.h"
