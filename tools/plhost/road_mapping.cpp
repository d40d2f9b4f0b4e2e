#include "tools/plhost/road_mapping.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/lists/str_list.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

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

std::string Text(CplGenericObject& object, const char* slot) {
  char text[kPathSize] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "";
}

}  // namespace

bool MapSimulatedBlocks(CplProject& project, const std::string& area_name, MappedBlocks& mapped) {
  CplProjectObject area(area_name.c_str(), pl::classes::kAreaClass, project, 1);
  if (area.IsValid() == 0) return false;
  area.SetValue("ArAreaSubAreaTitle", area_name.c_str(), 0);
  area.SetDefaultAreaSlots();
  area.Commit();

  const std::string proc = std::string(project.Path()) + "/proc";
  CStrList blocks;
  {
    CplODB file(0, proc.c_str());
    file.GetSlots("_other_object_", blocks);
  }
  for (const std::string& block : blocks.Texts()) {
    CplGenericObject object(0, proc.c_str(), block.c_str());
    const std::string name = Text(object, "Display Name");
    const char* model = EquipmentModel(Text(object, "ITEM MODEL"));
    if (name.empty() || model == nullptr) {
      mapped.unmapped.push_back(name.empty() ? block : name);
      continue;
    }
    CplProjectObject component(name.c_str(), pl::classes::kComponentClass, model, area, 1);
    if (component.IsValid() == 0) return false;
    component.SetValue("CpItemDescription", ("simulated block " + name).c_str(), 0);
    component.SetValue("Display Name", name.c_str(), 0);
    component.Commit();
    mapped.components.emplace_back(component.ObjectName());
  }
  return true;
}

}  // namespace plhost
