/*
 * Implements one-dimensional arrays whose elements own what they hold. SafeArrayCreateVector
 * builds the descriptor and a zeroed element block; later calls work from the stored element type,
 * with CopyElement duplicating a value and ReleaseElement freeing one. Access by index goes
 * through LocateElement, which turns the caller's index into a zero-based offset. The lock count
 * ties the calls together: while it is above zero, SafeArrayPutElement and SafeArrayDestroy refuse
 * to act.
 */
#include "platform/com/safearray.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Zero marks a type that cannot be an element, and SafeArrayCreateVector refuses it. A type added
// here also needs cases in ReleaseElement and CopyElement if its values own memory or references;
// otherwise it is copied byte for byte.
std::size_t ElementSize(VARTYPE type) {
  switch (type) {
    case VT_VARIANT:
      return sizeof(VARIANT);
    case VT_BSTR:
      return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH:
      return sizeof(IUnknown*);
    case VT_I2:
      return sizeof(SHORT);
    case VT_I4:
    case VT_ERROR:
      return sizeof(LONG);
    case VT_R8:
      return sizeof(double);
    case VT_BOOL:
      return sizeof(VARIANT_BOOL);
    default:
      return 0;
  }
}

// The offset counts from zero, not from the lower bound. It is widened first so that the product
// is computed in size_t rather than in 32-bit ULONG.
void* ElementAt(SAFEARRAY* array, ULONG offset) {
  return static_cast<char*>(array->pvData) + std::size_t{offset} * array->cbElements;
}

// Strings and interface pointers are set to null after release, so the slot keeps no dangling
// pointer. Plain numbers own nothing and need no work.
void ReleaseElement(VARTYPE type, void* element) {
  switch (type) {
    case VT_VARIANT:
      VariantClear(static_cast<VARIANT*>(element));
      break;
    case VT_BSTR:
      SysFreeString(*static_cast<BSTR*>(element));
      *static_cast<BSTR*>(element) = nullptr;
      break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (auto* unknown = *static_cast<IUnknown**>(element)) unknown->Release();
      *static_cast<IUnknown**>(element) = nullptr;
      break;
    default:
      break;
  }
}

// Copies one element into zeroed or released storage at `target`.
HRESULT CopyElement(VARTYPE type, const void* source, void* target, std::size_t size) {
  switch (type) {
    case VT_VARIANT:
      // VariantCopy clears its target first, so the target needs a valid tag before the call;
      // leftover bytes could be taken for an owned pointer.
      VariantInit(static_cast<VARIANT*>(target));
      return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
    case VT_BSTR: {
      BSTR text = *static_cast<const BSTR*>(source);
      BSTR copy = nullptr;
      if (text != nullptr) {
        // The length comes from the BSTR itself, not from a terminator, so embedded null
        // characters are copied too.
        copy = SysAllocStringLen(text, SysStringLen(text));
        if (copy == nullptr) return E_OUTOFMEMORY;
      }
      *static_cast<BSTR*>(target) = copy;
      return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
      IUnknown* unknown = *static_cast<IUnknown* const*>(source);
      if (unknown != nullptr) unknown->AddRef();
      *static_cast<IUnknown**>(target) = unknown;
      return S_OK;
    }
    default:
      std::memcpy(target, source, size);
      return S_OK;
  }
}

// Subtracts in 64 bits, since the distance between two LONG values may not fit in 32. With a lower
// bound of 5 and 3 elements, index 7 gives offset 2, while index 8 gives 3 and is refused.
// `offset` is written only on success.
HRESULT LocateElement(SAFEARRAY* array, const LONG* index, ULONG& offset) {
  if (array == nullptr || index == nullptr) return E_INVALIDARG;
  const SAFEARRAYBOUND& bound = array->rgsabound[0];
  const long long position = static_cast<long long>(*index) - bound.lLbound;
  if (position < 0 || position >= static_cast<long long>(bound.cElements)) return DISP_E_BADINDEX;
  offset = static_cast<ULONG>(position);
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, unsigned int dimensions, SAFEARRAYBOUND* bounds) {
  if (dimensions != 1 || bounds == nullptr) return nullptr;
  return SafeArrayCreateVector(type, bounds[0].lLbound, bounds[0].cElements);
}

// Returns null for an unsupported type, a size that would overflow and a failed allocation alike,
// so the caller cannot tell them apart.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lower_bound, ULONG count) {
  const std::size_t size = ElementSize(type);
  if (size == 0) return nullptr;
  if (count > std::numeric_limits<std::size_t>::max() / size) return nullptr;
  auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
  if (array == nullptr) return nullptr;
  // Zeroed storage makes strings and interface pointers start as null. An empty array still gets
  // room for one element, so a null pvData can only mean failure.
  array->pvData = std::calloc(count == 0 ? 1 : count, size);
  if (array->pvData == nullptr) {
    std::free(array);
    return nullptr;
  }
  array->cDims = 1;
  array->cbElements = static_cast<ULONG>(size);
  array->vt = type;
  array->rgsabound[0] = {count, lower_bound};
  if (type == VT_VARIANT) {
    for (ULONG i = 0; i < count; ++i) VariantInit(static_cast<VARIANT*>(ElementAt(array, i)));
  }
  return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  // A refused array is left whole and still belongs to the caller, who can unlock it and try
  // again.
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) {
    ReleaseElement(array->vt, ElementAt(array, i));
  }
  std::free(array->pvData);
  std::free(array);
  return S_OK;
}

unsigned int SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }

unsigned int SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
  if (array == nullptr || type == nullptr) return E_INVALIDARG;
  *type = array->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, unsigned int dimension, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, unsigned int dimension, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  // The sum is made in 64 bits because a signed bound plus an unsigned count would be unsigned in
  // 32. Bound 0 with 2 elements gives 1; an empty array gives one less than its lower bound.
  const SAFEARRAYBOUND& range = array->rgsabound[0];
  *bound = static_cast<LONG>(static_cast<long long>(range.lLbound) + range.cElements - 1);
  return S_OK;
}

// `value` must point at storage that owns nothing, because CopyElement overwrites it without
// freeing what it held. Reading is allowed while the array is locked.
HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* index, void* value) {
  ULONG offset = 0;
  const HRESULT located = LocateElement(array, index, offset);
  if (FAILED(located)) return located;
  if (value == nullptr) return E_INVALIDARG;
  return CopyElement(array->vt, ElementAt(array, offset), value, array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* index, void* value) {
  ULONG offset = 0;
  const HRESULT located = LocateElement(array, index, offset);
  if (FAILED(located)) return located;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  // A BSTR or interface array is given the value itself, not its address.
  const bool by_value = array->vt == VT_BSTR || array->vt == VT_UNKNOWN || array->vt == VT_DISPATCH;
  // For string and interface arrays a null `value` is a legal element, so only the other types
  // need an address here.
  if (!by_value && value == nullptr) return E_INVALIDARG;
  const void* source = by_value ? static_cast<const void*>(&value) : value;

  // The copy is built aside before the old element is released. If copying fails, the old element
  // stays; and storing the very string the slot already holds works, because it is read before it
  // is freed. VARIANT is the largest element type, so its size and alignment suit the others.
  alignas(VARIANT) unsigned char staged[sizeof(VARIANT)];
  const HRESULT copied = CopyElement(array->vt, source, staged, array->cbElements);
  if (FAILED(copied)) return copied;
  void* element = ElementAt(array, offset);
  ReleaseElement(array->vt, element);
  // Ownership moves into the slot with the bytes, so `staged` must not be released afterwards.
  std::memcpy(element, staged, array->cbElements);
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  ++array->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  // Refusing an unmatched unlock keeps the unsigned count from wrapping to a huge value that would
  // block destruction.
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

// Hands out the element block itself, not a copy, so the lock must be held for as long as the
// pointer is used. Each successful call needs its own SafeArrayUnaccessData.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (array == nullptr || data == nullptr) return E_INVALIDARG;
  SafeArrayLock(array);
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }

// Arrays nested in variants are copied as well, since CopyElement calls VariantCopy, which comes
// back here. The copy starts unlocked even if the source is locked.
HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** target) {
  if (source == nullptr || target == nullptr) return E_INVALIDARG;
  *target = nullptr;
  const SAFEARRAYBOUND& bound = source->rgsabound[0];
  SAFEARRAY* copy = SafeArrayCreateVector(source->vt, bound.lLbound, bound.cElements);
  if (copy == nullptr) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < bound.cElements; ++i) {
    const HRESULT copied =
        CopyElement(source->vt, ElementAt(source, i), ElementAt(copy, i), source->cbElements);
    if (FAILED(copied)) {
      // Elements not yet reached are still null, zero or VT_EMPTY, so the ordinary destroy can
      // free a half-filled copy.
      SafeArrayDestroy(copy);
      return copied;
    }
  }
  *target = copy;
  return S_OK;
}
