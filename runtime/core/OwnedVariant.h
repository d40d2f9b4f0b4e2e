// The VARIANTs the record layer holds for the length of one call. Scalar
// values (empty, numbers, flags) hold nothing to free, so clearing them needs
// no library call; on every scalar read and write that call would be most of
// the cost of the VARIANT.
#pragma once

#include "platform/com/variant.h"

namespace pl::runtime {

// True for the types whose VARIANTs hold no text, record or array.
inline bool OwnsNothing(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R8:
    case VT_BOOL:
    case VT_ERROR:
      return true;
    default:
      return false;
  }
}

// An empty VARIANT, as VariantInit makes it.
inline VARIANT MakeEmptyVariant() {
  VARIANT value;
  value.vt = VT_EMPTY;
  value.wReserved1 = value.wReserved2 = value.wReserved3 = 0;
  value.dblVal = 0;
  return value;
}

// Owns one VARIANT, empty at first, and clears it at the end of its scope.
class OwnedVariant {
 public:
  OwnedVariant() = default;
  // Takes over `value`, which the caller no longer clears.
  explicit OwnedVariant(const VARIANT& value) : value_(value) {}
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  ~OwnedVariant() {
    if (!OwnsNothing(value_)) VariantClear(&value_);
  }

  VARIANT& Get() { return value_; }
  const VARIANT& Get() const { return value_; }

 private:
  VARIANT value_ = MakeEmptyVariant();
};

}  // namespace pl::runtime
