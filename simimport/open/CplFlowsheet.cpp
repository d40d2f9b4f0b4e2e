#include "simimport/open/CplFlowsheet.h"

CplFlowsheet::CplFlowsheet(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimulationOp(user_instance, file, object, flag) {}

CplFlowsheet::~CplFlowsheet() = default;

void CplFlowsheet::Release() {
  if (--m_nRefCount == 0) delete this;
}

void CplFlowsheet::SetOwnerCase(CplSimulationCase* owner) { m_pOwnerCase = owner; }

void CplFlowsheet::SetParentBlock(CplSimulationOp* block) {
  if (block != nullptr) m_pszParentBlock = block->ObjectName();
}
