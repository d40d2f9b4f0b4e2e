// Storing a value given in other units, converted into the units of the slot.
#include "platform/base/slot.h"
#include "project/config/config_object.h"
#include "project/core/text_tests.h"
#include "project/templates/converted_value.h"

namespace {

using pl::core::StartsWithLineFeed;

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
  return pl::templates::SetValueInObjectUnits(*this, name, value);
}
