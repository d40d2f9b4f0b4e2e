// CplSimHierarchy: a hierarchy block. Its own sub-flowsheet is walked as a
// flowsheet of its own, and the streams that cross its boundary get
// connector objects in the simulation database.
#pragma once

#include "platform/export.h"
#include "simimport/flowsheet/CplSimBlock.h"

class CplFlowsheet;

class PL_EXPORT CplSimHierarchy : public CplSimBlock {
 public:
  CplSimHierarchy(unsigned long user_instance, const char* file, const char* object, int flag);
  ~CplSimHierarchy() override;

  CplFlowsheet* FS() const { return m_pFS; }
  // Takes a counted reference on a non-null flowsheet.
  void SetFS(CplFlowsheet* flowsheet);

 private:
  CplFlowsheet* m_pFS = nullptr;
};
