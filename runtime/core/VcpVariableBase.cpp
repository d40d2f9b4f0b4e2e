/*
 * Ties a property member to its record by routing reads, writes and method calls through the
 * owning wrapper. Initialize sets the owner and the GUID text; the first read or write interns
 * that text and caches the result in an atomic, because const reads fill it. With an interned name
 * the owner is reached by it, otherwise by the text. Without an owner, reads and calls give
 * VT_EMPTY and writes do nothing.
 */
#include "runtime/core/VcpVariableBase.h"

#include <cstring>

#include "platform/com/com.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"

namespace {

constexpr char kAccessNameMethod[] = "606098A3-FB0E-49BB-9675-C406B3ECF2BD";
constexpr char kUnitRowMethod[] = "E418B3BF-CE7E-4158-93C8-4D4E7DB6FC56";

}  // namespace

VcpVariableBase::VcpVariableBase(VcpBaseRecord* owner, const char* guid) { Initialize(owner, guid); }

VcpVariableBase::VcpVariableBase(const VcpVariableBase& other)
    : owner_(other.owner_), interned_(other.interned_.load(std::memory_order_acquire)) {
  std::memcpy(guid_, other.guid_, sizeof guid_);
}

VcpVariableBase& VcpVariableBase::operator=(const VcpVariableBase& other) {
  if (this == &other) return *this;
  std::memcpy(guid_, other.guid_, sizeof guid_);
  owner_ = other.owner_;
  interned_.store(other.interned_.load(std::memory_order_acquire), std::memory_order_release);
  return *this;
}

void VcpVariableBase::Initialize(VcpBaseRecord* owner, const char* guid) {
  owner_ = owner;
  pl::runtime::CopyBounded(guid_, sizeof guid_, guid);
  // A rebinding must drop the cached name, or reads and writes would go on reaching the former
  // property.
  interned_.store(nullptr, std::memory_order_release);
}

const pl::runtime::InternedName* VcpVariableBase::InternedGuid() const {
  const pl::runtime::InternedName* interned = interned_.load(std::memory_order_acquire);
  if (interned == nullptr) {
    // A text that is no GUID gives null, which also means "not looked up", so the lookup is
    // repeated at each use.
    interned = pl::runtime::InternGuidText(guid_);
    interned_.store(interned, std::memory_order_release);
  }
  return interned;
}

VString VcpVariableBase::FmAccessName() {
  pl::com::ScopedVariant argument;
  ValueToVariant(static_cast<const char*>(guid_), *argument.Get());
  pl::com::ScopedVariant result;
  *result.Receive() = CallOwnerMethod(kAccessNameMethod, 1, argument.Get());
  // A failed call arrives as VT_EMPTY and so gives the empty string as well.
  if (result->vt == VT_BSTR) return VString(result.Get());
  return VString("");
}

VARIANT VcpVariableBase::ReadOwnerValue() const {
  if (owner_ == nullptr) return pl::runtime::MakeEmptyVariant();
  if (const pl::runtime::InternedName* interned = InternedGuid()) return owner_->GetValue(*interned);
  // Receives the text that GetValue may hand over and frees it on return.
  pl::com::UniqueBstr text;
  return owner_->GetValue(guid_, text.Receive());
}

void VcpVariableBase::WriteOwnerValue(const VARIANT& value) const {
  if (owner_ == nullptr) return;
  if (const pl::runtime::InternedName* interned = InternedGuid()) {
    owner_->SetValue(*interned, value);
  } else {
    owner_->SetValue(guid_, value);
  }
}

void VcpVariableBase::ClearOwnerValue() const { WriteOwnerValue(pl::runtime::MakeEmptyVariant()); }

bool VcpVariableBase::OwnerValueIsNull() const {
  const pl::runtime::OwnedVariant value(ReadOwnerValue());
  return value.Get().vt == VT_EMPTY || value.Get().vt == VT_NULL;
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
  // Not the fallback: a VT_EMPTY result, as from a failed call, converts to 99999999.
  int row = 0;
  return VariantToValue(*result.Get(), row);
}
