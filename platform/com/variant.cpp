/*
 * Implements the life cycle of a tagged value and its conversion to text. The tag in `vt` decides
 * which union member is live and whether the variant owns it, so clearing, copying and converting
 * check it with IsValidType. Strings, interface references and arrays are owned; a value marked
 * VT_BYREF is borrowed, so it is neither freed nor duplicated. Arrays go to SafeArrayDestroy and
 * SafeArrayCopy, which call back here when the elements are variants.
 */
#include "platform/com/variant.h"

#include <cstdio>
#include <string>

#include "platform/com/safearray.h"

namespace {

// Lists the types that may stand alone in `vt`. VT_VARIANT is absent because a variant holds
// another one only by reference or in an array.
bool IsScalarType(VARTYPE type) {
  switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R8:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
      return true;
    default:
      return false;
  }
}

// VT_BYREF is tested first because it may be combined with VT_ARRAY. VT_ARRAY | VT_VARIANT passes,
// for example, while plain VT_VARIANT and VT_BYREF | VT_EMPTY are refused.
bool IsValidType(VARTYPE type) {
  const VARTYPE base = type & VT_TYPEMASK;
  if ((type & VT_BYREF) != 0) {
    if ((type & ~(VT_BYREF | VT_ARRAY | VT_TYPEMASK)) != 0) return false;
    return base == VT_VARIANT || (base != VT_EMPTY && base != VT_NULL && IsScalarType(base));
  }
  if ((type & VT_ARRAY) != 0) {
    if ((type & ~(VT_ARRAY | VT_TYPEMASK)) != 0) return false;
    return base == VT_VARIANT || (base != VT_EMPTY && base != VT_NULL && IsScalarType(base));
  }
  return IsScalarType(type);
}

// The variant a by-reference variant points at, or the variant itself.
const VARIANT* Dereferenced(const VARIANT* value) {
  // Follows one level only. A null pointer is left for TextOf, which reports E_POINTER.
  if (value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal != nullptr) return value->pvarVal;
  return value;
}

HRESULT TextOf(const VARIANT& value, std::uint16_t flags, std::wstring& text) {
  char buffer[64];
  const bool by_reference = (value.vt & VT_BYREF) != 0;
  if (by_reference && value.byref == nullptr) return E_POINTER;
  // VT_ARRAY stays in the switch value, so arrays reach the default case and are refused, as are
  // VT_NULL and VT_ERROR.
  switch (value.vt & ~VT_BYREF) {
    case VT_EMPTY:
      text.clear();
      return S_OK;
    case VT_I2:
      std::snprintf(buffer, sizeof buffer, "%d", by_reference ? *value.piVal : value.iVal);
      break;
    case VT_I4:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(by_reference ? *value.plVal : value.lVal));
      break;
    case VT_R8:
      // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3. Large values
      // switch to an exponent: 1e20 gives 1E+20.
      std::snprintf(buffer, sizeof buffer, "%.15G", by_reference ? *value.pdblVal : value.dblVal);
      break;
    case VT_BOOL: {
      const bool flag = (by_reference ? *value.pboolVal : value.boolVal) != 0;
      if ((flags & VARIANT_ALPHABOOL) != 0) {
        text = flag ? L"True" : L"False";
        return S_OK;
      }
      // Follows the numeric value of VARIANT_TRUE, which is -1; other nonzero values give the same
      // text.
      text = flag ? L"-1" : L"0";
      return S_OK;
    }
    case VT_BSTR:
      text = pl::com::BstrView(by_reference ? *value.pbstrVal : value.bstrVal);
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
  text.assign(buffer, buffer + std::char_traits<char>::length(buffer));
  return S_OK;
}

}  // namespace

// Overwrites without freeing, so it is meant for raw storage or for a value whose ownership has
// moved elsewhere.
void VariantInit(VARIANT* value) {
  if (value == nullptr) return;
  value->vt = VT_EMPTY;
  value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
  value->dblVal = 0;
}

HRESULT VariantClear(VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  if (!IsValidType(value->vt)) return DISP_E_BADVARTYPE;
  HRESULT result = S_OK;
  if ((value->vt & VT_BYREF) == 0) {
    if ((value->vt & VT_ARRAY) != 0) {
      if (value->parray != nullptr) result = SafeArrayDestroy(value->parray);
    } else if (value->vt == VT_BSTR) {
      SysFreeString(value->bstrVal);
    } else if (value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) {
      if (value->punkVal != nullptr) value->punkVal->Release();
    }
  }
  // If the array is locked, the variant keeps its tag and pointer, so it still owns the array and
  // can be cleared after the unlock.
  if (FAILED(result)) return result;
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  if (target == nullptr || source == nullptr) return E_INVALIDARG;
  // Copying a variant onto itself must stop here, since clearing the target would destroy the
  // source.
  if (target == source) return IsValidType(source->vt) ? S_OK : DISP_E_BADVARTYPE;
  // Once this succeeds the old value is gone, and a later failure leaves the target VT_EMPTY.
  const HRESULT cleared = VariantClear(target);
  if (FAILED(cleared)) return cleared;
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;

  // The bitwise copy is enough for numbers and by-reference values. Owned members are duplicated
  // or add-ref'd below, before the target is written, so it never shares a string or array with
  // the source.
  VARIANT copy = *source;
  if ((source->vt & VT_BYREF) == 0) {
    if ((source->vt & VT_ARRAY) != 0) {
      copy.parray = nullptr;
      if (source->parray != nullptr) {
        const HRESULT copied = SafeArrayCopy(source->parray, &copy.parray);
        if (FAILED(copied)) return copied;
      }
    } else if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
      copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
      if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal != nullptr) {
      source->punkVal->AddRef();
    }
  }
  *target = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, std::uint16_t flags,
                          VARTYPE type) {
  if (target == nullptr || source == nullptr) return E_INVALIDARG;
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  if (type != VT_BSTR) return DISP_E_TYPEMISMATCH;
  std::wstring text;
  // The text is complete before the target is cleared, because both may be the same variant. A
  // failure up to that point leaves the target unchanged.
  const HRESULT converted = TextOf(*Dereferenced(source), flags, text);
  if (FAILED(converted)) return converted;
  BSTR result = SysAllocStringLen(text.data(), static_cast<unsigned int>(text.size()));
  if (result == nullptr) return E_OUTOFMEMORY;
  const HRESULT cleared = VariantClear(target);
  if (FAILED(cleared)) {
    // The target could not give up its old value, so the new string has no owner and is freed
    // here.
    SysFreeString(result);
    return cleared;
  }
  target->vt = VT_BSTR;
  target->bstrVal = result;
  return S_OK;
}

namespace pl::com {

// The length comes from the view, so `text` needs no terminator and may contain null characters.
VARIANT MakeBstrVariant(std::wstring_view text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocStringLen(text.data(), static_cast<unsigned int>(text.size()));
  return value;
}

// A number owns nothing, so this result may be dropped without VariantClear.
VARIANT MakeI4Variant(LONG number) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = number;
  return value;
}

VARIANT MakeR8Variant(double number) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_R8;
  value.dblVal = number;
  return value;
}

}  // namespace pl::com
