// VcpReal: a real property member. Assigning a double writes it at once;
// reading converts the stored value, 1e38 (`missing`) when it is not a real,
// when the owner has no record or when the database fails.
#pragma once

#include "platform/export.h"
#include "runtime/core/VcpVariableBase.h"

class PL_EXPORT VcpReal : public VcpVariableBase {
 public:
  static constexpr double missing = 1e38;

  VcpReal() = default;
  VcpReal(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpReal(const VcpReal& other) = default;
  // Copies the binding, not the value.
  VcpReal& operator=(const VcpReal& other) = default;
  ~VcpReal() = default;

  // Writes `value` as VT_R8; returns it.
  double operator=(double value);
  operator double() const;  // NOLINT(google-explicit-constructor)
  // Clears the stored value.
  void clear();
  // True when nothing is stored (or nothing could be read).
  bool isNull() const;
  // The unit-table row of the property, 99999999 when there is none.
  int unitRow() const;
};
