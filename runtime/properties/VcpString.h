// VcpString: a text property member. Assigning narrow text writes it at once
// as VT_BSTR; reading gives the stored text, or the null string when it is
// not a text, when the owner has no record or when the database fails.
#pragma once

#include "platform/export.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpVariableBase.h"

class PL_EXPORT VcpString : public VcpVariableBase {
 public:
  static constexpr const char* missing = nullptr;

  VcpString() = default;
  VcpString(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpString(const VcpString& other) = default;
  // Copies the binding, not the value.
  VcpString& operator=(const VcpString& other) = default;
  ~VcpString() = default;

  // Writes `value` (null: the empty text); returns the pointer given.
  const char* operator=(const char* value);
  operator VString() const;  // NOLINT(google-explicit-constructor)
};
