// Comparison of a project scenario's numbered basis items with those of a
// standard-basis file of the installation's library.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "platform/fs/name_check.h"
#include "project/config/config_dirs.h"
#include "project/config/config_item_set.h"
#include "project/core/buffers.h"
#include "project/core/project_dirs.h"
#include "project/core/unit_system.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/number_text.h"
#include "project/objecttree/cpl_project.h"

namespace {

constexpr unsigned long kStandardBasisClass = 2205;
// The numbering slot is read into a field of this size.
constexpr std::size_t kNumberTextSize = 512;

// One kind of numbered item: the item-set classes that hold it, joined in
// this order, and the slot that holds each item's number.
struct BasisKind {
  std::initializer_list<unsigned long> classes;
  const char* slot;
};

// The kinds in the order they are compared.
enum Kind { kContractors, kScopeSets, kPower, kPanelboards, kControl, kCraft, kEngineering, kKindCount };
const BasisKind kKinds[kKindCount] = {
    {{2302}, "CsContractorNumber"},
    {{2304, 2306}, "CsContractorSetNumber"},
    {{2319}, "PdId"},
    {{2387}, "PbPanelboardReferenceNumber"},
    {{2321, 2322, 2323}, "PcId"},
    {{2307, 2309, 2308}, "CwWorkforceNumber"},
    {{2312, 2311}, "CsEngineeringWorkforceNumber"},
};

// The numbers of a kind on one side: the lists of its classes joined, every
// entry kept, so that the comparison is one of multisets.
CStrList KindNumbers(unsigned long user_instance, const BasisKind& kind, const char* file, const char* project,
                     const char* scenario) {
  CStrList joined;
  for (const unsigned long class_id : kind.classes) {
    CplProjectConfigItemSet set(user_instance, class_id, file, nullptr, nullptr, project, scenario, 0, nullptr);
    CStrList numbers;
    if (CplAppTasks::EnumerateBasisItemSet(&set, CplString(kind.slot), numbers) == 1) joined.AppendList(numbers, 0);
  }
  return joined;
}

// Whether the two lists hold different numbers, counting repeats: each
// number of the project's takes one equal number out of the file's.
bool Differ(const CStrList& project, CStrList file) {
  if (project.GetLength() != file.GetLength()) return true;
  for (unsigned long i = 0; i < project.GetLength(); ++i) {
    const char* number = project.GetTextAt(i);
    if (file.IsMember(number) == 0) return true;
    file.Delete(number);
  }
  return file.GetLength() != 0;
}

// Keeps the project's object file open while the item sets are read.
class OpenProjectFile {
 public:
  explicit OpenProjectFile(CplProject& project) : project_(project) { project_.OpenFile(); }
  ~OpenProjectFile() { project_.CloseFile(0, 0); }
  OpenProjectFile(const OpenProjectFile&) = delete;
  OpenProjectFile& operator=(const OpenProjectFile&) = delete;

 private:
  CplProject& project_;
};

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

int CplAppTasks::EnumerateBasisItemSet(CplProjectConfigItemSet* set, CplString slot, CStrList& numbers) {
  if (set == nullptr || set->IsValid() == 0) return 0;
  numbers.RemoveAll();
  CStrList names;
  set->GetEntries(names);
  const bool entry_names = slot.IsEmpty() != 0 || slot.IsBlank() != 0;
  int listed = 0;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    if (IsEmpty(name)) continue;
    const std::unique_ptr<CplProjectConfigItem> item(set->InstantiateEntry(name));
    if (item == nullptr || item->IsValid() == 0) continue;
    if (entry_names) {
      listed += numbers.Append(name);
      continue;
    }
    char value[kNumberTextSize] = {};
    if (item->GetValue(slot.Text(), value, sizeof value) == 0) continue;
    // As atoi reads it, but a run of digits too long for an int stops at the
    // end of the int's range instead of wrapping.
    const long number = std::clamp<long>(pl::costengine::LeadingIntegerSaturated(value), INT_MIN, INT_MAX);
    listed += numbers.Append(std::to_string(number).c_str());
  }
  return listed > 0 ? 1 : 0;
}

int CplAppTasks::CompareBasisSpecs(unsigned long user_instance, const char* project, const char* scenario,
                                   const char* basis_file, int& contractors, int& contract_scope_sets,
                                   int& process_control_centres, int& power_distribution_units, int& panelboards,
                                   int& craft_workforces, int& engineering_workforces) {
  int* flags[kKindCount] = {&contractors,      &contract_scope_sets, &power_distribution_units,
                            &panelboards,      &process_control_centres, &craft_workforces,
                            &engineering_workforces};
  for (int* flag : flags) *flag = 0;
  // The file is named inside the library directory, never outside it.
  if (IsEmpty(project) || IsEmpty(basis_file) || !pl::fs::IsValidName(basis_file)) return 0;

  // A project whose units cannot be read compares with the inch-pound library.
  int metric = 0;
  static_cast<void>(pl::facade::GetProjectUnits(project, scenario, metric));
  char dir[pl::facade::kPathBufferSize] = {};
  if (pl::config::GetConfigLibDir(kStandardBasisClass, metric, "", dir) == 0) return 0;
  const std::string file = pl::facade::JoinPath(dir, basis_file);

  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() == 0) return 0;
  const OpenProjectFile open(accessor);
  for (int kind = 0; kind < kKindCount; ++kind) {
    const CStrList own = KindNumbers(user_instance, kKinds[kind], nullptr, project, scenario);
    const CStrList library = KindNumbers(user_instance, kKinds[kind], file.c_str(), nullptr, nullptr);
    if (Differ(own, library)) *flags[kind] = 1;
  }
  return 1;
}
