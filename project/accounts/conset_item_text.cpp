/*
 * Reads slot values as text and text as contract numbers, keeping a value that cannot be read
 * (nullopt) apart from one that is empty.
 */
#include "project/accounts/conset_item_text.h"

#include <climits>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "project/config/entry_numbers.h"

namespace pl::accounts {

std::optional<std::string> ReadItemText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return text.str();
}

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A text that reads as 0 and one without a number give the same result, and the range admits
// negative numbers.
int ReadContract(std::string_view text) {
  const auto number = ReadInteger(text, INT_MIN, INT_MAX);
  return number ? static_cast<int>(*number) : 0;
}

}  // namespace pl::accounts
