// Packs VARIANTs into the one-dimensional SAFEARRAYs that the database's
// method and qualified-value calls take. Every element is a deep copy; the
// caller's VARIANTs stay its own.
#pragma once

#include "platform/com/safearray.h"

namespace pl::runtime {

// A VT_VARIANT array, lower bound 0, of copies of the first `count` items
// (none for a count of 0 or less). Raises _com_error when the array cannot be
// made or an item cannot be copied.
pl::com::ScopedSafeArray MakeVariantArray(int count, const VARIANT* items);

// [first, second] as two VT_BSTR elements of a VT_VARIANT array.
pl::com::ScopedSafeArray MakeTextPair(const char* first, const char* second);

}  // namespace pl::runtime
