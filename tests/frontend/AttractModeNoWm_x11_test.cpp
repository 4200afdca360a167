// The attract show without a window manager.
#include "AttractModeOnX11.h"
