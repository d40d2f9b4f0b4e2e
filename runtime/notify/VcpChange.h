// VcpChange: one change that the database reports: the changed variable's
// name and GUID, the kind of change, its location and a description. Holds
// one reference to the database's change; failed reads raise _com_error.
// A change on no interface reads as null texts, kind 0 and location 0.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/core/VString.h"

class PL_EXPORT VcpChange {
 public:
  explicit VcpChange(IVdbChange* change);
  VcpChange(const VcpChange& other) = default;
  VcpChange& operator=(const VcpChange& other) = default;
  ~VcpChange() = default;

  VString VariableName() const;
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
  VString VariableGuid() const;
  VdbChangeType Type() const;
  int Location() const;
  VString Description() const;

 private:
  pl::com::ComPtr<IVdbChange> change_;
};
