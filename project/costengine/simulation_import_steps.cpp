// Steps after a simulator import, on the simulation case "proc" of the
// current scenario: the simulator's electricity price into the operating
// costs, fluid classification, the column and flash blocks prepared for
// sizing, the utilities description and the removal of stale work files.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lists/list2.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/units/units_calls.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/simulator_type.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/sim_case_names.h"
#include "project/costengine/task_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"

namespace {

using pl::facade::ObjectFileUse;

using OwnedList = std::unique_ptr<CStrList, void (*)(CStrList*)>;

using pl::costengine::kCaseFile;
constexpr const char* kOperatingCosts = "OP";
constexpr const char* kUnitCosts = "Operating Unit Costs";
using pl::costengine::kFlowsheets;
using pl::costengine::kOtherObjects;
// The slots of this object name further parents; PreprocessTower checks whether they list a block
// too.
constexpr const char* kSubstituteParents = "_substitute_parent_object_";
constexpr const char* kMainColumn = " - MAIN COLUMN";
// Compared without regard to case by IsFlashModel.
constexpr const char* kFlashModels[] = {"ULBRENN", "VARNOK", "FLASH"};
constexpr const char* kStaleWorkFiles[] = {"PROCCN", "PROCAZ", "procbk", "SIZE", "SELECT", "REP_GEN"};
// Stream names are held to 255 characters, block models to 255.
constexpr std::size_t kSimNameSize = 256;

OwnedList NewList() { return OwnedList(list2_create(), list2_delete); }

// The result may be empty when the object cannot be loaded, so callers test it before use. The
// deleter does not run on a null pointer.
OwnedList SortedSlots(const char* file, const char* object) {
  return OwnedList(lo_load_list2_sorted(file, object), list2_delete);
}

std::string LowerCase(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold beyond ASCII.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A text form "first<LF>rest" cut into its first line and the rest.
std::pair<std::string, std::string> FirstAndRest(std::string_view text) {
  const auto end = text.find('\n');
  if (end == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, end)), std::string(text.substr(end + 1))};
}

// A number in the fixed exponent form of the operating costs. The number is
// passed as the long double that "L" asks for.
std::string ExponentText(const char* format, double number) {
  char text[64] = {};
  std::snprintf(text, sizeof text, format, static_cast<long double>(number));
  return text;
}

// The match is case-sensitive and must reach the end of the name. In "T1 - MAIN COLUMN" the 14
// characters start at 2 and end at 16, the length of the name; "T1 - MAIN COLUMN 2" has 18
// characters and is refused.
bool EndsWithMainColumn(const std::string& block) {
  const auto first = block.find(kMainColumn);
  return first != std::string::npos && first + std::string_view(kMainColumn).size() == block.size();
}

bool IsFlashModel(const std::string& model) {
  for (const char* flash : kFlashModels) {
    if (pl::lists::CompareNoCase(model, flash) == 0) return true;
  }
  return false;
}

using pl::costengine::Given;

// The project accessor and the case (without validation) for a step; either
// may be invalid.
struct CaseAccess {
  CaseAccess(int user_instance, const char* project, const char* scenario)
      : project(user_instance, project, scenario, 0, nullptr, nullptr, 0),
        sim_case(user_instance, kCaseFile, project, scenario, 0, PL_SIMULATOR_B) {}
  bool valid() const { return project.IsValid() != 0 && sim_case.IsValid() != 0; }
  CplProject project;
  CplSimCase sim_case;
};

}  // namespace

// Takes a price from the simulation case, converts it to the unit the operating cost already has,
// and writes it back under the matching component. The unit of the cost is kept and only its
// number changes. The result is 1 even when no component matches or the price is missing.
int CplAppTasks::ModifyOpcostVal(const char* utility, const char* component, const char* price_slot) {
  std::string price;
  {
    const ObjectFileUse use(kCaseFile, ObjectFileUse::Mode::kRead);
    price = pl::core::ReadTextOr(kCaseFile, Given(utility) ? utility : "", Given(price_slot) ? price_slot : "", "");
  }
  const auto [number_text, unit_text] = FirstAndRest(price);
  const ObjectFileUse use(kOperatingCosts, ObjectFileUse::Mode::kWrite);
  CStrList* loaded_names = nullptr;
  CStrList* loaded_values = nullptr;
  lo_load_list2_all(kOperatingCosts, kUnitCosts, &loaded_names, &loaded_values);
  const OwnedList names(loaded_names, list2_delete);
  const OwnedList values(loaded_values, list2_delete);
  const std::string wanted = LowerCase(Given(component) ? component : "");
  for (unsigned long i = 0; names && values && i < names->GetLength(); ++i) {
    // Component names match without regard to case, and the first match ends the search.
    if (LowerCase(names->GetTextAt(i)) != wanted) continue;
    const char* old_value = values->GetTextAt(i);
    const std::string target_unit = FirstAndRest(old_value != nullptr ? old_value : "").second;
    double number = std::strtod(number_text.c_str(), nullptr);
    // A missing or unreadable price also parses as 0, so the old cost stays instead of being
    // overwritten with zero.
    if (number == 0) break;
    std::string unit = unit_text;
    // The currency before the slash is replaced by the neutral "COST", so "USD/KWH" becomes
    // "COST/KWH". A unit without a slash is passed as it is.
    if (const auto slash = unit.find('/'); slash != std::string::npos) unit = "COST" + unit.substr(slash);
    units_adjust(unit.c_str(), target_unit.c_str(), &number, nullptr, "", "");
    const std::string value = ExponentText("%8.2LE", number) + "\n" + target_unit;
    // Uses the name as stored, not the lower-case form that was compared.
    list2_modify_slot_value(names.get(), values.get(), names->GetTextAt(i), value.c_str());
    break;
  }
  // The lists go back as a whole, whether or not an entry was changed.
  if (names) lo_unload_list2_all(kOperatingCosts, kUnitCosts, names.get(), values.get());
  _pl_ld_34(kOperatingCosts);
  return 1;
}

// Does nothing when the project or the case is invalid. The property initialization has to come
// before the classification, which gets pointers into the local accessors.
void CplAppTasks::zyr_util_fluid_classifier_Api(int user_instance, const char* project, const char* scenario) {
  CaseAccess access(user_instance, project, scenario);
  if (!access.valid()) return;
  st_prop_Initialize_api(user_instance, project, scenario);
  fl_class_classify_fluids_api_wrap(&access.sim_case, &access.project);
}

// Classifies just the streams listed, where zyr_util_fluid_classifier_Api hands over the whole
// case. One initialization and one pair of accessors serve the full list, and the result for a
// single stream does not stop the loop.
void CplAppTasks::ClassifySimulationStreams(int user_instance, const char* project, const char* scenario,
                                            CStrList& streams) {
  CaseAccess access(user_instance, project, scenario);
  if (!access.valid()) return;
  st_prop_Initialize_api(user_instance, project, scenario);
  for (unsigned long i = 0; i < streams.GetLength(); ++i) {
    std::string stream = streams.GetTextAt(i);
    if (stream.size() >= kSimNameSize) stream.resize(kSimNameSize - 1);
    ClassifyFluid(&access.sim_case, &access.project, stream.c_str());
  }
}

// Does not initialize the stream properties itself; ClassifySimulationStreams does that once
// before its loop. An empty stream name or an invalid accessor gives 0 without a classification.
int CplAppTasks::ClassifyFluid(CplSimCase* sim_case, CplProject* project, const char* stream) {
  if (!Given(stream) || sim_case == nullptr || project == nullptr || sim_case->IsValid() == 0 ||
      project->IsValid() == 0) {
    return 0;
  }
  return fl_class_classify_individual_fluid_api(sim_case, project, stream);
}

// Sorts the blocks of the case into towers and flashes by their model. Each result is a pair of
// parallel lists, with the parent at one index belonging to the block at the same index. The
// caller owns the lists it receives and frees them with list2_delete. It must have the case file
// in use already, as zyr_rw_blocks_init_Api does.
void CplAppTasks::zyr_rw_get_specialblock_list_Api(void** tower_parents, void** tower_blocks, void** flash_parents,
                                                   void** flash_blocks) {
  OwnedList main_parents = NewList();
  OwnedList main_blocks = NewList();
  OwnedList other_parents = NewList();
  OwnedList other_blocks = NewList();
  OwnedList flash_parent_list = NewList();
  OwnedList flash_block_list = NewList();

  std::vector<std::string> parents;
  if (const OwnedList flowsheets = SortedSlots(kCaseFile, kFlowsheets)) parents = flowsheets->Texts();
  // Added after the sorted flowsheets, so blocks outside a flowsheet come last within their group.
  if (_pl_af3_32(kCaseFile, kOtherObjects) != 0) parents.emplace_back(kOtherObjects);
  for (const std::string& parent : parents) {
    const OwnedList blocks = SortedSlots(kCaseFile, parent.c_str());
    for (unsigned long i = 0; blocks && i < blocks->GetLength(); ++i) {
      const std::string block = blocks->GetTextAt(i);
      // This slot holds the class of the parent object and is not a block.
      if (block == pl::classes::kClassIdSlot) continue;
      char model[kSimNameSize] = {};
      _pl_af3_9(kCaseFile, block.c_str(), "ITEM MODEL", model, sizeof model);
      if (pl::facade::IsTower(model) != 0) {
        const bool main = EndsWithMainColumn(block);
        (main ? main_parents : other_parents)->Append(parent.c_str());
        (main ? main_blocks : other_blocks)->Append(block.c_str());
      } else if (IsFlashModel(model)) {
        flash_parent_list->Append(parent.c_str());
        flash_block_list->Append(block.c_str());
      }
    }
  }
  // Main columns come first.
  for (unsigned long i = 0; i < other_blocks->GetLength(); ++i) {
    main_parents->Append(other_parents->GetTextAt(i));
    main_blocks->Append(other_blocks->GetTextAt(i));
  }
  // A list is released only when there is a pointer to take it; otherwise its owner here frees it.
  if (tower_parents != nullptr) *tower_parents = main_parents.release();
  if (tower_blocks != nullptr) *tower_blocks = main_blocks.release();
  if (flash_parents != nullptr) *flash_parents = flash_parent_list.release();
  if (flash_blocks != nullptr) *flash_blocks = flash_block_list.release();
}

// Collects the tower and flash blocks and prepares each with PreprocessTower, all towers before
// the flashes. A null blocks list means every block found; otherwise only its members are
// prepared, so an empty list prepares none.
void CplAppTasks::zyr_rw_blocks_init_Api(int user_instance, const char* project, const char* scenario,
                                         CStrList* blocks) {
  void* lists[4] = {};
  _pl_af3_2(kCaseFile);
  zyr_rw_get_specialblock_list_Api(&lists[0], &lists[1], &lists[2], &lists[3]);
  _pl_af3_5(kCaseFile);
  // The lists get their owners before the accessors are checked, so the early return below frees
  // them as well.
  const OwnedList tower_parents(static_cast<CStrList*>(lists[0]), list2_delete);
  const OwnedList tower_blocks(static_cast<CStrList*>(lists[1]), list2_delete);
  const OwnedList flash_parents(static_cast<CStrList*>(lists[2]), list2_delete);
  const OwnedList flash_blocks(static_cast<CStrList*>(lists[3]), list2_delete);

  CaseAccess access(user_instance, project, scenario);
  if (!access.valid()) return;
  const std::pair<const CStrList*, const CStrList*> passes[] = {{tower_parents.get(), tower_blocks.get()},
                                                                {flash_parents.get(), flash_blocks.get()}};
  // The index is also the kind handed to PreprocessTower: 0 for towers, 1 for flashes.
  for (int kind = 0; kind < 2; ++kind) {
    const auto [parents, names] = passes[kind];
    for (unsigned long i = 0; names != nullptr && parents != nullptr && i < names->GetLength(); ++i) {
      const char* block = names->GetTextAt(i);
      const char* parent = parents->GetTextAt(i);
      if (!Given(block) || !Given(parent) || (blocks != nullptr && blocks->IsMember(block) == 0)) continue;
      PreprocessTower(&access.project, &access.sim_case, block, parent, kind);
    }
  }
}

// Lets tw_init_main prepare one block and then records the names it collected, each with an empty
// text, under the parent and under each substitute parent that lists the block. Returns 0 when an
// accessor, the parent or the case file cannot be used.
int CplAppTasks::PreprocessTower(CplProject* project, CplSimCase* sim_case, const char* block, const char* parent,
                                 int kind) {
  if (project == nullptr || sim_case == nullptr || !Given(block) || !Given(parent) || project->IsValid() == 0 ||
      sim_case->IsValid() == 0) {
    return 0;
  }
  CplSimCaseObject parent_object(parent, pl::classes::kProcessClass, *sim_case, 0);
  if (parent_object.IsValid() == 0) return 0;
  CplSimCaseObject block_object(block, pl::classes::kProcessBlockClass, *sim_case, 0);
  CStrList names;
  tw_init_main(project, sim_case, &parent_object, &block_object, kind, &names);
  // For this simulator type nothing is recorded, and the step has succeeded at this point.
  if (sim_case->SimType() == PL_SIMULATOR_A) return 1;

  const std::string file = sim_case->FnWithPath();
  const char* path = file.c_str();
  if (_pl_ld_32(path) == 0) return 0;
  std::vector<std::string> substitutes;
  // A case without this object is normal: the substitutes stay empty and only the parent gets the
  // names.
  if (const OwnedList listed(lo_load_list2(path, kSubstituteParents), list2_delete); listed) {
    substitutes = listed->Texts();
  }
  for (const std::string& name : names.Texts()) {
    if (name.empty()) continue;
    _pl_ld_13(path, parent, name.c_str(), "");
    for (const std::string& substitute : substitutes) {
      const OwnedList slots(lo_load_list2(path, substitute.c_str()), list2_delete);
      // A substitute counts only if the block is among its own slots; the others are left
      // untouched.
      if (slots && slots->IsMember(block) != 0) _pl_ld_13(path, substitute.c_str(), name.c_str(), "");
    }
  }
  _pl_ld_34(path);
  return 1;
}

// The answer is in type: 1805, 1905 and 2005 give 1, and any other id, such as 1806, gives 0. The
// return value is 1 in both cases and says nothing about the class.
int CplAppTasks::DevelopConfigGetType_Api(unsigned long class_id, int& type) {
  type = class_id == 1805 || class_id == 1905 || class_id == 2005 ? 1 : 0;
  return 1;
}

// Only tries whether the description can be loaded. Its lists are freed unread, and the result of
// the load is what the caller gets.
int CplAppTasks::zyr_main_utility_process_Api() {
  _pl_af3_2("UTILITY");
  CStrList* names = nullptr;
  CStrList* values = nullptr;
  const int loaded = lo_load_list2_all("UTILITY", "Process Utilities Description", &names, &values);
  _pl_af3_5("UTILITY");
  list2_delete(names);
  list2_delete(values);
  return loaded;
}

// Returns 0 whatever happens to the single files, unlike the steps above that report success with
// 1.
int CplAppTasks::ClearOldProcessData_Api() {
  for (const char* file : kStaleWorkFiles) _pl_ld_26(file);
  return 0;
}
