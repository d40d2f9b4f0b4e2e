// The facade's members whose work is done in project/units/: each hands its
// arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/units/cost_slots.h"
#include "project/units/crafts.h"
#include "project/units/currency.h"
#include "project/units/units_conversion.h"
#include "project/units/units_lists.h"

// Unit conversion, currency, craft-list and cost-slot calls go straight to functions of the same
// name in pl::project_units, and their int result comes back unchanged. Nothing is checked,
// converted or kept here, so a null pointer or empty name reaches the implementation as the caller
// gave it. Output travels through reference and pointer parameters, which still refer to the
// caller's own objects one level down.
int CplOVRLib::GetValueInBaseUOM(CplTemplate* slot_template, CplProject* project, CplString name, CplSlot& value,
                                 int& converted) {
  return pl::project_units::GetValueInBaseUOM(slot_template, project, name, value, converted);
}

int CplOVRLib::GetValueInUOM(CplTemplate* slot_template, CplProject* project, CplString name, CplSlot& value,
                             int& converted) {
  return pl::project_units::GetValueInUOM(slot_template, project, name, value, converted);
}

// The list of names is taken by value, so nothing done with it below can alter the caller's list;
// target is a pointer, so what is written through it is seen by the caller.
int CplOVRLib::GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList names,
                                  CplGenericObjectInMemory* target) {
  return pl::project_units::GetValuesInBaseUOM(object, project, names, target);
}

int CplOVRLib::GetValuesInBaseUOMWithInheritance(CplValueObject* object, CplProject* project, CStrList names,
                                                 CplGenericObjectInMemory* target) {
  return pl::project_units::GetValuesInBaseUOMWithInheritance(object, project, names, target);
}

int CplOVRLib::SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList names,
                              CplGenericObjectInMemory* source) {
  return pl::project_units::SetValuesInUOM(object, project, names, source);
}

int CplOVRLib::GetAreaValuesInBaseUOM(CplValueObject* area, CplProject* project, CStrList names,
                                      CplGenericObjectInMemory* target) {
  return pl::project_units::GetAreaValuesInBaseUOM(area, project, names, target);
}

int CplOVRLib::SetAreaValuesInUOM(CplValueObject* area, CplProject* project, CStrList names,
                                  CplGenericObjectInMemory* source) {
  return pl::project_units::SetAreaValuesInUOM(area, project, names, source);
}

// The amount is a non-const reference, so the implementation works on the caller's slot itself and
// not on a copy. A caller that still needs the old amount has to save it first.
int CplOVRLib::ConvertToProjectCurrency(CplProject* project, CplSlot& amount, CplString target, int& converted) {
  return pl::project_units::ConvertToProjectCurrency(project, amount, target, converted);
}

int CplOVRLib::GetWageCraftList(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config) {
  return pl::project_units::GetWageCraftList(codes, names, config);
}

// The name to look up is passed by value and the answer through a reference. GetProcUnitSlot has
// the same shape with the two roles exchanged.
int CplOVRLib::GetCostSlot(CplValueObject* object, CplString unit_slot, CplString& cost_slot) {
  return pl::project_units::GetCostSlot(object, unit_slot, cost_slot);
}

int CplOVRLib::GetProcUnitSlot(CplValueObject* object, CplString cost_slot, CplString& unit_slot) {
  return pl::project_units::GetProcUnitSlot(object, cost_slot, unit_slot);
}

// Both slot names are plain const char pointers, so the compiler accepts them in either order: the
// unit slot goes first, then the cost slot.
int CplOVRLib::SetProcCurrFacetInfo(CplValueObject* object, const char* unit_slot, const char* cost_slot,
                                    CplTemplate* slot_template) {
  return pl::project_units::SetProcCurrFacetInfo(object, unit_slot, cost_slot, slot_template);
}

// The pointers are passed on untested, and value and units point at storage the caller owns.
int CplOVRLib::GetSummationCosts(unsigned long user_instance, char* file, char* slot, double* value, char* units) {
  return pl::project_units::GetSummationCosts(user_instance, file, slot, value, units);
}

int CplOVRLib::GetOldInsTable(char letter, CplString& table) {
  return pl::project_units::GetOldInsTable(letter, table);
}
