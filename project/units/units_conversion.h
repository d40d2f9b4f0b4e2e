// One slot value into its base units or into the project's units, by the
// attributes its template gives the slot. Currency amounts go through the
// project currency (base direction) or the import rate (project direction).
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/cpl_string.h"

class CplProject;
class CplSlot;
class CplTemplate;

namespace pl::project_units {

int GetValueInBaseUOM(CplTemplate* slot_template, CplProject* project, CplString name, CplSlot& value, int& converted);
int GetValueInUOM(CplTemplate* slot_template, CplProject* project, CplString name, CplSlot& value, int& converted);

}  // namespace pl::project_units
