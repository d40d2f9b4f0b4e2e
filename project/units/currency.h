// Converting a money amount into the project's currency.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/cpl_string.h"

class CplProject;
class CplSlot;

namespace pl::project_units {

int ConvertToProjectCurrency(CplProject* project, CplSlot& amount, CplString target, int& converted);

}  // namespace pl::project_units
