// VcpBool: a flag property member, sent as VT_BOOL holding 1 or 0. Reading
// gives true for a non-zero VT_BOOL, false (`missing`) for anything else.
#pragma once

#include "platform/export.h"
#include "runtime/core/VcpVariableBase.h"

class PL_EXPORT VcpBool : public VcpVariableBase {
 public:
  static constexpr bool missing = false;

  VcpBool() = default;
  VcpBool(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpBool(const VcpBool& other) = default;
  // Copies the binding, not the value.
  VcpBool& operator=(const VcpBool& other) = default;
  ~VcpBool() = default;

  bool operator=(bool value);
  operator bool() const;  // NOLINT(google-explicit-constructor)
  void clear();
  bool isNull() const;
};
