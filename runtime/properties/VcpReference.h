// VcpReference<T>: a record-valued property member. Reading gives a new T
// proxy over the referenced record (a T without record when there is none or
// the read fails); writing stores a reference to a proxy's record, or none.
// Like every binding it holds only the property GUID and its owner; T may be
// incomplete where a member is declared.
#pragma once

#include "platform/com/variant.h"
#include "platform/export.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpVariableBase.h"
#include "runtime/properties/VcpNullRecord.h"

template <typename T>
class PL_EXPORT VcpReference : public VcpVariableBase {
 public:
  VcpReference() = default;
  VcpReference(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpReference(const VcpReference& other) = default;
  ~VcpReference() = default;

  // Copies the binding; writes nothing.
  VcpReference& operator=(const VcpReference& other) = default;

  // Writes a reference to `record`'s record (none when it has no record);
  // returns `record`, so a chain of assignments writes every link.
  const T& operator=(const T& record) {
    pl::com::ScopedVariant value;
    ValueToVariant(static_cast<const VcpBaseRecord&>(record), *value.Get());
    WriteOwnerValue(*value.Get());
    return record;
  }

  // Writes the null reference; returns `none`.
  const VcpNullRecord& operator=(const VcpNullRecord& none) {
    pl::com::ScopedVariant value;
    value->vt = VT_DISPATCH;
    WriteOwnerValue(*value.Get());
    return none;
  }

  // A new T adopting the reference that the owner's reference read hands out.
  operator T() {  // NOLINT(google-explicit-constructor)
    IVdbRecord* record = Owner() != nullptr ? Owner()->GetReference(PropertyGuid()) : nullptr;
    return VcpBaseRecord::WrapRecord<T>(record);
  }
};
