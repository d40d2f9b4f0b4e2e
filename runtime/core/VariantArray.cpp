/*
 * Builds SAFEARRAYs of VARIANTs by writing straight into their data, which SafeArrayCreateVector
 * delivers zeroed, that is as empty VARIANTs.
 */
#include "runtime/core/VariantArray.h"

#include "platform/com/com_error.h"
#include "runtime/core/NarrowText.h"

namespace pl::runtime {

pl::com::ScopedSafeArray MakeVariantArray(int count, const VARIANT* items) {
  const ULONG elements = count > 0 && items != nullptr ? static_cast<ULONG>(count) : 0;
  pl::com::ScopedSafeArray array(SafeArrayCreateVector(VT_VARIANT, 0, elements));
  if (array.Get() == nullptr) _com_issue_error(E_OUTOFMEMORY);
  auto* slots = static_cast<VARIANT*>(array.Get()->pvData);
  // VariantCopy clears its destination first, so it relies on the slots starting out empty.
  for (ULONG i = 0; i < elements; ++i) pl::com::ThrowIfFailed(VariantCopy(&slots[i], &items[i]));
  return array;
}

pl::com::ScopedSafeArray MakeTextPair(const char* first, const char* second) {
  pl::com::ScopedSafeArray array(SafeArrayCreateVector(VT_VARIANT, 0, 2));
  if (array.Get() == nullptr) _com_issue_error(E_OUTOFMEMORY);
  auto* slots = static_cast<VARIANT*>(array.Get()->pvData);
  // The type is set before the conversion; if that raises, the slot is a VT_BSTR with a null
  // pointer, which can be freed as it is.
  slots[0].vt = VT_BSTR;
  slots[0].bstrVal = NarrowToBstr(first).Release();
  slots[1].vt = VT_BSTR;
  slots[1].bstrVal = NarrowToBstr(second).Release();
  return array;
}

}  // namespace pl::runtime
