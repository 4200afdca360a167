// The utility routines both programs link, one header per group of routines.
#pragma once

#include "HowUtilsPaths.h"
#include "HowUtilsProcess.h"
#include "HowUtilsDesktop.h"
