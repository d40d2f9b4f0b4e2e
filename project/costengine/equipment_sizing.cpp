// Sizing of the components of a project: one component interactively
// (through its custom model or the property library's sizing dialog), or
// any number in batch, with the custom models of the batch run together.
// "Sized Equipments" of "proj" names every component sized so far; a
// component named there is re-sized unless its "CpAllowResize" says "no".
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/list2.h"
#include "platform/lists/text_compare.h"
#include "platform/lists/tlist.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/services/error_mode.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/interactive_sizing.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/task_support.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_files.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"
#include "project/objecttree/simulation_support.h"
#include "project/objecttree/stream.h"

namespace {

using pl::classes::kComponentClass;
using pl::classes::kProcessBlockClass;
using pl::facade::ObjectFileUse;

constexpr const char* kProjectFile = "proj";
constexpr const char* kSizedList = "Sized Equipments";
constexpr unsigned long kAddedUtilityStreamClass = 3105;

using pl::costengine::SlotText;

std::string TrimEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool ForbidsResize(CplProjectObject& component) {
  return pl::lists::CompareNoCase(SlotText(component, "CpAllowResize"), "no") == 0;
}

// "Sized Equipments" of "proj": whether it exists and the names it holds.
struct SizedList {
  bool valid = false;
  std::set<std::string> names;

  static SizedList Read() {
    SizedList list;
    const ObjectFileUse use(kProjectFile, ObjectFileUse::Mode::kRead);
    if (!use.ok() || _pl_ld_27(kProjectFile, kSizedList) == 0) return list;
    list.valid = true;
    if (const std::unique_ptr<CStrList, void (*)(CStrList*)> names(lo_load_list2(kProjectFile, kSizedList),
                                                                   list2_delete);
        names) {
      for (unsigned long i = 0; i < names->GetLength(); ++i) list.names.insert(names->GetTextAt(i));
    }
    return list;
  }

  // Records a component sized for the first time; nothing when the object
  // does not exist.
  void Add(const std::string& name) {
    if (!valid || names.count(name) != 0) return;
    const ObjectFileUse use(kProjectFile, ObjectFileUse::Mode::kWrite);
    if (!use.ok()) return;
    if (pl::core::PutText(kProjectFile, kSizedList, name, "").ok()) names.insert(name);
  }
};

// Deletes the added utility streams of the components about to be sized:
// with `interactive` every such stream, else only those of components sized
// before. A stream of a component that forbids re-sizing stays, and so does
// every stream that no listed component is connected to.
void RemoveAddedUtilityStreams(CplProject& project, const std::set<std::string>& to_size,
                               const std::set<std::string>& sized_before, int interactive) {
  const std::unique_ptr<TList<CplObjectInfoNode>> streams(project.GetStreams(kAddedUtilityStreamClass));
  for (unsigned long i = 0; streams && i < streams->GetLength(); ++i) {
    const std::unique_ptr<CplStream> stream(streams->ItemAt(i)->InstantiateStream(project, 0));
    if (!stream || stream->IsValid() == 0) continue;
    const std::unique_ptr<TList<CplConnectorInfoNode>> ends(
        stream->GetConnectedObjects(PL_DIRECTION_EITHER, nullptr, nullptr));
    for (unsigned long j = 0; ends && j < ends->GetLength(); ++j) {
      const char* name = ends->ItemAt(j)->ObjectName();
      if (name == nullptr || to_size.count(name) == 0) continue;
      CplProjectObject component(name, kComponentClass, project, 0);
      if (component.IsValid() == 0 || ForbidsResize(component)) continue;
      if (interactive != 0 || sized_before.count(name) != 0) {
        stream->Delete();
        break;
      }
    }
  }
}

// The model of the simulator block a component was mapped from: its "ITEM
// MODEL", a blank when that cannot be read, empty without a case or block.
std::string BlockModel(CplSimCase* sim_case, const std::string& block_name) {
  if (sim_case == nullptr || block_name.empty()) return {};
  CplSimCaseObject block(block_name.c_str(), kProcessBlockClass, *sim_case, 0);
  if (block.IsValid() == 0) return {};
  const std::string model = SlotText(block, "ITEM MODEL");
  return model.empty() ? " " : model;
}

struct SizingRun {
  HWND parent;
  CplProject& project;
  CplSimCase* sim_case;
  SizedList& sized;
};

// Sizes one component on its own: through its custom model, else the sizing
// dialog. Answers nothing when it has neither (it is then sized in batch).
std::optional<int> SizeInteractively(SizingRun& run, CplProjectObject& component, const std::string& name, bool resize,
                                     const std::string& category, const std::string& type, const std::string& model) {
  CplSlot custom;
  CplString custom_text;
  int result = 0;
  if (component.GetValueWithInheritance("Custom Model", custom, nullptr) != 0 && custom.GetValue(custom_text) != 0 &&
      custom_text.GetLength() > 0) {
    result = resize ? component.ReSize(0) : component.Size(0);
    if (!resize && result != 0) run.sized.Add(name);
    ProjectSelection_RunCustomModel(&component, 1);
  } else if (pl::facade::IsExpertAvailable2(category.c_str(), type.c_str(), model.c_str()) != 0) {
    // The dialog starts from whatever input could be prepared.
    resize ? component.PreSizer_for_Resize() : component.PreSizer();
    Quenlo_SetUserMode(0);
    const std::string work_file = pl::objecttree::SizingWorkFile(component.Path());
    result = SzSSSizing(1, "ovrcomp", work_file.c_str(), "size", "", run.parent, 1, &run.project, run.sim_case,
                        &component);
    if (result != 0) {
      Quenlo_SetUserMode(1);
      component.PostSizer();
    } else {
      result = component.Size(0);
      component.PostSizer();
    }
    if (result != 0) run.sized.Add(name);
  } else {
    return std::nullopt;
  }
  if (result != 0) component.SetValuesToDataShareRecord();
  component.SetDatashareSizeflag(result);
  return result;
}

}  // namespace

int CplAppTasks::Sizing(HWND parent, int user_instance, const char* project, const char* scenario, CStrList& components,
                        int interactive) {
  _pl_ld_33(kProjectFile);  // the accessors open it as they need it
  const std::unique_ptr<CplProject> accessor(pl::objecttree::InstantiateProject(user_instance, project, scenario));
  if (!accessor) return 0;
  const std::unique_ptr<CplSimCase> sim_case(
      pl::objecttree::InstantiateSimCase(user_instance, project, scenario, nullptr));
  if (components.GetLength() == 0) accessor->GetEquipment(components, nullptr, 1);

  SizedList sized = SizedList::Read();
  const std::set<std::string> sized_before = sized.names;
  if (sized.valid && Is_pxl_initialized() == 0) {
    pxl_initialize(user_instance, "DESIGN");
  }
  std::set<std::string> to_size;
  for (unsigned long i = 0; i < components.GetLength(); ++i) to_size.insert(components.GetTextAt(i));
  RemoveAddedUtilityStreams(*accessor, to_size, sized_before, interactive);
  if (components.GetLength() > 1) interactive = 0;

  SizingRun run{parent, *accessor, sim_case.get(), sized};
  TList<CplObjectInfoNode> batch;
  int result = 0;
  for (unsigned long i = 0; i < components.GetLength(); ++i) {
    const std::string name = components.GetTextAt(i);
    CplProjectObject component(name.c_str(), kComponentClass, *accessor, 0);
    if (component.IsValid() == 0) {
      result = 0;
      continue;
    }
    char code[pl::facade::kShortTextBufferSize] = {};
    component.GetCategoryCode(code);
    const std::string category = TrimEnd(code);
    code[0] = '\0';
    component.GetItemTypeCode(code);
    const std::string type = TrimEnd(code);
    std::string block;
    {
      const ObjectFileUse use(kProjectFile, ObjectFileUse::Mode::kWrite);
      block = pl::core::ReadTextOr(kProjectFile, name, "type", "");
    }
    const bool resize = sized_before.count(name) != 0 && !ForbidsResize(component);
    const std::string model = BlockModel(sim_case.get(), block);
    component.ReadFromDataShareRecord();

    if (interactive != 0) {
      if (const auto sized_alone = SizeInteractively(run, component, name, resize, category, type, model)) {
        result = *sized_alone;
        continue;
      }
    }
    result = resize ? component.ReSize(0) : component.Size(0);
    if (result != 0) {
      if (!resize) sized.Add(name);
      batch.Append(CplObjectInfoNode(component.ObjectName(), component.Fn(), component.Path(), user_instance,
                                     kComponentClass, nullptr));
    }
    component.SetDatashareSizeflag(result);
  }

  if (interactive == 0) ProjectSelection_RunCustomModel(&batch, 0);
  for (unsigned long i = 0; i < batch.GetLength(); ++i) {
    CplProjectObject component(batch.ItemAt(i)->ObjectName(), kComponentClass, *accessor, 0);
    if (component.IsValid() != 0) component.SetValuesToDataShareRecord();
  }
  return result;
}

CStrList CplAppTasks::GetEquipsForSize(int user_instance, const char* project, const char* scenario) {
  CStrList components;
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() == 0) return components;
  CStrList areas;
  accessor.GetAreas(areas, 1);
  for (unsigned long i = 0; i < areas.GetLength(); ++i) accessor.GetEquipment(components, areas.GetTextAt(i), 1);
  return components;
}
