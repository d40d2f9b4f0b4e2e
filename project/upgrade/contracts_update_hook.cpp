// The upgrade's side of the configuration's hooks: an indirects card group
// brings the standard basis's contractors to the program's build through
// this function.
#include "project/config/config_hooks.h"
#include "project/upgrade/contracts_update.h"

namespace {

const bool kContractsUpdaterSet = [] {
  pl::config::SetContractsUpdater(&pl::upgrade::DoCDCSUpdate);
  return true;
}();

}  // namespace

// Named by pl_upgrade's link option, so that every program linking the
// upgrade links this file and sets the function.
extern "C" const bool* const plUpgradeConfigHooksSet = &kContractsUpdaterSet;
