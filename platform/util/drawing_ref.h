// CplDrawingRef: where the reference component that a drawing reference
// names is kept. A reference text "LIBRARY:SYMBOL" names the object SYMBOL
// of the drawing-library object file LIBRARY in the templates directory; a
// text without ':' names a symbol of the library "REFCOMP". The library name
// must be a bare name. Both answer 1, or 0 with an empty text; the unsized
// forms write at most 512 bytes.
//
// Which reference stands for an equipment model on a drawing is kept in the
// installation's table "DWGREF" (templates directory): one object per
// drawing kind (0 "Block", 1 "PFD", 2 "PID", 3 "Plot Plan"), one slot per
// reference key holding the reference text.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplDrawingRef {
 public:
  static constexpr int kNameSize = 512;

  static int GetRefCompFile(const char* reference, char* file, int size = kNameSize);
  static int GetRefCompObjectName(const char* reference, char* object, int size = kNameSize);
  // The reference text of `key` (trailing blanks do not count) on the
  // drawing `kind`, copied whole into `name` of `size` bytes: 1, or 0 with an
  // empty text when the table has none or it does not fit.
  static int GetRefObject(const char* key, int kind, char* name, int size);
};
