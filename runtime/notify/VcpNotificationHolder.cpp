/*
 * Turns the SAFEARRAY of interface pointers that the database returns into a null-terminated array
 * of wrapper pointers. Fetch does this on the first request, and later calls return the same array
 * until an assignment discards it. `owned_` holds the wrappers and `list_` bare pointers to them,
 * so the two must change together.
 */
#include "runtime/notify/VcpNotificationHolder.h"

#include <utility>

#include "platform/com/com.h"

namespace {

// Access to a SAFEARRAY's elements for the life of the object.
class ArrayAccess {
 public:
  // If the access is refused, the constructor throws and the destructor does not run, so an access
  // that never began is not ended.
  explicit ArrayAccess(SAFEARRAY* array) : array_(array) {
    pl::com::ThrowIfFailed(SafeArrayAccessData(array_, &data_));
  }
  ArrayAccess(const ArrayAccess&) = delete;
  ArrayAccess& operator=(const ArrayAccess&) = delete;
  ~ArrayAccess() { SafeArrayUnaccessData(array_); }

  void* Data() const { return data_; }

 private:
  SAFEARRAY* array_;
  void* data_ = nullptr;
};

// The notification an element offers, with a reference; null for anything else.
pl::com::ComPtr<IVdbNotification> NotificationAt(const SAFEARRAY& array, const void* data, std::size_t index) {
  IUnknown* element = nullptr;
  // Only these two element types hold interface pointers. IDispatch derives from IUnknown, so both
  // can be read as IUnknown*.
  if (array.vt == VT_UNKNOWN || array.vt == VT_DISPATCH) {
    element = static_cast<IUnknown* const*>(data)[index];
  }
  pl::com::ComPtr<IVdbNotification> notification;
  if (element != nullptr &&
      FAILED(element->QueryInterface(IidOf<IVdbNotification>(), reinterpret_cast<void**>(notification.Receive())))) {
    notification.Reset();
  }
  return notification;
}

}  // namespace

VcpNotificationHolder::VcpNotificationHolder(IVdbNotificationHolder* holder) : holder_(holder) {}

VcpNotificationHolder::VcpNotificationHolder(const VcpNotificationHolder& other) : holder_(other.holder_) {}

VcpNotificationHolder& VcpNotificationHolder::operator=(const VcpNotificationHolder& other) {
  // Self-assignment must keep the list, as callers may still use the array they got from
  // Notifications. Any other assignment makes that array invalid.
  if (this == &other) return *this;
  holder_ = other.holder_;
  list_.clear();
  owned_.clear();
  fetched_ = false;
  return *this;
}

VcpNotificationHolder::~VcpNotificationHolder() = default;

int VcpNotificationHolder::NotificationCount() const {
  if (!holder_) return 0;
  LONG count = 0;
  pl::com::ThrowIfFailed(holder_->GetCount(&count));
  return count;
}

VcpNotification** VcpNotificationHolder::Notifications() {
  if (!holder_) return nullptr;
  if (!fetched_) Fetch();
  // After a fetch the list has at least its null entry, so an empty delivery gives a non-null
  // array.
  return list_.data();
}

void VcpNotificationHolder::Fetch() {
  pl::com::ScopedSafeArray array;
  pl::com::ThrowIfFailed(holder_->GetList(array.Receive()));
  std::vector<std::unique_ptr<VcpNotification>> owned;
  if (array.Get() != nullptr && SafeArrayGetDim(array.Get()) == 1) {
    LONG lower = 0;
    LONG upper = -1;
    pl::com::ThrowIfFailed(SafeArrayGetLBound(array.Get(), 1, &lower));
    pl::com::ThrowIfFailed(SafeArrayGetUBound(array.Get(), 1, &upper));
    // Ends with this block, before `array` goes out of scope: a SAFEARRAY that is still locked
    // cannot be destroyed.
    const ArrayAccess access(array.Get());
    // Counts from zero because the data pointer is at the first element whatever the lower bound:
    // bounds 1 and 3 give indexes 0, 1 and 2. An empty array has upper = lower - 1 and gives none.
    for (LONG i = 0; i <= upper - lower; ++i) {
      owned.push_back(std::make_unique<VcpNotification>(
          NotificationAt(*array.Get(), access.Data(), static_cast<std::size_t>(i)).Get()));
    }
  }
  std::vector<VcpNotification*> list;
  list.reserve(owned.size() + 1);
  for (const auto& notification : owned) list.push_back(notification.get());
  list.push_back(nullptr);
  // The members change last, so after a failure above `fetched_` is still false and the next call
  // tries again.
  owned_ = std::move(owned);
  list_ = std::move(list);
  fetched_ = true;
}
