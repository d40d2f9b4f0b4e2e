#include "simimport/flowsheet/CplSimHierarchy.h"

#include "simimport/open/CplFlowsheet.h"

CplSimHierarchy::CplSimHierarchy(unsigned long user_instance, const char* file, const char* object, int flag)
    : CplSimBlock(user_instance, file, object, flag) {}

CplSimHierarchy::~CplSimHierarchy() {
  if (m_pFS != nullptr) m_pFS->Release();
}

void CplSimHierarchy::SetFS(CplFlowsheet* flowsheet) {
  if (flowsheet == nullptr || flowsheet == m_pFS) return;
  flowsheet->AddRef();
  if (m_pFS != nullptr) m_pFS->Release();
  m_pFS = flowsheet;
}
