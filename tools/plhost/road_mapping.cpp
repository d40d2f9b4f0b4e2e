#include "tools/plhost/road_mapping.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/base/generic_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/road_streams.h"

namespace plhost {
namespace {

constexpr const char* kMappedNames = "Mapped Names (Source-PELORIN)";
// The relation of a component to its block; it names the block in "type".
constexpr unsigned long kBlockRelation = 1000010;

struct ModelOfBlock {
  std::string_view economic_model;
  const char* equipment_model;
};

// The economic models of the import and the equipment models of the
// installation's reference components they are estimated as.
constexpr std::array<ModelOfBlock, 9> kModels{{
    {"HEATER", "DHT HORIZ DRUM"},
    {"HEATX", "DHT HORIZ DRUM"},
    {"PUMP", "DCP CENTRIF"},
    {"SEP", "DHT HORIZ DRUM"},
    {"FLASH", "DHT HORIZ DRUM"},
    {"TANK", "DHT HORIZ DRUM"},
    {"MIXER", "DHT HORIZ DRUM"},
    {"COLUMN", "DTW TOWER"},
    {"RADFRAC", "DTW TOWER"},
}};

const char* EquipmentModel(std::string_view economic_model) {
  const auto found = std::find_if(kModels.begin(), kModels.end(),
                                  [&](const ModelOfBlock& model) { return model.economic_model == economic_model; });
  return found != kModels.end() ? found->equipment_model : nullptr;
}

std::string BlockSlotText(CplValueObject& object, const char* slot) {
  char text[kPathSize] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "";
}

// Links the component to the block it was mapped from, as the mapping does:
// the block lists the component in the mapping object of "projmap", and the
// component names the block in its slot "type" (through its relation),
// which sizing reads. True when the block then names the component among
// its mapped targets and lies in a flowsheet area.
bool LinkToBlock(CplProjectObject& component, CplSimCaseObject& block, const std::string& map_file) {
  {
    CplGenericObject mapping(0, map_file.c_str(), kMappedNames, 1, nullptr, 1);
    if (mapping.IsValid() == 0 || mapping.SetValue(block.ObjectName(), component.ObjectName(), 0) == 0) return false;
  }
  if (component.SetRelative(kBlockRelation, block, 1) == 0) return false;
  CStrList targets;
  CplString area;
  return block.GetMappedTargets(targets) != 0 && targets.IsMember(component.ObjectName()) != 0 &&
         block.GetParentFlowsheet(area) != 0 && BlockSlotText(component, "type") == block.ObjectName();
}

}  // namespace

bool MapSimulatedBlocks(CplProject& project, const std::string& area_name, MappedBlocks& mapped) {
  CplProjectObject area(area_name.c_str(), pl::classes::kAreaClass, project, 1);
  if (area.IsValid() == 0) return false;
  area.SetValue("ArAreaSubAreaTitle", area_name.c_str(), 0);
  area.SetDefaultAreaSlots();
  area.Commit();

  CplSimCase sim_case(0, "proc", project.ProjectName(), project.ScenarioName(), 0, PL_SIMULATOR_B);
  CStrList flowsheet_areas;
  CStrList unit_ops;
  if (sim_case.IsValid() == 0 || sim_case.GetFlowsheetAreas(flowsheet_areas) == 0 ||
      sim_case.GetUnitOps(unit_ops) == 0) {
    return false;
  }
  mapped.flowsheet_areas = flowsheet_areas.GetLength();
  mapped.unit_operations = unit_ops.GetLength();
  BlockStreams streams(project);
  const std::string map_file = std::string(project.Path()) + "/projmap";
  for (const std::string& block : unit_ops.Texts()) {
    CplSimCaseObject unit_op(block.c_str(), pl::classes::kProcessBlockClass, sim_case, 0);
    if (unit_op.IsValid() == 0) return false;
    // A hierarchy's boundary connectors are no equipment.
    if (BlockSlotText(unit_op, "HIDE DURING MAP") == "Yes") continue;
    const std::string name = BlockSlotText(unit_op, "Display Name");
    const char* model = EquipmentModel(BlockSlotText(unit_op, "ITEM MODEL"));
    if (name.empty() || model == nullptr) {
      mapped.unmapped.push_back(name.empty() ? block : name);
      continue;
    }
    CplProjectObject component(name.c_str(), pl::classes::kComponentClass, model, area, 1);
    if (component.IsValid() == 0) return false;
    component.SetValue("CpItemDescription", ("simulated block " + name).c_str(), 0);
    component.SetValue("Display Name", name.c_str(), 0);
    component.Commit();
    if (!LinkToBlock(component, unit_op, map_file)) return false;
    MappedComponent made{component.ObjectName(), {}};
    const bool connected = streams.Connect(block, component, made.streams);
    mapped.components.push_back(std::move(made));
    if (!connected) return false;
  }
  return true;
}

}  // namespace plhost
