/*
 * Writes a slot value as one text and reads such a text back. FromTextForm tries a number on texts
 * of one or two entries and keeps it only if TextForm gives the same text again, so the writer
 * decides what the reader accepts. Everything else comes back as text, so a list never returns as
 * a list.
 */
#include "platform/objstore/text_form.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/lists/text_codec.h"

namespace pl::objstore {

std::string FormatNumber(double number) {
  // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of room
  // here.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

bool ParseNumber(std::string_view text, double& number) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a minus sign but no leading plus.
  if (text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string TextForm(const SlotValue& value) {
  switch (value.kind) {
    case SlotKind::kNumber: {
      const std::string number = FormatNumber(value.number);
      if (value.units.empty()) return lists::JoinEntries({number}, kTextListSeparator);
      return lists::JoinEntries({number, value.units}, kTextListSeparator);
    }
    case SlotKind::kList: {
      const std::vector<std::string_view> entries(value.list.begin(), value.list.end());
      return lists::JoinEntries(entries, kTextListSeparator);
    }
    case SlotKind::kText:
      break;
  }
  return value.text;
}

SlotValue FromTextForm(std::string_view text) {
  const std::vector<std::string> entries = lists::SplitEntries(text, kTextListSeparator);
  double number = 0;
  if ((entries.size() == 1 || entries.size() == 2) && ParseNumber(entries[0], number)) {
    SlotValue value = SlotValue::Number(number, entries.size() == 2 ? entries[1] : std::string());
    // "1.50" parses as 1.5 but is written "1.5", so it stays text and keeps its last zero.
    if (TextForm(value) == text) return value;
  }
  return SlotValue::Text(std::string(text));
}

}  // namespace pl::objstore
