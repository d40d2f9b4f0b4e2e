// The units' side of the configuration's hooks: a wage-rate set lists its
// crafts through this function.
#include "project/config/config_hooks.h"
#include "project/units/crafts.h"

namespace {

const bool kWageCraftListerSet = [] {
  pl::config::SetWageCraftLister(&pl::project_units::GetWageCraftList);
  return true;
}();

}  // namespace

// Named by pl_project_units' link option, so that every program linking the
// units links this file and sets the function.
extern "C" const bool* const plUnitsConfigHooksSet = &kWageCraftListerSet;
