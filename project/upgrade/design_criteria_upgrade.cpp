// The version upgrade of a scenario's design-criteria file.
//
// NOTE: a declaration-level stand-in until the version upgrade is built: the
// file is left as it is (1).
#include "project/upgrade/design_criteria_upgrade.h"

#include "project/facade/cpl_ovr_lib.h"

int pl::upgrade::UpdatedDesCritToCurVer(unsigned long /*user_instance*/, const char* /*design_file*/,
                                      const char* /*project*/, const char* /*scenario*/) {
  return 1;
}
