// Converting a money amount into the project's currency.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "project/facade/cpl_ovr_lib.h"

namespace pl::project_units {

int ConvertToProjectCurrency(CplProject* project, CplSlot& amount, CplString target, int& converted);

}  // namespace pl::project_units
