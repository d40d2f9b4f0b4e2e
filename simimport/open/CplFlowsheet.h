// CplFlowsheet: the import object of one flowsheet of the data share, the
// main one or the sub-flowsheet of a block. It is counted: its maker holds
// the first reference and every object of the flowsheet one more; the last
// Release deletes it. It holds one counted reference on its simulation case.
// Its ReadData walks the flowsheet: components, utilities, streams, blocks.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "simimport/open/CplSimulationOp.h"

class CplSimBlock;
class CplSimulationCase;
class VcpBlock;
class VcpStream;

class PL_EXPORT CplFlowsheet : public CplSimulationOp {
 public:
  CplFlowsheet(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplFlowsheet() override;

  // Writes the flowsheet's components, utilities, streams and blocks into
  // the simulation database. The caller sets the record proxy, the owner
  // case and, for a sub-flowsheet, the parent block first.
  void ReadData() override;
  void ReadComponents();
  void ReadUtilities();
  // Makes and reads the object of one stream.
  void ReadStream(VcpStream stream);
  // The block dispatch: makes the block's object of the class its model
  // asks for, reads it and hands it to the simulation database.
  void ReadBlock(VcpBlock block);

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
