#include "simimport/open/CplFlowsheet.h"

#include "simimport/case/CplSimulationCase.h"

CplFlowsheet::CplFlowsheet(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimulationOp(user_instance, file, object, flag) {}

CplFlowsheet::~CplFlowsheet() {
  if (m_pOwnerCase != nullptr) m_pOwnerCase->Release();
}

void CplFlowsheet::Release() {
  if (--m_nRefCount == 0) delete this;
}

void CplFlowsheet::SetOwnerCase(CplSimulationCase* owner) {
  if (owner == m_pOwnerCase) return;
  if (owner != nullptr) owner->AddRef();
  if (m_pOwnerCase != nullptr) m_pOwnerCase->Release();
  m_pOwnerCase = owner;
}

void CplFlowsheet::SetParentBlock(CplSimulationOp* block) {
  if (block != nullptr) m_pszParentBlock = block->ObjectName();
}
