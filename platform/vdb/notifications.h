// Change notifications of one data share. A client registers a callback,
// then watches records, each with a tag. A change to a watched record makes
// one notification per watching registration (the record, the change and
// the tag); it is delivered at once, in a holder of one notification, unless
// delivery is held: then notifications gather and are delivered when the
// last hold is released, one callback per registration with all of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/com.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "platform/vdb/key128.h"

namespace pl::vdb {

class RecordObject;

class NotificationHub {
 public:
  NotificationHub() = default;
  NotificationHub(const NotificationHub&) = delete;
  NotificationHub& operator=(const NotificationHub&) = delete;

  HRESULT Register(VdbNotifyCallback callback, std::wstring* registration);
  HRESULT Unregister(std::wstring_view registration);
  // `added` is false when the registration watched the record already (its tag is replaced).
  HRESULT AddWatch(std::wstring_view registration, RecordObject& record, const VARIANT& tag, bool* added);
  void Hold() { ++holds_; }
  HRESULT ReleaseHold();

  // Called for every change; cheap when nobody watches the record.
  // `property` is the null key for a change of the whole record.
  void RecordChanged(RecordObject& record, Key128 property, VdbChangeType type, LONG location,
                     std::wstring_view description);
  // Drops the watches of a record that is gone.
  void Forget(Key128 record);

 private:
  struct Watch {
    std::wstring registration;
    std::unique_ptr<pl::com::ScopedVariant> tag;
  };
  struct Registration {
    VdbNotifyCallback callback = nullptr;
    std::vector<pl::com::ComPtr<IVdbNotification>> pending;
  };

  void Deliver();

  std::map<std::wstring, Registration, std::less<>> registrations_;
  std::unordered_multimap<Key128, Watch, Key128Hash> watches_;
  int holds_ = 0;
};

}  // namespace pl::vdb
