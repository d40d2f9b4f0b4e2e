// Which slot holds the cost of an item and which its currency unit, the
// "Units" facet of a cost slot, evaluated summation costs, and the names of
// the older insulation schedule tables.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/cpl_string.h"

class CplTemplate;
class CplValueObject;

namespace pl::project_units {

int GetCostSlot(CplValueObject* object, CplString unit_slot, CplString& cost_slot);
int GetProcUnitSlot(CplValueObject* object, CplString cost_slot, CplString& unit_slot);
int SetProcCurrFacetInfo(CplValueObject* object, const char* unit_slot, const char* cost_slot,
                         CplTemplate* slot_template);
int GetSummationCosts(unsigned long user_instance, char* file, char* slot, double* value, char* units);
int GetOldInsTable(char letter, CplString& table);

}  // namespace pl::project_units
