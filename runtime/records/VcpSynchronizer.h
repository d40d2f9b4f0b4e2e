// VcpSynchronizer: the record that synchronises the data share: syncs out and
// in, shuts down and removes orphan records.
#pragma once

#include "platform/export.h"
#include "runtime/records/VcpBase.h"

class PL_EXPORT VcpSynchronizer : public VcpBase {
 public:
  VcpSynchronizer(IVdbRecord* record, bool add_ref);
  explicit VcpSynchronizer(IVdbTop* top);
  VcpSynchronizer(IVdbTop* top, const char* guid);
  VcpSynchronizer(const VcpSynchronizer& other);
  explicit VcpSynchronizer(const VcpBase& other);
  VcpSynchronizer& operator=(const VcpSynchronizer& other);
  ~VcpSynchronizer() override;

  static VcpSynchronizer Create(IVdbTop* top);
  static VcpSynchronizer Empty;

  void SyncOut();
  void SyncIn();
  void ShutDown();
  // The database's count; 99999999 when it gives none.
  int RemoveOrphanRecords();

 protected:
  void Initialize() { VcpBase::Initialize(); }
};
