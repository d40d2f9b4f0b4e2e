// The project sessions' side of the accessor's hooks: the object tree's
// CplProject copies scenarios into the cache and creates them from templates
// through these functions, set once the sessions are linked in.
#include "project/api/pl_api.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_session_hooks.h"

namespace {

int CopyIntoCache(const char* project, const char* scenario) { return plCacheCreateProject(project, scenario, 0, 0); }

int CreateScenario(CplProject& project) { return project.CreateFromTemplate(); }

const bool kHooksSet = [] {
  pl::objecttree::SetProjectSessionHooks({&CopyIntoCache, &CreateScenario});
  return true;
}();

}  // namespace

// Named by pl_session's link option, so that every program linking the
// sessions links this file and sets the hooks.
extern "C" const bool* const plSessionHooksSet = &kHooksSet;
