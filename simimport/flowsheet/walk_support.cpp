/*
 * Answers what a flowsheet's walk asks of its owner case, and copes with a flowsheet that has
 * none: DatabaseOf gives null, and DisplayNameIn qualifies under PL_SIMULATOR_NONE, which takes
 * the "<name>_@<parent>" form.
 */
#include "simimport/flowsheet/walk_support.h"

#include "platform/com/text.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport {
namespace {

constexpr std::size_t kDisplayNameLimit = 255;

}  // namespace

CplSimulationDB* DatabaseOf(const CplFlowsheet& flowsheet) {
  const CplSimulationCase* owner = flowsheet.OwnerCase();
  return owner != nullptr ? owner->DBObject() : nullptr;
}

std::string DisplayNameIn(const CplFlowsheet& flowsheet, const char* name) {
  // A null name counts as an empty one.
  std::string display(pl::com::Utf8Prefix(name != nullptr ? name : "", kDisplayNameLimit));
  const CplSimulationCase* owner = flowsheet.OwnerCase();
  // A main flowsheet has no parent block, so its names are only cut.
  if (flowsheet.ParentBlock() != nullptr) {
    MakeSubflowsheetName(display, flowsheet.ParentBlock(),
                         owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_NONE);
  }
  return display;
}

}  // namespace pl::simimport
