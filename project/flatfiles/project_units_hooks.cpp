/*
 * Forwards three unit requests through one table of function pointers shared by the whole program,
 * so this code needs no link to the functions behind it. A call made before its pointer is set
 * answers 0.
 */
#include "project/flatfiles/project_units_hooks.h"

namespace pl::flatfiles {
namespace {

// Constant-initialised, so that the units setting their functions during
// static initialisation find the table ready whatever the order.
constinit ProjectUnitsHooks g_units_hooks{};

}  // namespace

// Replaces the whole table: a pointer left null here clears one set earlier.
void SetProjectUnitsHooks(const ProjectUnitsHooks& hooks) { g_units_hooks = hooks; }

int GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* target) {
  return g_units_hooks.get_values_in_base_uom != nullptr
             ? g_units_hooks.get_values_in_base_uom(object, project, names, target)
             : 0;
}

int SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* source) {
  return g_units_hooks.set_values_in_uom != nullptr
             ? g_units_hooks.set_values_in_uom(object, project, names, source)
             : 0;
}

// Without a hook, unit_slot keeps what the caller had in it.
int GetProcUnitSlot(CplValueObject* object, CplString cost_slot, CplString& unit_slot) {
  return g_units_hooks.get_proc_unit_slot != nullptr
             ? g_units_hooks.get_proc_unit_slot(object, cost_slot, unit_slot)
             : 0;
}

}  // namespace pl::flatfiles
