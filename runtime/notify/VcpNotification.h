// VcpNotification: one pending notification: the changed record, its tag and
// its change. Holds one reference to the database's notification and owns its
// change; copies own a change of their own. Failed reads raise _com_error.
// A notification on no interface gives a wrapper without record, a change on
// no interface and the null tag.
#pragma once

#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/notify/VcpChange.h"

class PL_EXPORT VcpNotification {
 public:
  explicit VcpNotification(IVdbNotification* notification);
  VcpNotification(const VcpNotification& other);
  VcpNotification& operator=(const VcpNotification& other);
  ~VcpNotification();

  // A new wrapper on the changed record, with a reference of its own; the
  // caller owns and deletes it.
  VcpBaseRecord* Record() const;
  // Lives as long as this notification.
  const VcpChange& Change() const;
  // The tag as text.
  VString Tag() const;

 private:
  pl::com::ComPtr<IVdbNotification> notification_;
  std::unique_ptr<VcpChange> change_;
};
