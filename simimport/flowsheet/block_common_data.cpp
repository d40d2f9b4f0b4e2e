// The slots every block object carries besides its reader's results.
#include <array>
#include <string>

#include "platform/base/facet.h"
#include "platform/com/text.h"
#include "project/core/pl_types.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpFlowsheet.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationOp.h"

namespace {

// Writes the slots that block objects share: the model, the display and object names, and the
// GUIDs of the block's record and its flowsheet's record. SetBlockCommonData needs both records
// and writes nothing if either is absent. DisplayName takes the name from the block's record, and
// MakeSubflowsheetName is then applied to it when the flowsheet hangs under a parent block.
constexpr std::size_t kDisplayNameLimit = 255;
constexpr std::size_t kItemModelRoom = 80;

// The slots that link the object to its records and name it; kept from sight.
constexpr std::array kHiddenSlots = {"__UNITOP_GUID", "__FLOWSHEET_GUID", "Display Name", "object name"};

std::string DisplayName(const VcpBaseRecord& record) {
  VcpBlock block(record.Record(), true);
  VString text = block.BlockName();
  const char* name = text.CValue();
  return std::string(pl::com::Utf8Prefix(name != nullptr ? name : "", kDisplayNameLimit));
}

}  // namespace

void CplSimulationOp::SetBlockCommonData(std::string model, std::string type) {
  CplFlowsheet* flowsheet = ParentFS();
  if (GetVcpRecord() == nullptr || flowsheet == nullptr || flowsheet->GetVcpRecord() == nullptr) return;
  const CplSimulationCase* owner = flowsheet->OwnerCase();
  const PL_SIMULATOR_TYPE simulator = owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_NONE;

  std::string display_name = DisplayName(*GetVcpRecord());
  if (flowsheet->ParentBlock() != nullptr) MakeSubflowsheetName(display_name, flowsheet->ParentBlock(), simulator);

  SetModel(model.c_str());
  char item_model[kItemModelRoom] = {};
  GetValue("ITEM MODEL", item_model, sizeof item_model);
  // An item model already in the slot is kept. The buffer starts zeroed, so a read that leaves it
  // untouched counts as empty and the model is filled in.
  if (item_model[0] == '\0') SetValue("ITEM MODEL", model.c_str(), 0);

  SetValue("__UNITOP_GUID", GetVcpRecord()->Guid(), 0);
  SetValue("__FLOWSHEET_GUID", flowsheet->GetVcpRecord()->Guid(), 0);
  SetValue("Display Name", display_name.c_str(), 0);
  SetValue("object name", ObjectName(), 0);
  for (const char* slot : kHiddenSlots) {
    CplFacet hidden(1, PL_FACET_BOOL);
    SetFacet(slot, "Hidden", hidden, 0);
  }

  if (simulator != PL_SIMULATOR_B) return;
  // One prefix of two characters is cut: "FmJastrel" is written as "Jastrel", and a type with
  // neither prefix is written whole.
  if (type.starts_with("Tx") || type.starts_with("Fm")) type.erase(0, 2);
  SetValue("INTERNAL MODEL (SIM)", type.c_str(), 0);
}
