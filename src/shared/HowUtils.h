// The utility routines both programs link, one header per group of routines.
#pragma once

#include "HowUtilsConfig.h"
#include "HowUtilsDesktop.h"
#include "HowUtilsFonts.h"
#include "HowUtilsPaths.h"
#include "HowUtilsPlaylist.h"
#include "HowUtilsProcess.h"
