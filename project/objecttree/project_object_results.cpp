// CplProjectObject: the cost results opened for an item.
#include "platform/services/cpl_result.h"
#include "project/objecttree/project_object.h"

void CplProjectObject::SetResult(CplResult* result, int release) {
  if (release != 0 && m_result != result) delete m_result;
  m_result = result;
}

CplResult* CplProjectObject::GetResult() { return IsValid() != 0 ? m_result : nullptr; }
