// CplDrawingRef: where the reference component that a drawing reference
// names is kept. A reference text "LIBRARY:SYMBOL" names the object SYMBOL
// of the drawing-library object file LIBRARY in the templates directory; a
// text without ':' names a symbol of the library "REFCOMP". The library name
// must be a bare name. Both answer 1, or 0 with an empty text; the unsized
// forms write at most 512 bytes.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplDrawingRef {
 public:
  static constexpr int kNameSize = 512;

  static int GetRefCompFile(const char* reference, char* file, int size = kNameSize);
  static int GetRefCompObjectName(const char* reference, char* object, int size = kNameSize);
};
