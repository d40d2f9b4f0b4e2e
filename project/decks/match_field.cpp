#include "project/decks/match_field.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/lists/cpl_string.h"
#include "platform/ui/text_output.h"
#include "project/templates/cpl_template.h"

namespace pl::decks {
std::optional<int> ReadNumberAttribute(CplTemplate& card_template, const char* slot, const char* attribute) {
  CplString text;
  if (card_template.GetSlotAttribute(slot, attribute, text) == 0) return std::nullopt;
  errno = 0;
  const long number = std::strtol(text, nullptr, 10);
  if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<MatchField> ReadMatchField(CplTemplate& card_template, const char* slot, const char* card_attribute) {
  const std::optional<int> card = ReadNumberAttribute(card_template, slot, card_attribute);
  const std::optional<int> start = ReadNumberAttribute(card_template, slot, "Card Pos");
  const std::optional<int> length = ReadNumberAttribute(card_template, slot, "Data Length");
  const std::optional<int> slot_type = ReadNumberAttribute(card_template, slot, "Slot Type");
  if (!card || !start || !length || !slot_type) return std::nullopt;
  if (*start < 1 || *start > kCardColumns) return std::nullopt;
  if (*length < 0 || *length > kCardColumns - *start + 1) return std::nullopt;
  return MatchField{*card, *start, *length, *slot_type};
}

std::string CutField(std::string_view line, int start, int length, bool skip_leading_blanks) {
  std::string field;
  bool taking = !skip_leading_blanks;
  bool overflowed = false;
  for (int j = 0; j < length; ++j) {
    const std::size_t at = static_cast<std::size_t>(start - 1 + j);
    if (at >= line.size()) continue;
    const char c = line[at];
    if (!taking && c == ' ') continue;
    taking = true;
    if (field.size() >= static_cast<std::size_t>(kFieldCapacity)) {
      overflowed = true;
      continue;
    }
    field.push_back(c);
  }
  if (overflowed) PrintReaderText("Buffer Overflow.\nIn .ProcessLineForIdiomMatchGroup.\n");
  return field;
}

void PrintReaderText(std::string_view text) { pl::ui::WriteText(text); }

}  // namespace pl::decks
