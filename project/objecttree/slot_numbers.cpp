/*
 * Reads slots into local values and converts them, returning nullopt when a read fails.
 */
#include "project/objecttree/slot_numbers.h"

#include <cstdlib>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"

namespace pl::objecttree {

std::optional<double> SlotNumber(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return std::nullopt;
  return NumberIn(value);
}

std::optional<int> SlotTextAsInteger(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  // atoi stops at the first character that is no digit, so "12A" gives 12 and "A12" gives 0.
  return std::atoi(text);
}

}  // namespace pl::objecttree
