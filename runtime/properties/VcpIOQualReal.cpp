/*
 * Qualified reads and writes go to the owner's record with a text pair, property GUID and
 * qualifier, built anew for each call. The conversion to double and isNull share one read,
 * getValue. Without an owner or record a read gives an empty value and a write does nothing.
 */
#include "runtime/properties/VcpIOQualReal.h"

#include "platform/com/com.h"
#include "runtime/core/FpStatus.h"
#include "runtime/core/VariantArray.h"
#include "runtime/core/VcpBaseRecord.h"

namespace {

// Gives null for a missing owner and for an owner without record alike, so callers test one
// pointer.
IVdbRecord* RecordOf(const VcpBaseRecord* owner) { return owner != nullptr ? owner->Record() : nullptr; }

}  // namespace

void VcpIOQualReal::Initialize(VcpBaseRecord* owner, const char* guid, const char* qualifier) {
  qualifier_ = qualifier;
  VcpVariableBase::Initialize(owner, guid);
}

VARIANT VcpIOQualReal::getValue() const {
  pl::runtime::FpStatusClearer clear_fp_status;
  pl::com::ScopedVariant value;
  if (IVdbRecord* record = RecordOf(Owner())) {
    const pl::com::ScopedSafeArray names = pl::runtime::MakeTextPair(PropertyGuid(), qualifier_);
    pl::com::ThrowIfFailed(record->GetQualifiedValue(names.Get(), value.Receive()));
  }
  // Release passes the value to the caller, who must clear it; the callers here receive it into a
  // ScopedVariant.
  return value.Release();
}

double VcpIOQualReal::operator=(double value) {
  pl::runtime::FpStatusClearer clear_fp_status;
  if (IVdbRecord* record = RecordOf(Owner())) {
    const pl::com::ScopedSafeArray names = pl::runtime::MakeTextPair(PropertyGuid(), qualifier_);
    pl::com::ScopedVariant copy;
    ValueToVariant(value, *copy.Get());
    pl::com::ThrowIfFailed(record->SetQualifiedValue(names.Get(), *copy.Get()));
  }
  return value;
}

VcpIOQualReal::operator double() const {
  pl::com::ScopedVariant value;
  *value.Receive() = getValue();
  double real = missing;
  return VariantToValue(*value.Get(), real);
}

void VcpIOQualReal::clear() { ClearOwnerValue(); }

bool VcpIOQualReal::isNull() const {
  pl::com::ScopedVariant value;
  *value.Receive() = getValue();
  return value->vt == VT_EMPTY || value->vt == VT_NULL;
}

int VcpIOQualReal::unitRow() const { return PropertyUnitRow(); }
