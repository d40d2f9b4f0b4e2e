// The project sessions' side of the accessor's hooks: the object tree's
// CplProject copies scenarios into the cache, creates them from templates,
// refreshes the streams file, imports text specs decks and reads and writes
// the currency list through these functions, set once the sessions are
// linked in.
#include "project/api/pl_api.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_session_hooks.h"
#include "project/session/accessor_work.h"

namespace {

int CopyIntoCache(const char* project, const char* scenario) { return plCacheCreateProject(project, scenario, 0, 0); }

int CreateScenario(CplProject& project) { return project.CreateFromTemplate(); }

const bool kHooksSet = [] {
  pl::objecttree::SetProjectSessionHooks({
      .copy_into_cache = &CopyIntoCache,
      .create_scenario = &CreateScenario,
      .create_streams_info = &pl::session::CreateStreamsInfo,
      .import_specs = &pl::session::ImportSpecs,
      .find_item_from_currency_dat = &pl::session::FindItemFromCurrencyDat,
      .append_proj_currency_to_currency_dat = &pl::session::AppendProjCurrencyToCurrencyDat,
  });
  return true;
}();

}  // namespace

// Named by pl_session's link option, so that every program linking the
// sessions links this file and sets the hooks.
extern "C" const bool* const plSessionHooksSet = &kHooksSet;
