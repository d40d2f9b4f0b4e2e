// VcpNotificationHolder: the notifications pending in one delivery. Holds one
// reference to the database's holder; fetches the list of notifications once,
// on the first `Notifications` call, and owns it until it is destroyed.
// Failed reads raise _com_error. Copies and assignments fetch their own list.
#pragma once

#include <memory>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/notify/VcpNotification.h"

class PL_EXPORT VcpNotificationHolder {
 public:
  explicit VcpNotificationHolder(IVdbNotificationHolder* holder);
  VcpNotificationHolder(const VcpNotificationHolder& other);
  VcpNotificationHolder& operator=(const VcpNotificationHolder& other);
  ~VcpNotificationHolder();

  // The number the database gives; 0 without a holder.
  int NotificationCount() const;
  // The notifications in order, ending with a null entry; null without a
  // holder. An element that is no notification gives one on no interface.
  VcpNotification** Notifications();

 private:
  void Fetch();

  pl::com::ComPtr<IVdbNotificationHolder> holder_;
  std::vector<std::unique_ptr<VcpNotification>> owned_;
  std::vector<VcpNotification*> list_;  // the entries of owned_ and a null
  bool fetched_ = false;
};
