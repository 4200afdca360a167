// Brimset's windows on a real X display under a window manager.
#include "ConfWindowOnX11.h"
