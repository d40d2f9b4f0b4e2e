/*
 * Reads decimal texts strictly: trailing characters or a value outside the range of long give
 * nothing.
 */
#include "platform/relations/class_text.h"

#include <charconv>

#include "platform/lists/text_compare.h"

namespace pl::relations {

std::optional<long> ParseDecimal(std::string_view text) {
  while (!text.empty() && lists::IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && lists::IsBlankChar(text.back())) text.remove_suffix(1);
  // from_chars takes no leading plus, so one is dropped; "+-5" keeps its plus and is refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<long> ParseClassId(std::string_view text) {
  if (text.empty()) return 0L;
  return ParseDecimal(text);
}

}  // namespace pl::relations
