/*
 * Manages two counts: the flowsheet's own, which starts at 1 and deletes it at zero, and its one
 * reference on the owner case, given back on a change of owner or in the destructor.
 */
#include "simimport/open/CplFlowsheet.h"

#include "simimport/open/owner_case.h"

CplFlowsheet::CplFlowsheet(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimulationOp(user_instance, file, object, flag) {}

CplFlowsheet::~CplFlowsheet() {
  if (m_pOwnerCase != nullptr) pl::simimport::ReleaseOwnerCase(*m_pOwnerCase);
}

void CplFlowsheet::Release() {
  if (--m_nRefCount == 0) delete this;
}

void CplFlowsheet::SetOwnerCase(CplSimulationCase* owner) {
  if (owner == m_pOwnerCase) return;
  // Taken before the old one is released, so that letting go of the old case cannot end the new
  // one.
  if (owner != nullptr) pl::simimport::AddRefOwnerCase(*owner);
  if (m_pOwnerCase != nullptr) pl::simimport::ReleaseOwnerCase(*m_pOwnerCase);
  m_pOwnerCase = owner;
}

void CplFlowsheet::SetParentBlock(CplSimulationOp* block) {
  // The name is copied, so the block need not outlive the flowsheet.
  if (block != nullptr) m_pszParentBlock = block->ObjectName();
}
