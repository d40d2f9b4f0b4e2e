// The upgrade's side of the object tree's hooks: a case brings its design
// criteria to the current layout, and a project's grouped cards make the
// standard-basis links, through these functions, set once the upgrade is
// linked in.
#include "project/objecttree/upper_part_hooks.h"
#include "project/upgrade/area_links.h"
#include "project/upgrade/design_criteria_upgrade.h"
#include "project/upgrade/std_links.h"

namespace {

const bool kHooksSet = [] {
  pl::objecttree::SetUpgradeHooks({
      .update_design_criteria = &pl::upgrade::UpdatedDesCritToCurVer,
      .create_project_links_from_raw = &pl::upgrade::CreateProjectLinksFromRaw,
      .create_standard_basis_links_from_raw = &pl::upgrade::CreateSTDLinksFromRaw,
  });
  return true;
}();

}  // namespace

// Named by pl_upgrade's link option, so that every program linking the
// upgrade links this file and sets the hooks.
extern "C" const bool* const plUpgradeHooksSet = &kHooksSet;
