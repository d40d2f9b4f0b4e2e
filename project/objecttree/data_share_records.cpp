// CplProjectObject: making, feeding and removing a component's economic item
// record in the open data share.
#include <memory>
#include <optional>
#include <string>

#include "platform/lists/str_list.h"
#include "project/core/class_ids.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"

namespace ds = pl::objecttree::datashare;

namespace {

using pl::classes::kProcessBlockClass;

// The process block object's text slot, "" when absent.
std::string SlotText(CplValueObject& object, const char* slot) {
  // Both a missing slot and a slot without text end as "", so callers need just one blank test.
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "";
  return text.str();
}

}  // namespace

// Files the component under the "Economics" sub-flowsheet of its unit-operation block and stores
// the record's GUID in the component. The other operations find the record through that slot, so
// they do nothing until this one has succeeded.
void CplProjectObject::AddRecordToVeloraDataShare(char* block_guid) {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return;
  CplSimCase sim_case(UserInstance(), "proc", ProjectName(), ScenarioName(), 0, PL_SIMULATOR_B);
  CplSimCaseObject process_block(UnitOp(), kProcessBlockClass, sim_case, 0);
  if (process_block.IsValid() == 0) return;

  // The caller's GUID goes first, then the process block's own, then its parent's. A text of
  // blanks counts as missing, so "  " falls through to the next source just as null does.
  std::string guid = block_guid != nullptr ? block_guid : "";
  if (ds::IsBlank(guid)) guid = SlotText(process_block, "__UNITOP_GUID");
  if (ds::IsBlank(guid)) guid = SlotText(process_block, "__PARENT_UNITOP_GUID");
  if (ds::IsBlank(guid)) return;

  ds::Guarded([&] {
    VcpUoBlock block(top, guid.c_str());
    if (block.Record() == nullptr) return;
    // The sub-flowsheet is looked up before it is created, so a second component of the same block
    // joins the first one's "Economics".
    VcpFlowsheet economics = block.SubFlowsheets().ValueAt(ds::kEconomicsFlowsheet);
    if (economics.Record() == nullptr) economics = block.CreateFlowsheet(ds::kEconomicsFlowsheet);
    if (economics.Record() == nullptr) return;

    const char* model = Model();
    std::unique_ptr<VcpProjectEquipment> record;
    // The object name is the key within the flowsheet. Adding the same component again finds its
    // block here and keeps the record and its GUID; a renamed component would not be found.
    VcpBlock found = economics.Blocks().ValueAt(ObjectName());
    if (found.Record() != nullptr) {
      record = std::make_unique<VcpProjectEquipment>(found);
    } else {
      const CplSimulationCase::EconCreator creator = ds::CreatorOf(model);
      if (creator == nullptr) return;
      // No GUID is passed because there is no record to open yet; the creator has to make one.
      record.reset(creator(top, nullptr));
      if (!record || record->Record() == nullptr) return;
      economics.AddBlock(*record, ObjectName());
    }
    // Written on both paths, so a reused record also takes the component's present model.
    record->ItemKey() = model != nullptr ? model : "";

    block.MapFlag() = true;
    block.SizedFlag() = false;
    block.EvaluationFlag() = false;

    SetValue(ds::kEquipmentGuidSlot, record->Guid(), 0);
    SetValue(ds::kFlowsheetGuidSlot, SlotText(process_block, ds::kFlowsheetGuidSlot).c_str(), 0);

    // An absent slot gives "", which overwrites whatever text a reused record still had.
    const std::string remarks = ReadText(ds::kRemarksSlot).value_or("");
    const std::string user_tag = ReadText(ds::kUserTagSlot).value_or("");
    record->UserTag() = user_tag.c_str();
    record->Remarks() = remarks.c_str();
  });
}

// Books an amount in three places: the owning block's list, the top's totals and the record
// itself. With 4 already booked for a utility in the block, adding 10 leaves 14 there, while the
// record's own total rises by 10.
void CplProjectObject::AddUtilityDataToVeloraDataShare(char* utility, double amount) {
  IVdbTop* top = ds::Top();
  if (top == nullptr || utility == nullptr || *utility == '\0' || amount == 0.0) return;
  const std::string name = utility;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    const std::unique_ptr<VcpProjectEquipment> record = ds::OpenThroughRegistry(Model(), guid);
    if (!record) return;
    VcpUoBlock block = ds::OwningBlock(*record);
    // Totals are optional: without a top record the block and the record are still updated.
    std::optional<VcpTopRecord> totals = ds::TopRecord(top);
    if (block.Record() == nullptr) return;

    const VString key(name.c_str());
    if (!ds::Holds(block.UtilityAmounts(), name.c_str())) {
      block.UtilityAmounts().Append(key, amount);
      if (totals) {
        if (!ds::Holds(totals->TotalUtilityAmounts(), name.c_str())) {
          totals->TotalUtilityAmounts().Append(key, amount);
        } else {
          totals->TotalUtilityAmounts().SetValueAt(key, totals->TotalUtilityAmounts().ValueAt(key) + amount);
        }
      }
    } else {
      block.UtilityAmounts().SetValueAt(key, block.UtilityAmounts().ValueAt(key) + amount);
      if (totals) {
        totals->TotalUtilityAmounts().SetValueAt(key, totals->TotalUtilityAmounts().ValueAt(key) + amount);
      }
    }
    record->UtilityTotal() = ds::RealOrZero(record->UtilityTotal()) + amount;
    record->UtilityAmounts().Append(key, amount);
  });
}

void CplProjectObject::InitDataInDataShare() {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    const std::unique_ptr<VcpProjectEquipment> record = ds::OpenThroughRegistry(Model(), guid);
    if (!record) return;
    VcpUoBlock block = ds::OwningBlock(*record);
    std::optional<VcpTopRecord> totals = ds::TopRecord(top);
    if (block.Record() != nullptr) {
      // The count is taken once, before the loop, because the array shrinks with each pass.
      // Removing at location 0 moves the next entry there, so an index of i would skip entries.
      const int count = ds::Entries(block.UtilityAmounts());
      for (int i = 0; i < count; ++i) {
        // The name is read before its entry goes, since the totals and the record are searched by
        // it afterwards.
        const VString name = block.UtilityAmounts().IDAtLocation(0);
        block.UtilityAmounts().RemoveAtLocation(0);
        const std::string text = ds::Narrow(name);
        // The totals lose the whole entry, including amounts that other components added under
        // this name.
        if (totals && ds::Holds(totals->TotalUtilityAmounts(), text.c_str())) {
          totals->TotalUtilityAmounts().RemoveAt(name);
        }
        if (ds::Holds(record->UtilityAmounts(), text.c_str())) record->UtilityAmounts().RemoveAt(name);
      }
    }
    record->DirectCost() = 0.0;
    record->EquipmentWeight() = 0.0;
    record->EquipmentCost() = 0.0;
    record->TotalWeight() = 0.0;
    record->UtilityTotal() = 0.0;
    // The cast gives the null a text type for the assignment; the record then reads back as ""
    // through Narrow.
    record->EvaluationErrors() = static_cast<const char*>(nullptr);
  });
}

// Each utility of the record lowers the block's and the totals' entry of its
// name by the record's whole utility total, not by its own amount, and the
// block's utility value ends at minus that total.
void CplProjectObject::DeleteRecord() {
  IVdbTop* top = ds::Top();
  if (top == nullptr || IsValid() == 0) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    VcpProjectEquipment record(top, guid.c_str());
    if (record.Record() == nullptr) return;
    VcpFlowsheet economics = record.OwningFlowsheet();
    if (economics.Record() == nullptr) return;
    VcpUoBlock block = ds::OwningBlock(record);
    std::optional<VcpTopRecord> totals = ds::TopRecord(top);

    // Read once up front: the loop needs the same figure for each utility, and the record's total
    // is set to 0 further down.
    const double total = ds::RealOrZero(record.UtilityTotal());
    const int count = ds::Entries(record.UtilityAmounts());
    for (int i = 0; i < count; ++i) {
      const VString name = record.UtilityAmounts().IDAtLocation(0);
      const std::string text = ds::Narrow(name);
      const int at = block.UtilityAmounts().FindID(name);
      if (at >= 0 && at != ds::kNoAnswer) {
        block.UtilityAmounts().SetValueAtLocation(at, block.UtilityAmounts().ValueAtLocation(at) - total);
      }
      if (totals && ds::Holds(totals->TotalUtilityAmounts(), text.c_str())) {
        totals->TotalUtilityAmounts().SetValueAt(name, totals->TotalUtilityAmounts().ValueAt(name) - total);
      }
      record.UtilityAmounts().RemoveAtLocation(0);
      block.UtilityValue() = -total;
    }
    totals.reset();
    record.UtilityTotal() = 0.0;
    // This takes the record out of the flowsheet but leaves it in the data share, and the
    // component keeps its GUID slot. HasDataShareRecord can therefore still answer 1 after a
    // delete.
    economics.RemoveBlock(record);

    // When the last record has gone, the block drops "Economics", its utility entries and its
    // flags, as if it had not been mapped. While another component's record remains, none of this
    // happens.
    if (ds::Entries(economics.Blocks()) == 0) {
      VcpBlock economics_owner = economics.OwningBlock();
      VcpUoBlock emptied(economics_owner);
      if (emptied.Record() == nullptr) return;
      emptied.SubFlowsheets().RemoveAt(ds::kEconomicsFlowsheet);
      const int utilities = ds::Entries(emptied.UtilityAmounts());
      for (int i = 0; i < utilities; ++i) emptied.UtilityAmounts().RemoveAtLocation(0);
      emptied.UtilityValue() = 0.0;
      emptied.MapFlag() = false;
      emptied.SizedFlag() = false;
      emptied.EvaluationFlag() = false;
    }
  });
}

// Asks the top directly instead of making a wrapper, so a failed lookup comes back as a result
// code and is answered with 0 here, without Guarded.
int CplProjectObject::HasDataShareRecord() {
  IVdbTop* top = ds::Top();
  if (top == nullptr || IsValid() == 0) return 0;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return 0;
  const pl::com::UniqueBstr text(pl::com::NarrowToWide(guid));
  IVdbRecord* record = nullptr;
  if (FAILED(top->Lookup(text.Get(), &record)) || record == nullptr) return 0;
  // Lookup hands over a reference along with the record; just its existence matters, so the
  // reference is given back at once.
  record->Release();
  return 1;
}

// Does nothing without an open data share. Without a project the streams stay as they are, and the
// two stream slots are still deleted.
void CplProjectObject::RemoveOldConnectivity(CplProject* project) {
  if (ds::Top() == nullptr) return;
  if (project != nullptr) {
    DisconnectStreamsofType(*project, PL_DIRECTION_EITHER);
    DeleteConnectedStreamsofClass(*project, 3005);
    DeleteConnectedStreamsofClass(*project, 3205);
  }
  CStrList slots;
  slots.Append("__STREAMS__IN");
  slots.Append("__STREAMS__EX");
  DeleteSlots(slots);
}
