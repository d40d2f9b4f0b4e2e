/*
 * Writes a number in the units a slot already has, else in the template's units, else unchanged.
 */
#include "project/templates/converted_value.h"

#include "platform/lists/cpl_string.h"
#include "project/templates/cpl_template.h"

namespace pl::templates {

int SetValueInObjectUnits(CplValueObject& object, const char* slot, CplSlot& value) {
  CplSlot stored;
  if (object.GetValue(slot, stored) != 0 && stored.HasUnits() != 0) {
    // Converting into the stored slot itself keeps its units; a failed conversion returns before
    // anything is written.
    if (stored.ConvertValue(value.Number(), value.Units()) == 0) return 0;
    return object.SetValue(slot, stored, 0);
  }
  CplTemplate layout(&object, 0);
  CplString units;
  if (layout.IsValid() != 0 && layout.GetSlotAttribute(slot, "Units", units) != 0 && units.IsEmpty() == 0) {
    // The 0.0 only carries the template's units into the conversion.
    CplSlot converted(0.0, units.Text());
    if (converted.ConvertValue(value.Number(), value.Units()) == 0) return 0;
    return object.SetValue(slot, converted, 0);
  }
  return object.SetValue(slot, value, 0);
}

}  // namespace pl::templates
