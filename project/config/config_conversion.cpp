// Storing a value given in other units, converted into the units of the slot.
#include "platform/base/slot.h"
#include "project/config/config_object.h"
#include "project/templates/cpl_template.h"

namespace {

bool StartsWithLineFeed(const char* text) { return text[0] == '\n'; }

}  // namespace

int CplProjectConfig::SetValueWithConversion(const char* name, double number, const char* units) {
  if (units == nullptr || StartsWithLineFeed(units)) return 0;
  CplSlot value(number, units);
  return SetValueWithConversion(name, value);
}

int CplProjectConfig::SetValueWithConversion(const char* name, CplSlot& value) {
  if (name == nullptr || StartsWithLineFeed(name)) return 0;
  if (value.IsValid() == 0 && value.HasUnits() != 0) return 0;
  // Only a number has units to convert.
  if (value.IsNumber() == 0) return SetValue(name, value, 0);
  CplSlot current;
  if (GetValue(name, current) != 0 && current.HasUnits() != 0) {
    // A number that cannot be converted is not stored in units it is not in.
    if (current.ConvertValue(value.Number(), value.Units()) == 0) return 0;
    return SetValue(name, current, 0);
  }
  CplTemplate object_template(this, 0);
  CplString units;
  if (object_template.IsValid() != 0 && object_template.GetSlotAttribute(name, "Units", units) != 0 &&
      units.IsEmpty() == 0) {
    CplSlot converted(value.Number(), units);
    if (converted.ConvertValue(value.Number(), value.Units()) == 0) return 0;
    return SetValue(name, converted, 0);
  }
  return SetValue(name, value, 0);
}
