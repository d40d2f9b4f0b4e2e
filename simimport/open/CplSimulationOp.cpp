#include "simimport/open/CplSimulationOp.h"

#include "runtime/core/VcpBaseRecord.h"
#include "simimport/open/CplFlowsheet.h"

CplSimulationOp::CplSimulationOp(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplGenericObject(user_instance, file, object, flag, nullptr, 0) {}

CplSimulationOp::~CplSimulationOp() {
  if (m_pParentFS != nullptr) m_pParentFS->Release();
}

void CplSimulationOp::SetVcpRecord(VcpBaseRecord* record) {
  if (record != m_pVcpRecord.get()) m_pVcpRecord.reset(record);
}

void CplSimulationOp::SetParentFS(CplFlowsheet* flowsheet) {
  if (flowsheet == nullptr || flowsheet == m_pParentFS) return;
  flowsheet->AddRef();
  if (m_pParentFS != nullptr) m_pParentFS->Release();
  m_pParentFS = flowsheet;
}

void CplSimulationOp::SetModel(const char* model) {
  if (model == nullptr) {
    m_pszModel.reset();
  } else {
    m_pszModel = model;
  }
}
