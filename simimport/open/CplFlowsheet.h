// CplFlowsheet: the import object of one flowsheet of the data share, the
// main one or the sub-flowsheet of a block. It is counted: its maker holds
// the first reference and every object of the flowsheet one more; the last
// Release deletes it. It holds one counted reference on its simulation case.
// Reading its contents is not done here yet: ReadData reads nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "simimport/open/CplSimulationOp.h"

class CplSimulationCase;

class PL_EXPORT CplFlowsheet : public CplSimulationOp {
 public:
  CplFlowsheet(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplFlowsheet() override;

  void ReadData() override {}

  void AddRef() { ++m_nRefCount; }
  // Gives up one reference; the last one deletes the flowsheet.
  void Release();
  int RefCount() const { return m_nRefCount; }

  CplSimulationCase* OwnerCase() const { return m_pOwnerCase; }
  // Takes a counted reference on `owner` (giving up the one held before);
  // null stores none.
  void SetOwnerCase(CplSimulationCase* owner);

  // The object name of the block whose sub-flowsheet this is; null for the
  // main flowsheet.
  const char* ParentBlock() const { return m_pszParentBlock ? m_pszParentBlock->c_str() : nullptr; }
  // A null block changes nothing.
  void SetParentBlock(CplSimulationOp* block);

 private:
  CplSimulationCase* m_pOwnerCase = nullptr;
  int m_nRefCount = 1;
  std::optional<std::string> m_pszParentBlock;
};
