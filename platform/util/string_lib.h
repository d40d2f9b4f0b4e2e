// CplStringLib: owned copies of zero-terminated texts. Every text that the
// project layer hands out as "a new copy" is made by Duplicate and must be
// released by Free, and by nothing else.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplStringLib {
 public:
  // A new copy of `text`; null for a null text or when memory runs out.
  static char* Duplicate(const char* text);
  // Releases a copy made by Duplicate; null is ignored.
  static void Free(char* text);
};
