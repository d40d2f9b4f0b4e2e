/*
 * Converts between the VARIANTs that callers pass and the Value that records store.
 * ValueFromVariant accepts a fixed set of types and admits a record reference only if it is live
 * and in the same share; ValueToVariant writes a stored value into a VARIANT the receiver must
 * clear. The round trip keeps the value but not always the type: a VT_I2 of 7 comes back as VT_I4,
 * and VT_NULL as VT_EMPTY.
 */
#include "platform/vdb/value.h"

#include "platform/vdb/data_share.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/record.h"

namespace pl::vdb {

HRESULT ValueFromVariant(const VARIANT& variant, const DataShare& share, Value* value) {
  *value = Value{};
  switch (variant.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return S_OK;
    case VT_I2:
      value->data = LONG{variant.iVal};
      return S_OK;
    case VT_I4:
      value->data = variant.lVal;
      return S_OK;
    case VT_R8:
      value->data = variant.dblVal;
      return S_OK;
    case VT_BOOL:
      // Nonzero counts as true, so 1 is stored as true and read back as VARIANT_TRUE, which is -1.
      value->data = variant.boolVal != 0;
      return S_OK;
    case VT_BSTR:
      value->data = std::wstring(pl::com::BstrView(variant.bstrVal));
      return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      // Serves both types: the pointers share the union's storage, and IDispatch derives from
      // IUnknown.
      IUnknown* object = variant.punkVal;
      if (object == nullptr) {
        // An empty reference differs from no value: it reads back as VT_DISPATCH with a null
        // pointer, not as VT_EMPTY.
        value->data = RecordRef();
        return S_OK;
      }
      RecordObject* record = RecordObject::FromInterface(object);
      if (record == nullptr) return Fail(E_INVALIDARG, L"the object given is not a record of the object database");
      const HRESULT hr = record->CheckLive();
      if (FAILED(hr)) return hr;
      if (record->share() != &share) {
        return Fail(E_INVALIDARG, L"record " + FormatKey(record->id()) + L" belongs to another data share");
      }
      value->data = RecordRef(record);
      return S_OK;
    }
    default:
      return Fail(DISP_E_TYPEMISMATCH, L"the object database cannot store a value of type " +
                                           VariantTypeName(variant.vt));
  }
}

HRESULT ValueToVariant(const Value& value, VARIANT* variant) {
  // Overwrites without freeing, so the caller must pass a VARIANT that owns nothing.
  VariantInit(variant);
  struct Writer {
    VARIANT* out;
    HRESULT operator()(std::monostate) const { return S_OK; }
    HRESULT operator()(double number) const {
      out->vt = VT_R8;
      out->dblVal = number;
      return S_OK;
    }
    HRESULT operator()(LONG number) const {
      out->vt = VT_I4;
      out->lVal = number;
      return S_OK;
    }
    HRESULT operator()(bool flag) const {
      out->vt = VT_BOOL;
      out->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    HRESULT operator()(const std::wstring& text) const {
      // Allocated by length, so embedded null characters survive. The type is set only after this
      // succeeds; on failure the VARIANT stays empty.
      BSTR copy = SysAllocStringLen(text.data(), static_cast<unsigned int>(text.size()));
      if (copy == nullptr) return Fail(E_OUTOFMEMORY, L"out of memory for a text value");
      out->vt = VT_BSTR;
      out->bstrVal = copy;
      return S_OK;
    }
    HRESULT operator()(const RecordRef& record) const {
      out->vt = VT_DISPATCH;
      out->pdispVal = nullptr;
      // A reference to a record that is no longer live reads as null. The AddRef is the receiver's
      // reference, released by VariantClear.
      if (record && record->live()) {
        record->AddRef();
        out->pdispVal = record->AsInterface();
      }
      return S_OK;
    }
  };
  return std::visit(Writer{variant}, value.data);
}

// Used for error messages; an unlisted type shows its number, so 6 gives "variant type 6".
std::wstring VariantTypeName(VARTYPE type) {
  switch (type) {
    case VT_EMPTY: return L"VT_EMPTY";
    case VT_NULL: return L"VT_NULL";
    case VT_I2: return L"VT_I2";
    case VT_I4: return L"VT_I4";
    case VT_R8: return L"VT_R8";
    case VT_BSTR: return L"VT_BSTR";
    case VT_DISPATCH: return L"VT_DISPATCH";
    case VT_ERROR: return L"VT_ERROR";
    case VT_BOOL: return L"VT_BOOL";
    case VT_VARIANT: return L"VT_VARIANT";
    case VT_UNKNOWN: return L"VT_UNKNOWN";
    default: return L"variant type " + std::to_wstring(type);
  }
}

}  // namespace pl::vdb
