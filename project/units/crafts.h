// The wage crafts of a project: the standard crafts with the project's own.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/str_list.h"

class CplProjectConfigItemSet;

namespace pl::project_units {

int GetWageCraftList(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config);

}  // namespace pl::project_units
