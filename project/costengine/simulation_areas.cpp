// The project's areas after a simulator import (one per flowsheet of the
// simulation case "proc"), one area at a time, and the main area of a new
// project with the defaults of the running product.
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/lists/list2.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/loader.h"
#include "platform/services/display_mapper.h"
#include "platform/settings/registry.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/sizer_options.h"
#include "project/core/unit_system.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/sim_case_names.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::classes::kAreaClass;

using pl::costengine::kCaseFile;
using pl::costengine::kFlowsheets;
using pl::costengine::kOtherObjects;
constexpr const char* kMiscellaneousArea = "Miscellaneous Flowsheet Area";
constexpr const char* kDisplayNames = "Area display names";
constexpr const char* kAreaList = "List of area items";
constexpr const char* kMainArea = "Main Area";
// Area names (and display names) are held to 127 characters.
constexpr std::size_t kAreaNameSize = 128;
// The 260 characters include the terminating null. The buffer is only filled and compared in
// DefaultsOfProduct.
constexpr std::size_t kProductNameSize = 260;

// Lets a null C string be used as text, since building a std::string from a null pointer is
// undefined.
std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The size is that of a character buffer, terminating null included, so at most size - 1
// characters stay: with 128, a text of 127 passes whole and one of 128 loses its last character.
// The size must be at least 1, because size - 1 would wrap around at 0.
std::string Cut(std::string text, std::size_t size) {
  if (text.size() >= size) text.resize(size - 1);
  return text;
}

// The flowsheet areas of the open case file, sorted, and the extra area of
// the objects outside a flowsheet; nothing when the flowsheets cannot be read.
std::optional<std::vector<std::string>> FlowsheetAreas(const char* project_file, const char* sim_file_path) {
  // The unique_ptr frees the loaded list on each way out. A missing list gives nullopt, which the
  // import reports as 0, while an empty list goes on to the single-area case below.
  const std::unique_ptr<CStrList, void (*)(CStrList*)> sorted(lo_load_list2_sorted(kCaseFile, kFlowsheets),
                                                              list2_delete);
  if (!sorted) return std::nullopt;
  std::vector<std::string> areas = sorted->Texts();
  // Nonzero means that the case has no objects outside a flowsheet, so no extra area is wanted.
  if (_pl_af3_7(kCaseFile, kOtherObjects) != 0) return areas;
  if (!areas.empty()) {
    areas.emplace_back(kMiscellaneousArea);
    return areas;
  }
  // A simulation without flowsheets: its one area is named after the
  // simulation file when the project has an area object of that name.
  const std::string path = TextOrEmpty(sim_file_path);
  // Only the file name counts, not its folder: C:\sims\plant.bkp is looked up as plant.bkp,
  // extension included.
  const std::string name = pl::fs::Stem(pl::fs::FileName(path)) + pl::fs::Extension(path);
  if (_pl_ld_31(project_file) != 0) {
    // The key is the area name between "__AREA__" and one trailing space, the form that
    // zyr_save_cost_Api also uses for display names. Without that space an entry is not found.
    const bool listed = _pl_ld_27(project_file, ("__AREA__" + name + " ").c_str()) != 0;
    _pl_ld_33(project_file);
    if (listed) areas.push_back(name);
  }
  return areas;
}

// The slots of the main area that the product adds; links when it takes
// the default area links.
struct ProductDefaults {
  std::vector<std::pair<const char*, const char*>> slots;
  bool links = false;
};

// Chooses by product name in steps, each adding to the one before. No registered name gives
// neither slots nor links; QJX and Norquill stop at the three utility and pipe rack slots; Tradix
// also gets the control center, the substation and the links; other products get the pile
// requirement on top.
ProductDefaults DefaultsOfProduct() {
  char product[kProductNameSize] = {};
  if (PlRegGetProductName(product, sizeof product) == 0) return {};
  ProductDefaults defaults;
  defaults.slots = {{"ArUtilityLengthParameter", "0"}, {"ArUtilityStations", "-"}, {"ArPipeRackLength", "0"}};
  const std::string name = product;
  // QJX matches in either case but Norquill only as written here, so "norquill" takes the full
  // defaults further down.
  if (pl::lists::CompareNoCase(name, "QJX") == 0 || name == "Norquill") return defaults;
  defaults.links = true;
  defaults.slots.insert(defaults.slots.end(), {{"ArPrimaryControlCenterReference", "1"},
                                               {"ArUnitSubstationIdentifier", "1"},
                                               {"ArUnitSubstationSubordinateNumber", "0"}});
  if (pl::lists::CompareNoCase(name, "Tradix") == 0) return defaults;
  defaults.slots.emplace_back("ArPileDesignRequirement", "PILE");
  return defaults;
}

}  // namespace

// Reads the flowsheet names from the case first and then hands them one by one to cco_add_area.
// Returns 0 only when the flowsheet list cannot be read; no simulator, or a case that yields no
// area, counts as success with 1. Repeating the import is harmless to existing areas, because
// cco_add_area finds them by name and leaves them as they are.
int CplAppTasks::zyr_save_cost_Api(int user_instance, const char* project, const char* scenario, char* project_file,
                                   const char* sim_file_path, PL_SIMULATOR_TYPE sim_type) {
  int metric = 0;
  pl::facade::GetProjFileUnits(project_file, metric);
  char simulator[pl::facade::kShortTextBufferSize] = {};
  pl::facade::GetSimSourceType(sim_type, simulator);
  if (pl::lists::CompareNoCase(simulator, "No Simulator") == 0) {
    _pl_af3_5(project_file);
    return 1;
  }
  // The project file is let go before the case file is taken up, and the other way round after the
  // areas are read. FlowsheetAreas relies on this, as it reads the case and briefly takes the
  // project file itself.
  _pl_af3_5(project_file);
  _pl_af3_2(kCaseFile);
  const std::optional<std::vector<std::string>> areas = FlowsheetAreas(project_file, sim_file_path);
  _pl_af3_5(kCaseFile);
  _pl_af3_2(project_file);
  if (!areas) return 0;

  const std::string size = metric != 0 ? "15" : "50";
  for (const std::string& area : *areas) {
    char display[kAreaNameSize] = {};
    // A display name stored for the flowsheet replaces its own name. With "Reaction" stored under
    // "__AREA__A ", flowsheet A becomes area Reaction; without an entry the buffer stays empty and
    // the name A is used.
    _pl_af3_9(project_file, kDisplayNames, ("__AREA__" + area + " ").c_str(), display, sizeof display);
    std::string name = *display != '\0' ? display : Cut(area, kAreaNameSize);
    std::string length = size;
    std::string width = size;
    char unused[] = "PROJ";
    char type[] = "GRADE";
    // An empty height is skipped by cco_add_area, so no height is written for an imported area.
    char height[] = "";
    char object_name[kAreaNameSize] = {};
    cco_add_area(user_instance, project, scenario, project_file, name.data(), unused, type, length.data(), width.data(),
                 height, 0, object_name, 0);
  }
  _pl_af3_4(project_file);
  return 1;
}

// Looks the area up by its cut name and creates it only when it is not there. For an existing area
// the type, sizes and view are ignored and just its object name is handed back. A buffer given as
// object_name must hold 128 characters; null means the caller does not want the name.
int CplAppTasks::cco_add_area(int user_instance, const char* project, const char* scenario, char* /*project_file*/,
                              char* area, char* /*unused_text*/, char* area_type, char* length, char* width,
                              char* height, int project_view, char* object_name, int /*unused_number*/) {
  const std::string name = Cut(TextOrEmpty(area), kAreaNameSize);
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  const auto give_name = [object_name](const CplProjectObject& made) {
    if (object_name != nullptr) pl::facade::CopyOut(made.ObjectName(), object_name, kAreaNameSize);
    return 1;
  };
  if (CplProjectObject existing(name.c_str(), kAreaClass, accessor, 0); existing.IsValid() != 0) {
    return give_name(existing);
  }
  CplProjectObject made(name.c_str(), kAreaClass, accessor, 1);
  if (made.IsValid() == 0) return 0;
  const std::pair<const char*, const char*> sizes[] = {
      {"ArAreaType", area_type}, {"ArAreaLength", length}, {"ArAreaWidth", width}, {"ArAreaHeight", height}};
  for (const auto& [slot, value] : sizes) {
    // A null or empty size leaves the slot alone instead of writing an empty text over it.
    if (value != nullptr && *value != '\0') made.SetValue(slot, value, 0);
  }
  char title[kAreaNameSize] = {};
  // The mapped display text becomes the title; without one, or with an empty one, the area name
  // itself does.
  if (DisplayMapper::GetNodeData(name.c_str(), title, sizeof title) == 0 || *title == '\0') {
    pl::facade::CopyOut(name, title, sizeof title);
  }
  made.SetValue("ArAreaSubAreaTitle", title, 0);
  made.SetValue("CsContractorSetNumber", "1", 0);
  made.SetDefaultAreaSlots();
  made.Commit();
  {
    const std::string file = made.FnWithPath();
    const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kWrite);
    // The entry is keyed by the object name, not the area name, so it can be written only once the
    // object exists. A failure here does not undo the area committed above.
    pl::IgnoreFailure(pl::core::PutText(file, kAreaList, made.ObjectName(), project_view != 0 ? "PROJVIEW" : ""),
                      "the area stands; its list entry was made with it");
  }
  return give_name(made);
}

// Gathers the slots in two parallel lists, where the entry at one index in names belongs to the
// same index in values, and writes them in one call. The append calls must therefore stay in
// pairs. The metric flag is only read.
int CplAppTasks::AddMainAreaLinks(CplProject& project, int& metric) {
  if (project.IsValid() == 0) return 0;
  CplProjectObject area(kMainArea, kAreaClass, project, 1);
  if (area.IsValid() == 0) return 0;
  const char* size = metric != 0 ? "15" : "50";
  CStrList names;
  CStrList values;
  const std::pair<const char*, const char*> common[] = {
      {"ArAreaLength", size},  {"ArAreaWidth", size},          {"ArAreaHeight", ""},
      {"ArAreaType", "GRADE"}, {"CsContractorSetNumber", "1"}, {"ArAreaSubAreaTitle", kMainArea}};
  for (const auto& [slot, value] : common) {
    names.Append(slot);
    values.Append(value);
  }
  const ProductDefaults defaults = DefaultsOfProduct();
  for (const auto& [slot, value] : defaults.slots) {
    names.Append(slot);
    values.Append(value);
  }
  area.UnLoadAllSlots(names, values, 0);
  if (defaults.links) area.SetDefaultAreaLinks();
  area.Commit();
  return 1;
}
