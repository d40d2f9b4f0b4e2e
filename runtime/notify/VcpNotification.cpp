/*
 * Fetches the change once, during construction, and keeps it in a wrapper, while the record and
 * the tag are asked of the database's notification again at each call. Copies share that
 * notification interface but get a VcpChange of their own.
 */
#include "runtime/notify/VcpNotification.h"

#include <utility>

#include "platform/com/com.h"
#include "runtime/core/NarrowText.h"

namespace {

std::unique_ptr<VcpChange> CopyOf(const std::unique_ptr<VcpChange>& change) {
  return change ? std::make_unique<VcpChange>(*change) : nullptr;
}

}  // namespace

VcpNotification::VcpNotification(IVdbNotification* notification) : notification_(notification) {
  if (!notification_) return;
  pl::com::ComPtr<IVdbChange> change;
  pl::com::ThrowIfFailed(notification_->GetChange(change.Receive()));
  if (change) change_ = std::make_unique<VcpChange>(change.Get());
}

VcpNotification::VcpNotification(const VcpNotification& other)
    : notification_(other.notification_), change_(CopyOf(other.change_)) {}

VcpNotification& VcpNotification::operator=(const VcpNotification& other) {
  // Both copies exist before either member is touched, so a failed allocation leaves this object
  // as it was, and self-assignment needs no test.
  pl::com::ComPtr<IVdbNotification> notification = other.notification_;
  std::unique_ptr<VcpChange> change = CopyOf(other.change_);
  notification_ = std::move(notification);
  change_ = std::move(change);
  return *this;
}

VcpNotification::~VcpNotification() = default;

VcpBaseRecord* VcpNotification::Record() const {
  pl::com::ComPtr<IVdbRecord> record;
  if (notification_) pl::com::ThrowIfFailed(notification_->GetRecord(record.Receive()));
  return new VcpBaseRecord(record.Get(), true);
}

const VcpChange& VcpNotification::Change() const {
  // One shared object on no interface lets the method return a reference even when there is no
  // change.
  static const VcpChange no_change(nullptr);
  return change_ ? *change_ : no_change;
}

VString VcpNotification::Tag() const {
  if (!notification_) return VString();
  pl::com::ScopedVariant tag;
  pl::com::ThrowIfFailed(notification_->GetTag(tag.Get()));
  // Converts in place, which VariantChangeType permits, so that `bstrVal` is the valid member
  // afterwards: an integer tag 7 becomes "7".
  pl::com::ThrowIfFailed(VariantChangeType(tag.Get(), tag.Get(), 0, VT_BSTR));
  return VString(pl::runtime::BstrToNarrow(tag->bstrVal).c_str());
}
