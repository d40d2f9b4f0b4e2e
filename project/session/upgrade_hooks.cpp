// The project sessions' side of the upgrade's hook: a scenario without its
// currency list gets one the way a configuration file is applied.
#include "project/api/pl_api.h"
#include "project/upgrade/session_hooks.h"

namespace {

const bool kUpgradeHooksSet = [] {
  pl::upgrade::SetConfigFileApplier(&plSetProjectConfig);
  return true;
}();

}  // namespace

// Named by pl_session's link option, so that every program linking the
// sessions links this file and sets the function.
extern "C" const bool* const plSessionUpgradeHooksSet = &kUpgradeHooksSet;
