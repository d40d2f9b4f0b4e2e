// VARIANT: a tagged value. The types the module uses are listed in VARENUM;
// VariantCopy is deep (texts copied, interfaces add-ref'd, arrays copied) and
// VariantClear frees what the variant owns.
#pragma once

#include <utility>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

struct SAFEARRAY;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
  VARTYPE vt;
  std::uint16_t wReserved1;
  std::uint16_t wReserved2;
  std::uint16_t wReserved3;
  union {
    LONG lVal;
    SHORT iVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    VARIANT* pvarVal;
    LONG* plVal;
    SHORT* piVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    void* byref;
  };
};
using VARIANTARG = VARIANT;

// Flags of VariantChangeType.
inline constexpr std::uint16_t VARIANT_ALPHABOOL = 0x2;

PL_EXTERN_C PL_EXPORT void VariantInit(VARIANT* value);
PL_EXTERN_C PL_EXPORT HRESULT VariantClear(VARIANT* value);
PL_EXTERN_C PL_EXPORT HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// Converts `source` into `target` (which may be the same variant). Only
// VT_BSTR is supported as the target type; other targets give
// DISP_E_TYPEMISMATCH.
PL_EXTERN_C PL_EXPORT HRESULT VariantChangeType(VARIANT* target, const VARIANT* source,
                                                std::uint16_t flags, VARTYPE type);

namespace pl::com {

// Owns one VARIANT and clears it.
class ScopedVariant {
 public:
  ScopedVariant() { VariantInit(&value_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  ~ScopedVariant() { VariantClear(&value_); }

  VARIANT* Get() { return &value_; }
  const VARIANT* Get() const { return &value_; }
  VARIANT* operator->() { return &value_; }
  const VARIANT* operator->() const { return &value_; }

  // Clears, then gives the variant for an out parameter.
  VARIANT* Receive() {
    VariantClear(&value_);
    return &value_;
  }

  // Hands the value to the caller, leaving VT_EMPTY.
  VARIANT Release() {
    VARIANT out = value_;
    VariantInit(&value_);
    return out;
  }

 private:
  VARIANT value_;
};

// Small builders for variants handed to calls; the result owns its value.
PL_EXPORT VARIANT MakeBstrVariant(std::wstring_view text);
PL_EXPORT VARIANT MakeI4Variant(LONG value);
PL_EXPORT VARIANT MakeR8Variant(double value);

}  // namespace pl::com
