#include "runtime/core/VcpVariableBase.h"

#include "platform/com/com.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"

namespace {

constexpr char kAccessNameMethod[] = "606098A3-FB0E-49BB-9675-C406B3ECF2BD";
constexpr char kUnitRowMethod[] = "E418B3BF-CE7E-4158-93C8-4D4E7DB6FC56";

}  // namespace

VcpVariableBase::VcpVariableBase(VcpBaseRecord* owner, const char* guid) { Initialize(owner, guid); }

void VcpVariableBase::Initialize(VcpBaseRecord* owner, const char* guid) {
  owner_ = owner;
  pl::runtime::CopyBounded(guid_, sizeof guid_, guid);
}

VString VcpVariableBase::FmAccessName() {
  pl::com::ScopedVariant argument;
  ValueToVariant(static_cast<const char*>(guid_), *argument.Get());
  pl::com::ScopedVariant result;
  *result.Receive() = CallOwnerMethod(kAccessNameMethod, 1, argument.Get());
  if (result->vt == VT_BSTR) return VString(result.Get());
  return VString("");
}

VARIANT VcpVariableBase::ReadOwnerValue() const {
  VARIANT value;
  VariantInit(&value);
  if (owner_ == nullptr) return value;
  pl::com::UniqueBstr text;
  return owner_->GetValue(guid_, text.Receive());
}

void VcpVariableBase::WriteOwnerValue(const VARIANT& value) const {
  if (owner_ != nullptr) owner_->SetValue(guid_, value);
}

void VcpVariableBase::ClearOwnerValue() const {
  const pl::com::ScopedVariant empty;
  WriteOwnerValue(*empty.Get());
}

bool VcpVariableBase::OwnerValueIsNull() const {
  pl::com::ScopedVariant value;
  *value.Receive() = ReadOwnerValue();
  return value->vt == VT_EMPTY || value->vt == VT_NULL;
}

VARIANT VcpVariableBase::CallOwnerMethod(const char* method, int count, const VARIANT* arguments) const {
  VARIANT result;
  VariantInit(&result);
  if (owner_ == nullptr) return result;
  return owner_->CallMethod(method, count, arguments);
}

int VcpVariableBase::PropertyUnitRow() const {
  pl::com::ScopedVariant argument;
  ValueToVariant(static_cast<const char*>(guid_), *argument.Get());
  pl::com::ScopedVariant result;
  *result.Receive() = CallOwnerMethod(kUnitRowMethod, 1, argument.Get());
  int row = 0;
  return VariantToValue(*result.Get(), row);
}
