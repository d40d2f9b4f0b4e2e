/*
 * Works out which columns of a card belong to which field and finds the first value that does not
 * stand where its field wants it. Both FlatCardFields forms give fields in column order, with
 * first and last columns counted from 1 and both included. MisplacedValueIn depends on that order,
 * since it walks the card and the fields side by side. NoteMisplacedValues applies it to a list of
 * cards.
 */
#include "project/decks/flat_card_placement.h"

#include <algorithm>
#include <utility>

#include "platform/lists/str_list.h"
#include "platform/util/quoted_value.h"
#include "project/decks/card_parser_array.h"
#include "project/decks/card_reading.h"
#include "project/decks/match_field.h"
#include "project/decks/number_field_watch.h"
#include "project/decks/run_over_fields.h"

namespace pl::decks {
namespace {

bool IsPlacementBlank(char c) { return c == ' ' || c == '\t'; }

bool HoldsText(int slot_type) { return slot_type == 0; }

// The characters from `column` (from 1) up to the next blank.
std::string_view WordAt(std::string_view card, std::size_t column) {
  // `column` must be at least 1, as 0 would wrap round and make substr throw.
  const std::string_view rest = card.substr(column - 1);
  return rest.substr(0, std::min(rest.find_first_of(" \t"), rest.size()));
}

}  // namespace

std::vector<CardValueField> FlatCardFields(CplTemplate& card_template, const CStrList& slots, int card_number) {
  std::vector<CardValueField> fields;
  const CardFields placed = FieldsOnCard(card_template, slots, "Card Number", card_number);
  for (const PlacedField& each : *placed) {
    if (each.field.start < 1 || each.field.length <= 0) continue;  // columns count from 1
    const auto first = static_cast<std::size_t>(each.field.start);
    // The last column is included: start 54 with length 10 gives columns 54 to 63.
    fields.push_back(
        {each.slot, first, first + static_cast<std::size_t>(each.field.length) - 1, HoldsText(each.field.slot_type)});
  }
  std::sort(fields.begin(), fields.end(),
            [](const CardValueField& a, const CardValueField& b) { return a.first < b.first; });
  return fields;
}

// A layout's columns run together into a field while they are claimed by
// one slot, as the layout reader walks them.
std::vector<CardValueField> FlatCardFields(const CplCardParserArray& layout) {
  std::vector<CardValueField> fields;
  const auto card = layout.m_lineMap.find(1);
  if (card == layout.m_lineMap.end()) return fields;
  for (const auto& [column, node] : card->second.m_posMap) {
    if (column < 1) continue;  // columns count from 1
    const auto at = static_cast<std::size_t>(column);
    // A column extends the open field only when it adjoins it and its end name is that field's
    // slot: 5, 6 and 7 of one slot become one field 5-7, while a gap after 7 opens another. A new
    // field takes the start name instead.
    if (!fields.empty() && fields.back().last + 1 == at && fields.back().slot == node.GetEndName()) {
      fields.back().last = at;
      continue;
    }
    fields.push_back({node.GetStartName(), at, at, HoldsText(node.GetSlotType())});
  }
  return fields;
}

std::optional<std::string> MisplacedValueIn(std::string_view card, const std::vector<CardValueField>& fields) {
  if (fields.empty()) return std::nullopt;
  std::vector<FieldColumns> columns;
  columns.reserve(fields.size());
  for (const CardValueField& field : fields) columns.push_back({field.slot, field.first, field.last, !field.text});
  const std::optional<RunOver> run = FirstRunOver(card, columns);
  // The value that runs over its field, when it stands before `column`.
  const auto run_before = [&](std::size_t column) -> std::optional<std::string> {
    // Only a run that starts strictly earlier wins, so the fault reported is the first in column
    // order.
    if (run && run->from < column) return RunOverText(card, *run);
    return std::nullopt;
  };
  auto field = fields.begin();
  // Starts at the first field, which leaves the line's code unchecked; a card that ends before
  // that field has nothing to check.
  for (std::size_t column = fields.front().first; column <= card.size(); ++column) {
    while (field != fields.end() && field->last < column) ++field;
    const bool in_field = field != fields.end() && field->first <= column;
    if (IsPlacementBlank(card[column - 1])) continue;
    if (!in_field) {
      if (auto earlier = run_before(column)) return earlier;
      return "column " + std::to_string(column) + ": " + pl::util::QuotedValue(WordAt(card, column)) +
             " stands between fields, where none reads it";
    }
    // Text must begin at its field's first column, while a number may stand behind leading blanks.
    if (field->text && column > field->first) {
      if (auto earlier = run_before(column)) return earlier;
      // Cuts the value at the field's end or the card's, whichever comes first: field 54-63, a
      // card of 61 characters and column 59 give 61 - 59 + 1 = 3 characters.
      const std::string_view value = card.substr(column - 1, std::min(field->last, card.size()) - column + 1);
      return "column " + std::to_string(column) + ": " + field->slot + " " +
             pl::util::QuotedValue(value.substr(0, value.find_last_not_of(" \t") + 1)) + " begins after its field's first column, " +
             std::to_string(field->first);
    }
    // The rest of the field holds no misplaced character.
    column = std::min(field->last, card.size());
  }
  // No misplaced character was met, so the run, wherever it starts, is the only fault left.
  if (run) return RunOverText(card, *run);
  return std::nullopt;
}

void NoteMisplacedValues(const CStrList& cards, const std::vector<CardValueField>& fields) {
  // Without a watch the cards are not even scanned.
  if (!IsNotingFields()) return;
  ForEachCard(cards, 0, [&fields](const char* card, int) {
    if (auto misplaced = MisplacedValueIn(card, fields)) NoteCardFault(card, std::move(*misplaced));
  });
}

}  // namespace pl::decks
