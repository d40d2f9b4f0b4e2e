// VcpArray<K,V>: an array-valued property member with keys of K and values of
// V. It is one binding (property GUID and owner) and nothing more: the entries
// live in the database. This declares the binding itself, which record classes
// need to hold array members; the array operations build on it.
#pragma once

#include "platform/export.h"
#include "runtime/core/VcpVariableBase.h"

template <typename K, typename V>
class PL_EXPORT VcpArray : public VcpVariableBase {
 public:
  VcpArray() = default;
  VcpArray(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpArray(const VcpArray& other) = default;
  // Copies the binding; returns this member.
  VcpArray& operator=(const VcpArray& other) = default;
  ~VcpArray() = default;
};
