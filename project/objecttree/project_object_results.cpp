// CplProjectObject: the cost results of the item's scenario, and its slots
// merged into a caller's lists.
#include <memory>
#include <string>
#include <vector>

#include "platform/lists/list2.h"
#include "platform/objstore/loader.h"
#include "platform/services/cpl_result.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::facade::ObjectFileUse;

// The results of the object's scenario, in its cache directory; null when
// the directory cannot be named.
std::unique_ptr<CplResult> ScenarioResults(CplProjectObject& object) {
  const auto directory =
      pl::facade::ProjectDirectory(object.ProjectName(), object.ScenarioName(), pl::facade::ProjectBase::kCache);
  if (!directory.ok()) return nullptr;
  return std::make_unique<CplResult>(directory->c_str());
}

// The lists the loader hands out are released with list2_delete, on the early returns as well.
struct ListDeleter {
  void operator()(CStrList* list) const { list2_delete(list); }
};
using OwnedList = std::unique_ptr<CStrList, ListDeleter>;

}  // namespace

// The new results are built aside and become the held ones only after they have loaded. On failure
// both the results held so far and `*result` stay as they were.
int CplProjectObject::LoadResults(CplResult** result) {
  if (IsValid() == 0) return 0;
  std::unique_ptr<CplResult> loaded = ScenarioResults(*this);
  if (!loaded || loaded->IsValid() == 0 || loaded->LoadResults() == 0) return 0;
  HoldResult(std::move(loaded), result);
  return 1;
}

// Differs from LoadResults in not reading the values up front, so a results file that is still
// empty can be opened although loading it answers 0.
int CplProjectObject::OpenResults(CplResult** result) {
  if (IsValid() == 0) return 0;
  std::unique_ptr<CplResult> opened = ScenarioResults(*this);
  if (!opened || opened->IsValid() == 0) return 0;
  HoldResult(std::move(opened), result);
  return 1;
}

// Caller and object end up with the same pointer. The results held before are forgotten and not
// deleted, because an earlier caller may still be using them.
void CplProjectObject::HoldResult(std::unique_ptr<CplResult> result, CplResult** out) {
  if (out != nullptr) *out = result.get();
  SetResult(result.release(), 0);
}

// Deletes the held results, so a pointer that LoadResults or OpenResults handed out earlier must
// not be used or deleted after this.
int CplProjectObject::CloseResults() {
  if (IsValid() == 0 || m_result == nullptr) return 0;
  SetResult(nullptr, 1);
  return 1;
}

// `release` concerns the results held until now: nonzero deletes them, 0 leaves them to whoever
// else has the pointer.
void CplProjectObject::SetResult(CplResult* result, int release) {
  // Holding the held result again must not delete what is then held.
  if (result == m_result) return;
  if (release != 0) delete m_result;
  m_result = result;
}

CplResult* CplProjectObject::GetResult() { return IsValid() != 0 ? m_result : nullptr; }

// Reads from the results passed in, which need not be the ones this object holds; the object only
// supplies its name as the key.
int CplProjectObject::GetResultValue(CplResult& result, const char* slot, char* value, char* units,
                                     char* description) {
  if (IsValid() == 0 || result.IsValid() == 0 || slot == nullptr || *slot == '\0') return 0;
  return result.GetProjectComponentResultValue(ObjectName(), slot, value, units, description);
}

int CplProjectObject::GetResultSlots(CplResult& result, std::vector<std::string>& slots) {
  if (IsValid() == 0 || result.IsValid() == 0) return 0;
  return result.GetProjectComponentResultSlots(ObjectName(), slots);
}

// Both pointers must be to CStrList, since they are cast without a check. A slot the caller
// already has takes the component's value, and the caller's other slots stay.
int CplProjectObject::updateListValues(void* names, void* values) {
  if (names == nullptr || values == nullptr || pl::classes::IsProjectComponentClass(ClassId()) == 0) return 0;
  const std::string file = FnWithPath();
  OwnedList own_names;
  OwnedList own_values;
  {
    // The file is in use only while the slots are read; the merge below works on the loaded
    // copies.
    ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
    CStrList* loaded_names = nullptr;
    CStrList* loaded_values = nullptr;
    if (lo_load_list2_all(file.c_str(), ObjectName(), &loaded_names, &loaded_values) == 0) return 0;
    own_names.reset(loaded_names);
    own_values.reset(loaded_values);
  }
  auto* caller_names = static_cast<CStrList*>(names);
  auto* caller_values = static_cast<CStrList*>(values);
  for (unsigned long i = 0; i < own_names->GetLength(); ++i) {
    // A values list shorter than the names list gives empty texts for the remaining names.
    const char* value = i < own_values->GetLength() ? own_values->GetTextAt(i) : "";
    list2_add_slot_value(caller_names, caller_values, own_names->GetTextAt(i), value);
  }
  return 1;
}
