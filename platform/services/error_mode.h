// The user mode of error messages: a process-wide number that the project
// layer sets around interactive work and asks about; 0 until set.
#pragma once

#include "platform/export.h"

// Answers the mode it replaces.
PL_EXPORT int Quenlo_SetUserMode(int mode);
PL_EXPORT int Quenlo_GetUserMode();
