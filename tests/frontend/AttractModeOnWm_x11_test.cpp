// The attract show under a window manager.
#include "AttractModeOnX11.h"
