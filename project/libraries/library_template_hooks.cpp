// The libraries' side of the templates' library questions: a template asks
// through these functions, set once the libraries are linked in, for the
// unit system and cost basis of a library and for what it needs of the
// entries of a unit-cost library item.
#include <memory>
#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/libraries/cpl_library.h"
#include "project/libraries/ucl_entry.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/templates/template_library_hooks.h"

namespace {

constexpr unsigned long kAreaClass = 155;

int HookLibraryIp(CplValueObject& object, int& ip) {
  auto* library = dynamic_cast<CplLibrary*>(&object);
  if (library == nullptr) return 0;
  ip = library->IsIP() != 0 ? 1 : 0;
  return 1;
}

int HookLibraryCostBasis(CplValueObject& object, std::string& basis) {
  auto* library = dynamic_cast<CplLibrary*>(&object);
  CplString text;
  if (library == nullptr || library->GetLibCostBasis(text) == 0) return 0;
  basis = text.str();
  return 1;
}

// The entry's library item, opened in its area of its project for this one
// question and closed again.
int HookEntryIp(CplValueObject& object, int& ip) {
  auto* entry = dynamic_cast<CplUCLEntry*>(&object);
  if (entry == nullptr) return 0;
  CplProject project(entry->UserInstance(), entry->ProjectName(), entry->ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return 0;
  CplProjectObject area(entry->AreaName(), kAreaClass, project, 0);
  if (area.IsValid() == 0) return 0;
  CplUCLObject item(entry->ObjectName(), area, 0);
  if (item.IsValid() == 0) return 0;
  ip = item.IsUnitMetric() != 0 ? 0 : 1;
  return 1;
}

const char* HookEntrySetProject(CplValueObject& object) {
  auto* set = dynamic_cast<CplUCLEntrySet*>(&object);
  return set != nullptr ? set->ProjectName() : nullptr;
}

const char* HookEntrySetScenario(CplValueObject& object) {
  auto* set = dynamic_cast<CplUCLEntrySet*>(&object);
  return set != nullptr ? set->ScenarioName() : nullptr;
}

int HookEntrySetEntries(CplValueObject& object, CStrList& entries) {
  auto* set = dynamic_cast<CplUCLEntrySet*>(&object);
  return set != nullptr ? set->GetEntries(entries) : 0;
}

const bool kLibraryTemplateHooksSet = [] {
  pl::templates::SetTemplateLibraryHooks({&HookLibraryIp, &HookLibraryCostBasis, &HookEntryIp, &HookEntrySetProject,
                                          &HookEntrySetScenario, &HookEntrySetEntries});
  return true;
}();

}  // namespace

// Named by pl_libraries' link option, so that every program linking the
// libraries links this file and sets the hooks.
extern "C" const bool* const plLibraryTemplateHooksSet = &kLibraryTemplateHooksSet;
