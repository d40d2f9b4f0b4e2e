/*
 * Prepares the named simulator blocks of the current scenario: valid blocks lose their data-share
 * mapping flag, and exchangers with a recorded design file have its results read in. A failed read
 * turns the answer false but does not stop the remaining blocks.
 */
#include "project/costengine/vds_qxr_files.h"

#include <string>

#include "platform/base/project_path.h"
#include "project/core/class_ids.h"
#include "project/costengine/hx_import.h"
#include "project/objecttree/sim_case.h"

namespace pl::costengine {
namespace {

std::string SlotTextIfAny(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) != 0) value.GetValue(text);
  return text.str();
}

}  // namespace

bool ProcessVdsAndQXRFiles(CStrList& names) {
  CplSimCase sim_case(0, "", CplProjectPath::GetProject(), CplProjectPath::GetScenario(), 0, PL_SIMULATOR_B);
  // Without a valid simulator case no read has failed, so the answer is true.
  if (!sim_case.IsValid()) return true;
  bool read_in = true;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    CplSimCaseObject block(names.GetTextAt(i), pl::classes::kProcessBlockClass, sim_case, 0);
    if (!block.IsValid()) continue;
    block.ClearDatashareMapFlag();
    const std::string model = SlotTextIfAny(block, "ITEM MODEL");
    // The flag is already cleared for other models.
    if (model != "HEATX" && model != "AIRCOOLER") continue;
    if (!SlotTextIfAny(block, "QXRFileName").empty() &&
        !ReadInHxResults(block, sim_case.ProjectName(), sim_case.ScenarioName()).ok()) {
      read_in = false;
    }
  }
  return read_in;
}

}  // namespace pl::costengine
