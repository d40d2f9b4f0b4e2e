// The block base's utility step: the block's usage of each utility the
// case's utility table knows.
#include <strings.h>

#include <string>

#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUtility.h"
#include "runtime/core/VString.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/walk_length.h"

void CplSimBlock::ReadUtilities() {
  IVdbTop* top = CplSimulationCase::m_VdbTop;
  if (top == nullptr) return;
  VcpTopRecord top_record = VcpTopRecord::Create(top);
  if (top_record.Record() == nullptr) return;
  auto& utilities = top_record.Utilities();
  if (WalkLength(utilities) == 0) return;

  VcpBlock block = BlockRecord();
  auto& usages = block.UtilityUsage();
  const int length = WalkLength(usages);
  for (int location = 0; location < length; ++location) {
    VString name = usages.IDAtLocation(location);
    const double usage = usages.ValueAtLocation(location);
    VcpUtility utility = utilities.ValueAt(name);
    if (utility.Record() == nullptr) continue;
    VString type = utility.TypeText();
    const bool electricity = type.CValue() != nullptr && strcasecmp(type.CValue(), "Electricity") == 0;
    const std::string id = std::string("FM-UTIL-") + (name.CValue() != nullptr ? name.CValue() : "");
    SetValue("UTILITY ID", id.c_str(), 0);
    SetValue("UTILITY USAGE", usage, electricity ? "J/s" : "kg/s", 0);
  }
}
