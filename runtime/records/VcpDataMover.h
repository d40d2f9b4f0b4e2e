// VcpDataMover: the record that moves variable data in and out of the
// database as text or as a VARIANT. `PutData` and `PutDataLocal` send a copy
// of the VARIANT given; the caller keeps and frees its own.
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
  VString PutData(const VARIANT& data);
  // The caller owns the VARIANT returned.
  VARIANT GetDataLocal();
  VString PutDataLocal(const VARIANT& data);

 protected:
  void Initialize() { VcpBase::Initialize(); }
};
