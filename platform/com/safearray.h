// SAFEARRAY of one dimension. Elements are VARIANTs, BSTRs, interface
// pointers or plain numbers; destroying the array frees what its elements own.
#pragma once

#include "platform/com/variant.h"

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  VARTYPE vt;  // element type
  SAFEARRAYBOUND rgsabound[1];
};

PL_EXTERN_C PL_EXPORT SAFEARRAY* SafeArrayCreate(VARTYPE type, unsigned int dimensions,
                                                 SAFEARRAYBOUND* bounds);
PL_EXTERN_C PL_EXPORT SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lower_bound,
                                                       ULONG count);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayDestroy(SAFEARRAY* array);
PL_EXTERN_C PL_EXPORT unsigned int SafeArrayGetDim(SAFEARRAY* array);
PL_EXTERN_C PL_EXPORT unsigned int SafeArrayGetElemsize(SAFEARRAY* array);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayGetLBound(SAFEARRAY* array, unsigned int dimension,
                                                 LONG* bound);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayGetUBound(SAFEARRAY* array, unsigned int dimension,
                                                 LONG* bound);
// Copies element `*index` out: a VARIANT is deep-copied, a BSTR copied, an
// interface add-ref'd; the copy belongs to the caller.
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* index, void* value);
// Stores a copy of `value` at `*index`, freeing the element it replaces.
// For BSTR arrays `value` is the BSTR itself, for interface arrays the pointer.
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* index, void* value);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayLock(SAFEARRAY* array);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayUnlock(SAFEARRAY* array);
PL_EXTERN_C PL_EXPORT HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** target);

namespace pl::com {

// Owns one SAFEARRAY and destroys it.
class ScopedSafeArray {
 public:
  ScopedSafeArray() = default;
  explicit ScopedSafeArray(SAFEARRAY* array) : array_(array) {}
  ScopedSafeArray(const ScopedSafeArray&) = delete;
  ScopedSafeArray& operator=(const ScopedSafeArray&) = delete;
  ScopedSafeArray(ScopedSafeArray&& other) noexcept : array_(std::exchange(other.array_, nullptr)) {}
  ~ScopedSafeArray() {
    if (array_ != nullptr) SafeArrayDestroy(array_);
  }

  SAFEARRAY* Get() const { return array_; }
  [[nodiscard]] SAFEARRAY* Release() { return std::exchange(array_, nullptr); }
  SAFEARRAY** Receive() {
    if (array_ != nullptr) SafeArrayDestroy(std::exchange(array_, nullptr));
    return &array_;
  }

 private:
  SAFEARRAY* array_ = nullptr;
};

}  // namespace pl::com
