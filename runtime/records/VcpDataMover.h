// VcpDataMover: the record that moves variable data in and out of the
// database as text or as a VARIANT. `PutData` and `PutDataLocal` take over
// the VARIANT given and free it after the call, also on a data mover without
// a record; the caller must not free it again.
#pragma once

#include "platform/com/variant.h"
#include "platform/export.h"
#include "runtime/records/VcpBase.h"

class PL_EXPORT VcpDataMover : public VcpBase {
 public:
  VcpDataMover(IVdbRecord* record, bool add_ref);
  explicit VcpDataMover(IVdbTop* top);
  VcpDataMover(IVdbTop* top, const char* guid);
  VcpDataMover(const VcpDataMover& other);
  explicit VcpDataMover(const VcpBase& other);
  VcpDataMover& operator=(const VcpDataMover& other);
  ~VcpDataMover() override;

  static VcpDataMover Create(IVdbTop* top);
  static VcpDataMover Empty;

  VString GetVariables();
  VString GetData();
  VString GetDataWithNulls();
  VString PutData(VARIANT data);
  // The caller owns the VARIANT returned.
  VARIANT GetDataLocal();
  VString PutDataLocal(VARIANT data);

 protected:
  void Initialize() { VcpBase::Initialize(); }
};
