/*
 * Checks a caller's array once in Read and then gives typed access to its elements, with failures
 * that name the method. The accessors do not check `index`, so ExpectCount or size() has to come
 * first. Texts and elements point into the caller's array and are valid only as long as it is.
 */
#include "platform/vdb/arguments.h"

#include "platform/vdb/errors.h"
#include "platform/vdb/value.h"

namespace pl::vdb {

// The reset comes first, so a null or refused array leaves no view from an earlier call.
HRESULT Arguments::Read(SAFEARRAY* array, std::wstring_view what, Arguments* arguments) {
  *arguments = Arguments();
  if (array == nullptr) return S_OK;
  if (array->cDims != 1 || array->vt != VT_VARIANT) {
    return Fail(E_INVALIDARG, std::wstring(what) + L": expected a one-dimensional array of VARIANTs");
  }
  arguments->data_ = static_cast<const VARIANT*>(array->pvData);
  arguments->size_ = array->rgsabound[0].cElements;
  return S_OK;
}

HRESULT Arguments::ExpectCount(std::size_t count, std::wstring_view method) const {
  if (size_ == count) return S_OK;
  return Fail(E_INVALIDARG, std::wstring(method) + L": expected " + std::to_wstring(count) + L" argument(s), got " +
                                std::to_wstring(size_));
}

// Messages count from 1: index 0 is reported as "argument 1".
HRESULT Arguments::Text(std::size_t index, std::wstring_view method, std::wstring_view* text) const {
  const VARIANT& argument = data_[index];
  if (argument.vt != VT_BSTR) {
    return Fail(DISP_E_TYPEMISMATCH, std::wstring(method) + L": argument " + std::to_wstring(index + 1) +
                                         L" must be a text, not " + VariantTypeName(argument.vt));
  }
  *text = pl::com::BstrView(argument.bstrVal);
  return S_OK;
}

// Nothing is converted from other types: a VT_BSTR holding "5" fails, while a VT_I2 widens without
// loss.
HRESULT Arguments::Integer(std::size_t index, std::wstring_view method, LONG* value) const {
  const VARIANT& argument = data_[index];
  if (argument.vt == VT_I4) {
    *value = argument.lVal;
    return S_OK;
  }
  if (argument.vt == VT_I2) {
    *value = argument.iVal;
    return S_OK;
  }
  return Fail(DISP_E_TYPEMISMATCH, std::wstring(method) + L": argument " + std::to_wstring(index + 1) +
                                       L" must be an integer, not " + VariantTypeName(argument.vt));
}

}  // namespace pl::vdb
