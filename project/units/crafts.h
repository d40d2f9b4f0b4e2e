// The wage crafts of a project: the standard crafts with the project's own.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "project/facade/cpl_ovr_lib.h"

namespace pl::project_units {

int GetWageCraftList(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config);

}  // namespace pl::project_units
