// CplSimulationOp: an object of the process file "proc" that the simulator
// import writes for one data-share record (a block, a stream, a flowsheet).
// It owns the proxy on its record and holds one counted reference on the
// flowsheet it belongs to. Its reading (ReadData) is that of each subclass;
// here it reads nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/export.h"

class CplFlowsheet;
class VcpBaseRecord;

class PL_EXPORT CplSimulationOp : public CplGenericObject {
 public:
  // The object `object` of `file`, made when missing with `flag` 1.
  CplSimulationOp(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplSimulationOp() override;
  // An object owns its record proxy and a counted reference: never copied.
  CplSimulationOp(const CplSimulationOp&) = delete;
  CplSimulationOp& operator=(const CplSimulationOp&) = delete;

  virtual void ReadData() {}

  // The record proxy; null when none was given.
  VcpBaseRecord* GetVcpRecord() const { return m_pVcpRecord.get(); }
  // Takes ownership of `record`; a proxy held before is deleted.
  void SetVcpRecord(VcpBaseRecord* record);

  CplFlowsheet* ParentFS() const { return m_pParentFS; }
  // Takes a reference on a non-null flowsheet (giving up the one held
  // before); null changes nothing.
  void SetParentFS(CplFlowsheet* flowsheet);

  // The block's economic model text; null until set.
  const char* Model() const { return m_pszModel ? m_pszModel->c_str() : nullptr; }
  void SetModel(const char* model);

 private:
  std::unique_ptr<VcpBaseRecord> m_pVcpRecord;
  CplFlowsheet* m_pParentFS = nullptr;
  std::optional<std::string> m_pszModel;
};
