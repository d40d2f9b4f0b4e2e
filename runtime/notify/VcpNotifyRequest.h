// VcpNotifyRequest: registers a callback for change notifications with a
// database top, watches records, and holds and releases delivery. Registered
// when constructed, unregistered once when destroyed. A top that does not
// offer notifications (or a null top) gives a request that does nothing.
// Failures raise _com_error, except in the destructor. Not copyable: one
// request owns one registration.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/core/VString.h"

class VcpBaseRecord;

class PL_EXPORT VcpNotifyRequest {
 public:
  VcpNotifyRequest(IVdbTop* top, VdbNotifyCallback callback);
  VcpNotifyRequest(const VcpNotifyRequest&) = delete;
  VcpNotifyRequest& operator=(const VcpNotifyRequest&) = delete;
  ~VcpNotifyRequest();

  // Watches `record`'s record; its notifications carry `tag`.
  void AddNotify(VcpBaseRecord* record, VString tag);
  void PushHoldNotifies();
  void PopHoldNotifies();

 private:
  pl::com::ComPtr<IVdbNotifyRequest> request_;
  pl::com::UniqueBstr registration_;
};
