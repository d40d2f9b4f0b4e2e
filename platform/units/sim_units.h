// A simulator's unit of a price in the program's terms. Simulators write the
// price of a stream or utility per quantity with their own currency word
// ("$/KG", "usd/kgmole", "EUR / M3"); the program counts money in its own
// cost unit "COST". The simulator's currency is taken as the project's, so
// the number stays as it is.
#pragma once

#include <string>

#include "platform/export.h"

// Upper-cases `units`, drops the blanks around its parts and makes the part
// before the first "/" "COST" ("$/KG" becomes "COST/KG"); 1 when it did.
// A text without "/", or without a quantity after it, is only upper-cased
// and trimmed (0). `value` is left as it is in either case.
PL_EXPORT int units_adjust_sim_units(std::string& units, double& value);
