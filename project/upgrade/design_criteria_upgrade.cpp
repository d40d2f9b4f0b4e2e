// The version upgrade of a scenario's design-criteria file: the file is left
// as it is and the answer is 1.
#include "project/upgrade/design_criteria_upgrade.h"


int pl::upgrade::UpdatedDesCritToCurVer(unsigned long /*user_instance*/, const char* /*design_file*/,
                                      const char* /*project*/, const char* /*scenario*/) {
  return 1;
}
