// Writing a number into the units an object keeps a slot in.
#pragma once

#include "platform/base/slot.h"
#include "platform/base/value_object.h"

namespace pl::templates {

// Writes the number of `value` (a number slot) converted into the units of
// the slot the object has, else into the "Units" the object's template gives
// the slot; as given when there are neither. 0, with nothing written, when
// the number cannot be taken into those units; else the write's answer.
int SetValueInObjectUnits(CplValueObject& object, const char* slot, CplSlot& value);

}  // namespace pl::templates
