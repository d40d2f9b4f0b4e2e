// VcpInteger: an integer property member. Assigning an int writes it at once;
// reading converts the stored value, 99999999 (`missing`) when it is not an
// integer, when the owner has no record or when the database fails.
#pragma once

#include "platform/export.h"
#include "runtime/core/VcpVariableBase.h"

class PL_EXPORT VcpInteger : public VcpVariableBase {
 public:
  static constexpr int missing = 99999999;

  VcpInteger() = default;
  VcpInteger(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpInteger(const VcpInteger& other) = default;
  // Copies the binding, not the value.
  VcpInteger& operator=(const VcpInteger& other) = default;
  ~VcpInteger() = default;

  // Writes `value` as VT_I4; returns it.
  int operator=(int value);
  operator int() const;  // NOLINT(google-explicit-constructor)
  void clear();
  bool isNull() const;
};
