// CplSimCaseObject: the mapping, map, size and evaluation flags of the
// object's unit-operation record in the open data share, and the removal of
// the block's economic data from it.
#include <cstring>
#include <optional>
#include <string>

#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"

namespace ds = pl::objecttree::datashare;

namespace {

constexpr const char* kUnitOpGuidSlot = "__UNITOP_GUID";
constexpr const char* kParentUnitOpGuidSlot = "__PARENT_UNITOP_GUID";
constexpr const char* kDoNotMap = "_DO_NOT_MAP";

// The GUID text naming the object's record, whole; `from_parent` when it
// came from the parent's slot.
struct RecordGuid {
  std::string text;
  bool from_parent = false;
};

std::optional<std::string> SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return text.str();
}

RecordGuid GuidOf(CplValueObject& object) {
  RecordGuid guid{SlotText(object, kUnitOpGuidSlot).value_or(""), false};
  if (!ds::IsBlank(guid.text)) return guid;
  if (std::optional<std::string> parent = SlotText(object, kParentUnitOpGuidSlot); parent) {
    guid.text = *parent;
    guid.from_parent = true;
  }
  return guid;
}

// Runs `operation` on the object's unit-operation record; nothing without an
// open data share, a GUID or a record. A failing data share counts as no record.
template <typename Operation>
void WithBlock(CplValueObject& object, Operation&& operation) {
  const RecordGuid guid = GuidOf(object);
  IVdbTop* top = ds::Top();
  if (top == nullptr || ds::IsBlank(guid.text)) return;
  ds::Guarded([&] {
    VcpUoBlock block(top, guid.text.c_str());
    if (block.Record() != nullptr) operation(block, guid.from_parent);
  });
}

}  // namespace

void CplSimCaseObject::SetVdsMappingFlag(int flag) {
  WithBlock(*this, [&](VcpUoBlock& block, bool) { block.MappingFlag() = flag != 0; });
}

void CplSimCaseObject::ClearDatashareMapFlag() {
  WithBlock(*this, [](VcpUoBlock& block, bool) {
    block.EvaluationFlag() = false;
    block.MapFlag() = false;
    block.SizedFlag() = false;
  });
}

int CplSimCaseObject::GetDatashareMapflag() {
  int mapped = 0;
  WithBlock(*this, [&](VcpUoBlock& block, bool) { mapped = static_cast<bool>(block.MapFlag()) ? 1 : 0; });
  return mapped;
}

void CplSimCaseObject::SetDatashareMapflag(int flag) {
  WithBlock(*this, [&](VcpUoBlock& block, bool) {
    block.MapFlag() = flag != 0;
    block.EvaluationFlag() = false;
    block.SizedFlag() = false;
  });
}

void CplSimCaseObject::RemoveSubflowsheetFromDataShare(char* names) {
  const bool do_not_map = names != nullptr && std::strcmp(names, kDoNotMap) == 0;
  WithBlock(*this, [&](VcpUoBlock& block, bool from_parent) {
    block.MappingFlag() = from_parent || !do_not_map;
    if (from_parent) {
      CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
      if (project.IsValid() == 0) return;
      CStrList components;
      components.AddTextList(names, '\n');
      for (const std::string& name : components.Texts()) {
        CplProjectObject component(name.c_str(), pl::classes::kComponentClass, project, 0);
        component.DeleteRecord();
      }
      return;
    }
    block.SubFlowsheets().RemoveAt(ds::kEconomicsFlowsheet);
    VcpArray<VString, double>& amounts = block.UtilityAmounts();
    for (int left = ds::Entries(amounts); left > 0; --left) amounts.RemoveAtLocation(0);
    amounts.Clear(true);
    block.UtilityValue() = 0.0;
  });
}
