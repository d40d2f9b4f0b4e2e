// Reading the INI files of the original ("OVR_WORK.INI", section "OVR"),
// kept in the settings store under the root of INI files, one key per file
// and section ("OVR_WORK.INI\\OVR"). Only the file's name counts; any
// directory given with it is ignored, as all such files lived in one place.
#pragma once

#include "platform/com/types.h"
#include "platform/export.h"

// Copies the value, or `default_text` when there is none, into `text`
// (at most size - 1 bytes and a terminator, cut on a character boundary) and
// answers the number of bytes copied. Null section or key names read as missing.
PL_EXPORT DWORD GetPrivateProfileString(const char* section, const char* key, const char* default_text,
                                        char* text, DWORD size, const char* file);
