/*
 * Provides the names and objects through which parts of the column are tied to their block. A
 * Registry opens the substitute and parent-block objects once, and each Register call then adds a
 * slot to both.
 */
#include "simimport/columns/jastrel_objects.h"

#include "simimport/columns/column_objects.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport::columns {

std::string SubstituteName(const CplSimulationOp& block) {
  return std::string("__&&_substitute___") + block.ObjectName();
}

std::string ParentBlockObjectName(const CplSimulationOp& block) {
  const CplFlowsheet* flowsheet = block.ParentFS();
  // Two cases share the fallback name: no flowsheet at all, and a flowsheet without a parent
  // block.
  if (flowsheet == nullptr || flowsheet->ParentBlock() == nullptr) return "_other_object_";
  return flowsheet->ParentBlock();
}

Registry::Registry(const CplSimulationOp& block)
    : substitute_(MakeObject(block, SubstituteName(block))), parent_(MakeObject(block, ParentBlockObjectName(block))) {}

void Registry::Register(const std::string& object) {
  substitute_->SetValue(object.c_str(), "", 0);
  parent_->SetValue(object.c_str(), "", 0);
}

std::unique_ptr<CplSimulationOp> OpenConnectingStreamUnits(CplSimulationOp& block, const std::string& block_name,
                                                           std::string& name) {
  // Handed back through the reference because the caller also writes it into the object, along
  // with the units themselves.
  name = Joined(block_name, "CONNECTING STREAM UNITS");
  std::unique_ptr<CplSimulationOp> units = MakeObject(block, name);
  block.SetValue("CON. STREAM UNITS", name.c_str(), 0);
  block.SetValue(name.c_str(), "", 0);
  return units;
}

}  // namespace pl::simimport::columns
