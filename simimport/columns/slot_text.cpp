/*
 * Reads a slot and then its text form; if either step fails, the result is nullopt, not empty
 * text.
 */
#include "simimport/columns/slot_text.h"

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"

namespace pl::simimport {

std::optional<std::string> ReadSlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return text.str();
}

}  // namespace pl::simimport
