// Text helpers of the utility library. "Blanks" are spaces, tabs and line
// breaks. None of them writes beyond the text it is given.
#pragma once

#include "platform/export.h"

// Removes every blank from `text` in place; the length left (0 for null).
PL_EXTERN_C PL_EXPORT int str_del_blanks(char* text);
// 1 for a null or empty text or one of blanks only, else 0.
PL_EXTERN_C PL_EXPORT int str_is_blank(const char* text);
// Compares without regard to ASCII letter case and ignoring every blank:
// -1, 0 (equal) or 1. A null text compares as empty.
PL_EXTERN_C PL_EXPORT int stricmpwos(const char* a, const char* b);
// Reads a whole decimal number (blanks around it allowed) into `*value`:
// 0 on success; 1, with `*value` untouched, for anything else.
PL_EXTERN_C PL_EXPORT int convert_todouble(const char* text, double* value);
