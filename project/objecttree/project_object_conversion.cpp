// CplProjectObject: numbers written in the units the item keeps a slot in.
// A component converts a number into the units of the slot it has, else
// into the units its template gives the slot; other items write as given.
#include "project/core/class_tests.h"
#include "project/objecttree/project_object.h"
#include "project/templates/converted_value.h"

namespace {

bool StartsWithLineFeed(const char* text) { return text[0] == '\n'; }

}  // namespace

int CplProjectObject::SetValueWithConversion(const char* slot, double number, const char* units) {
  if (units == nullptr || StartsWithLineFeed(units)) return 0;
  CplSlot value(number, units);
  return SetValueWithConversion(slot, value);
}

int CplProjectObject::SetValueWithConversion(const char* slot, CplSlot& value) {
  if (slot == nullptr || StartsWithLineFeed(slot)) return 0;
  if (pl::classes::IsProjectComponentClass(ClassId()) == 0 || value.IsNumber() == 0) {
    return SetValue(slot, value, 0);
  }
  return pl::templates::SetValueInObjectUnits(*this, slot, value);
}
