// What the copies of installation bulks between a volumetric-model file and
// a component ask of the project's units, which stand above the flat files:
// slots read into base units, slots written back in the project's units, and
// the currency-unit slot of a cost slot. The units set these functions when
// they are linked in; until then each answers 0, so no bulk is copied.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class CplGenericObjectInMemory;
class CplProject;
class CplValueObject;

namespace pl::flatfiles {

// Each function does what the units' function of its name does.
struct ProjectUnitsHooks {
  int (*get_values_in_base_uom)(CplValueObject* object, CplProject* project, CStrList names,
                                CplGenericObjectInMemory* target) = nullptr;
  int (*set_values_in_uom)(CplValueObject* object, CplProject* project, CStrList names,
                           CplGenericObjectInMemory* source) = nullptr;
  int (*get_proc_unit_slot)(CplValueObject* object, CplString cost_slot, CplString& unit_slot) = nullptr;
};

// Takes the units' functions; a null function answers 0.
void SetProjectUnitsHooks(const ProjectUnitsHooks& hooks);

// The hooked functions: their answer, or 0 when none is set.
int GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* target);
int SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* source);
int GetProcUnitSlot(CplValueObject* object, CplString cost_slot, CplString& unit_slot);

}  // namespace pl::flatfiles
