// The block base's utility step: the block's usage of each utility the
// case's utility table knows.
#include <strings.h>

#include <optional>
#include <string>

#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUtility.h"
#include "runtime/core/VString.h"
#include "simimport/flowsheet/case_records.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/flowsheet/walk_support.h"

// Writes the block's utility usages by matching each usage's name against the utility table of the
// open top record. It ends early when there is no top record or the table is empty, and skips a
// usage whose utility the table does not hold.
void CplSimBlock::ReadUtilities() {
  std::optional<VcpTopRecord> top_record = pl::simimport::OpenTopRecord();
  if (!top_record) return;
  auto& utilities = top_record->Utilities();
  if (pl::simimport::EntriesOf(utilities) == 0) return;

  VcpBlock block = BlockRecord();
  auto& usages = block.UtilityUsage();
  const int length = pl::simimport::EntriesOf(usages);
  for (int location = 0; location < length; ++location) {
    VString name = usages.IDAtLocation(location);
    const double usage = usages.ValueAtLocation(location);
    VcpUtility utility = utilities.ValueAt(name);
    if (utility.Record() == nullptr) continue;
    VString type = utility.TypeText();
    // A utility without a type text counts as not electric, so its usage is written in kg/s.
    const bool electricity = type.CValue() != nullptr && strcasecmp(type.CValue(), "Electricity") == 0;
    // The same name that CplFlowsheet::ReadUtilities gives the utility's object: key "CW" makes
    // "FM-UTIL-CW".
    const std::string id = std::string("FM-UTIL-") + (name.CValue() != nullptr ? name.CValue() : "");
    SetValue("UTILITY ID", id.c_str(), 0);
    SetValue("UTILITY USAGE", usage, electricity ? "J/s" : "kg/s", 0);
  }
}
