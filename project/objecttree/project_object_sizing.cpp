// A component's sizing by the property library: its slots handed over as the
// work object "ovrcomp", the sizing run, and the results taken back. The
// work object lives in "ZYR10000" of the component's own scenario directory.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/base/value_slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/list2.h"
#include "platform/lists/str_list.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/proplib/sizing_tasks.h"
#include "platform/settings/registry.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/interactive_sizing.h"
#include "project/core/object_file_use.h"
#include "project/core/scenario_tests.h"
#include "project/core/slot_pairs.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/model_key.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/simulation_support.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::classes::kComponentClass;
using pl::facade::ObjectFileUse;
using pl::objecttree::JoinDir;

constexpr const char* kWorkObject = "ovrcomp";
constexpr const char* kSimulatorFile = "proc";
constexpr const char* kFilterFile = "m_filter";
constexpr const char* kQxrFilter = "QXR";
constexpr const char* kQxrSlot = "QXRProgram";
constexpr const char* kStreamsIn = "__STREAMS__IN";
constexpr const char* kCardsSlot = "cards";
constexpr unsigned long kAddedUtilityStreamClass = 3105;
using pl::objecttree::kModelKeyLength;
// The simulator object of a component is named by the component's name less
// its model key, at most this long.
constexpr std::size_t kSimObjectNameLength = 36;
constexpr std::size_t kSimParentSize = 512;

// Slots written by an earlier sizing run. A resize takes them out of the input.
constexpr const char* kEarlierResults[] = {"Sizing Error(s)", "Sizing Warning(s)", "Sizing Note(s)",
                                           "Sizing Calculation(s)"};

std::string TrimEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The slot lists of the sizer filter that apply to one component.
class SizerFilter {
 public:
  // Without a cache directory `use_` stays empty and each Add answers false, so no slot is
  // filtered.
  SizerFilter() {
    char dir[pl::facade::kPathBufferSize] = {};
    if (OVRRegGetInstallDir("SystemCacheDir", dir, sizeof dir) != 0 && dir[0] != '\0') {
      use_.emplace(JoinDir(dir, kFilterFile), ObjectFileUse::Mode::kRead);
    }
  }

  // The slot names the filter object `name` lists, appended to `slots`;
  // false when the filter holds no such object.
  bool Add(const std::string& name, CStrList& slots) const {
    // The object is looked for before it is loaded, because a model or template without a filter
    // list is an ordinary case.
    if (!use_ || !use_->ok() || _pl_ld_27(use_->name(), name.c_str()) == 0) return false;
    const std::unique_ptr<CStrList, void (*)(CStrList*)> listed(lo_load_list2(use_->name(), name.c_str()),
                                                                list2_delete);
    if (!listed) return false;
    for (const std::string& slot : listed->Texts()) slots.Append(slot.c_str());
    return true;
  }

 private:
  // Held as long as the filter lives, so the lists for model, template and program are read within
  // one use of the file.
  std::optional<ObjectFileUse> use_;
};

bool IsSizable(CplProjectObject& object) { return object.ClassId() == kComponentClass && object.IsValid() != 0; }

std::string WorkFile(const CplProjectObject& object) { return pl::objecttree::SizingWorkFile(object.Path()); }

// The simulator unit operation the component was mapped from; "" for none.
std::string SimParent(CplProjectObject& object) {
  char map_file[pl::objecttree::kFileNameSize] = {};
  char parent[kSimParentSize] = {};
  // `parent` starts out zeroed, so a component without a mapping file yields the empty text.
  if (object.GetMF(map_file) != 0) size_get_sim_parent(map_file, object.ObjectName(), parent, sizeof parent);
  return parent;
}

// Writes the slots as the work object "ovrcomp" into the scenario's work file. The simulator file
// is named only for a simulator project; otherwise that argument is empty.
int CreateSizingInput(CplProjectObject& object, CStrList& names, CStrList& values) {
  const std::string source =
      pl::facade::IsSimProject(object.ProjectName(), object.ScenarioName()) != 0 ? kSimulatorFile : "";
  return size_task_create_input(WorkFile(object).c_str(), object.ObjectName(), kWorkObject, &names, &values,
                                SimParent(object).c_str(), source.c_str());
}

// The slots the sizer filter names for the component: by its model, its
// interactive sizing template and, when the exchanger design program was
// used, "QXR". `streams` tells whether the model's or the "QXR" list names
// "__STREAMS__IN".
CStrList FilteredSlots(CplProjectObject& object, const char* interactive_template, bool& streams) {
  const SizerFilter filter;
  CStrList by_model;
  if (const char* model = object.Model(); model != nullptr) filter.Add(TrimEnd(model), by_model);
  CStrList by_template;
  if (interactive_template[0] != '\0') {
    filter.Add(std::string("Size Interactive Slots - ") + interactive_template, by_template);
  }
  const std::string name = object.ObjectName();
  // The min keeps the start within the name, as substr throws when it begins past the end. A name
  // shorter than the model key gives an empty object name.
  const std::string sim_object = name.substr(std::min(name.size(), kModelKeyLength), kSimObjectNameLength);
  CplGenericSlot qxr(object.UserInstance(), JoinDir(object.Path(), kSimulatorFile).c_str(), sim_object.c_str(),
                     kQxrSlot);
  CStrList by_program;
  // The existence of the QXRProgram slot on the simulator object is the sign that the design
  // program was used; its value is not read.
  if (qxr.Exists() != 0) filter.Add(kQxrFilter, by_program);
  streams = by_model.IsMember(kStreamsIn) != 0 || by_program.IsMember(kStreamsIn) != 0;

  CStrList filtered;
  for (const CStrList* list : {&by_model, &by_template, &by_program}) {
    for (const std::string& slot : list->Texts()) filtered.Append(slot.c_str());
  }
  return filtered;
}

// A result counts as a number unless the template's "Slot Type" of the slot reads as 0.
bool IsTextSlot(CplProjectObject& object, const char* slot) {
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(&object, &slot_template) == 0 || slot_template == nullptr) return false;
  CplString type;
  // atoi also gives 0 for a type that does not begin with a number, so such a slot counts as text.
  // Without a template or the attribute the answer is false, and the value may still be taken as a
  // number.
  return slot_template->GetSlotAttribute(slot, "Slot Type", type) != 0 && std::atoi(type.Text()) == 0;
}

// Both codes are compared without trailing blanks and without regard to case, so "dtw " matches as
// well.
bool IsMultiDiameterTower(const char* category, const char* type) {
  return pl::lists::CompareNoCase(TrimEnd(category), "DTW") == 0 &&
         pl::lists::CompareNoCase(TrimEnd(type), "TOWER") == 0;
}

}  // namespace

// Prepares the work object, runs the sizing and takes the results back, each step only if the one
// before succeeded. The custom model runs for a sizable component even when the sizing failed, and
// does not change the returned result.
int CplProjectObject::Size(int mode) {
  if (!IsSizable(*this)) return 0;
  int result = 0;
  if (PreSizer() == 1 && pl::objecttree::SizeComponent(kWorkObject, ProjectName(), ScenarioName(), UserInstance(),
                                                       kSimulatorFile, nullptr, mode) != 0) {
    result = PostSizer();
  }
  ProjectSelection_RunCustomModel(this, 1);
  return result;
}

// The same three steps as Size, but with the input cleared of earlier sizing data and without the
// custom model run.
int CplProjectObject::ReSize(int mode) {
  if (!IsSizable(*this)) return 0;
  if (PreSizer_for_Resize() != 1) return 0;
  if (pl::objecttree::SizeComponent(kWorkObject, ProjectName(), ScenarioName(), UserInstance(), kSimulatorFile, nullptr,
                                    mode) == 0) {
    return 0;
  }
  return PostSizer();
}

// Copies the stored slots and adds the records of the connected ports; the component itself is not
// changed. The "cards" slot is kept out of the sizing input.
int CplProjectObject::PreSizer() {
  if (!IsSizable(*this)) return 0;
  CStrList names;
  CStrList values;
  if (LoadAllSlots(names, values, 0, 0) == 0) return 0;
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  GetConnectedPortsAllInfo(project, names, values);
  list2_delete_slot(&names, &values, kCardsSlot);
  return CreateSizingInput(*this, names, values) != 0 ? 1 : 0;
}

// Unlike PreSizer this changes the component: filtered slots, connected utility streams and, for a
// reconfigured tower, internal data are deleted. The slots must be loaded after the deletions, or
// the input would still carry what was removed.
int CplProjectObject::PreSizer_for_Resize() {
  if (!IsSizable(*this)) return 0;
  char category[pl::facade::kShortTextBufferSize] = {};
  char type[pl::facade::kShortTextBufferSize] = {};
  char interactive[pl::facade::kShortTextBufferSize] = {};
  GetCategoryCode(category);
  GetItemTypeCode(type);
  pl::facade::GetInteractiveSizerTemplateCode(category, type, interactive);
  // Done before the filter and the loading, so that data of the former configuration does not
  // reach the input.
  if (IsMultiDiameterTower(category, type) && IsConfigChanged() != 0) RemoveInternalData();

  // The filtered slots are deleted by name, so the slots kept keep their
  // facets ("Loc", units).
  bool keeps_streams = false;
  CStrList filtered = FilteredSlots(*this, interactive, keeps_streams);
  if (filtered.GetLength() > 0) DeleteSlots(filtered);

  CStrList names;
  CStrList values;
  if (LoadAllSlots(names, values, 0, 0) == 0) return 0;
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  // Must come before the port records are collected, or they would still name the deleted utility
  // streams.
  DeleteConnectedStreamsofClass(project, kAddedUtilityStreamClass);
  // When the model's or the QXR filter list names the incoming streams, no port records are added
  // to the input.
  if (!keeps_streams) GetConnectedPortsAllInfo(project, names, values);
  list2_delete_slot(&names, &values, kCardsSlot);
  for (const char* slot : kEarlierResults) list2_delete_slot(&names, &values, slot);
  CreateSizingInput(*this, names, values);
  return 1;
}

// Takes the results over in two passes. The first writes them with unit conversion; then blank
// slots and old connection records are deleted, and the second restores results lost in that
// deletion. The connections are rebuilt last.
int CplProjectObject::PostSizer() {
  if (!IsSizable(*this)) return 0;
  CStrList names;
  CStrList values;
  size_task_get_result(WorkFile(*this).c_str(), kWorkObject, &names, &values);
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const std::string name = names.GetTextAt(i);
    const std::string value = values.GetTextAt(i);
    // Blank results are not written here; they stay in the lists, which name the slots to delete
    // further down.
    if (name.empty() || value.empty()) continue;
    CplSlot slot(value.c_str(), PL_SLOT_TYPE_ANY);
    // Both tests must hold for a number: a value such as "12" in a slot that the template types as
    // text is written as text, without conversion.
    if (!IsTextSlot(*this, name.c_str()) && slot.IsValid() != 0 && slot.IsNumber() != 0) {
      SetValueWithConversion(name.c_str(), slot);
    } else {
      SetValue(name.c_str(), value.c_str(), 0);
    }
    const std::string stored = ReadText(name.c_str()).value_or("");
    // A converted number reads back differently from the result. The list takes over the stored
    // text, or the last loop would find a difference and overwrite the number with the unconverted
    // text.
    if (stored != value) list2_add_slot_value(&names, &values, name.c_str(), stored.c_str());
  }
  saveEC();

  pl::core::ClearReservedEntries(&names, &values);
  CStrList to_delete;
  pl::core::GetBlankSlots(&names, &values, &to_delete);
  // The component's old connection records go as well, so that only those among the results are
  // left for rebuilding.
  GetConnectInfoSlots(to_delete);
  DeleteSlots(to_delete);
  // Only now may the blanks leave the lists, since GetBlankSlots needed them to find the slots to
  // delete.
  pl::core::ClearBlankEntries(&names, &values);
  // The results stand in the component already, numbers as numbers; only
  // those the deletion took out are written again, as texts.
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    const char* value = values.GetTextAt(i);
    if (ReadText(name).value_or("") != value) SetValue(name, value, 0);
  }
  // Has to follow the loop above, which puts back the connection records it works from.
  ProcessAllConnections();
  return 1;
}

// The first letter rules out most categories early; after that the first three characters decide.
// "DTW" passes, while "DCP" gets past the letter and fails on the prefixes.
int CplProjectObject::CanHaveNozzles() {
  char category[pl::facade::kShortTextBufferSize] = {};
  if (GetCategoryCode(category) == 0 || category[0] != 'D') return 0;
  for (const char* prefix : {"DAT", "DVT", "DHT", "DTW", "DDD"}) {
    if (std::strncmp(category, prefix, 3) == 0) return 1;
  }
  return 0;
}

// Needs three things: a category starting with D or E, a parent area of type MODULE, and one of
// three module types. A missing or invalid area answers 0.
int CplProjectObject::CanHaveLoading() {
  char category[pl::facade::kShortTextBufferSize] = {};
  if (GetCategoryCode(category) == 0 || (category[0] != 'D' && category[0] != 'E')) return 0;
  CplProjectObject* opened = nullptr;
  if (GetParentAreaObject(&opened) == 0 || opened == nullptr) return 0;
  // The opened area belongs to this method from here on and is deleted on each return.
  const std::unique_ptr<CplProjectObject> area(opened);
  if (area->IsValid() == 0) return 0;
  // A slot that is missing or not a text reads as empty, which matches none of the names compared
  // below.
  const auto text_of = [&](const char* slot) {
    CplSlot value;
    return area->GetValue(slot, value) != 0 && value.IsText() != 0 ? CplString(value.Text()) : CplString();
  };
  if (text_of("ArAreaType").Compare("MODULE", 0) != 0) return 0;
  const CplString module_type = text_of("ArModuleType");
  for (const char* type : {"VCB4", "VCB3", "CYLN"}) {
    if (module_type.Compare(type, 0) == 0) return 1;
  }
  return 0;
}
