#include "project/decks/card_layout_matching.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/value_object.h"
#include "platform/lists/str_list_pair.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/card_parser_array.h"
#include "project/decks/match_field.h"
#include "project/decks/number_field_watch.h"

namespace pl::decks {
namespace {

// `name` points into the layout, which outlives the walk; `first` is the
// column the value begins at.
struct LayoutField {
  const char* name;
  int slot_type = 0;
  std::size_t first = 0;
  std::string text;
};

// Walks `line` over the columns of `card`; `store` takes each accepted
// field. With `blank_starts_next` a field that directly follows another
// starts even at a blank.
template <typename Store>
void MatchLayoutLine(std::string_view line, const CplCardParserLineNode& card, bool blank_starts_next, Store store) {
  std::optional<LayoutField> current;
  const auto covered = [&card](std::size_t column) { return card.m_posMap.count(static_cast<int>(column)) != 0; };
  const std::size_t first_field =
      card.m_posMap.empty() ? 0 : static_cast<std::size_t>(std::max(card.m_posMap.begin()->first, 1));
  // `last`: the field's last column. A value that begins in a column no
  // field covers before it, or runs on past it into one, is not the value
  // the field holds: it is noted and nothing of it is stored.
  const auto end_current = [&](const CplCardParserPosNode* next, std::size_t column, std::size_t last) {
    if (const auto outside = ValueOutsideField(line, current->first, last, first_field, covered)) {
      NoteOutsideField(line, current->name, outside->from, outside->to, outside->runs_in);
    } else {
      NoteNumberField(line, current->name, current->text, current->slot_type);
      if (FitsSlotType(current->text, current->slot_type)) store(current->name, current->text);
    }
    current.reset();
    if (next == nullptr || IsAllBlanks(next->GetStartName()) != 0) return;
    current = LayoutField{next->GetStartName(), next->GetSlotType(), column, std::string(1, line[column - 1])};
  };
  for (std::size_t column = 1; column <= line.size() + 1; ++column) {
    const auto at = column <= line.size() ? card.m_posMap.find(static_cast<int>(column)) : card.m_posMap.end();
    if (at == card.m_posMap.end()) {
      if (current) end_current(nullptr, column, column - 1);
      continue;
    }
    const CplCardParserPosNode& node = at->second;
    const char c = line[column - 1];
    if (!current) {
      if (c != ' ') current = LayoutField{node.GetStartName(), node.GetSlotType(), column, std::string(1, c)};
    } else if (std::strcmp(current->name, node.GetEndName()) == 0) {
      current->text.push_back(c);
    } else {
      end_current(c != ' ' || blank_starts_next ? &node : nullptr, column, column - 1);
    }
  }
  // A value that stands wholly between two fields is read by none.
  if (first_field != 0 && IsNotingFields()) {
    const auto last_field = static_cast<std::size_t>(card.m_posMap.rbegin()->first);
    const auto stray = FirstStrayValue(line, first_field, last_field, true, covered);
    if (stray && !stray->runs_in) NoteCardFault(line, BetweenFieldsText(line, *stray));
  }
}

// The line of `card_number` when the line is worth reading; null otherwise.
const CplCardParserLineNode* CardToRead(const char* line, CplCardParserArray* layout, int card_number) {
  if (line == nullptr || IsAllBlanks(line) != 0 || layout == nullptr) return nullptr;
  const auto at = layout->m_lineMap.find(card_number);
  return at != layout->m_lineMap.end() ? &at->second : nullptr;
}

}  // namespace
}  // namespace pl::decks

int ProcessLineByCardLayout(const char* line, CplValueObject* object, CplCardParserArray* layout, int card_number) {
  const CplCardParserLineNode* card = pl::decks::CardToRead(line, layout, card_number);
  if (card == nullptr || object == nullptr) return 0;
  pl::decks::MatchLayoutLine(line, *card, false, [object](const char* slot, const std::string& text) {
    object->SetValue(slot, text.c_str(), 0);
  });
  return 1;
}

int ProcessLineToPairsByCardLayout(const char* line, CplStrListPair* pairs, CplCardParserArray* layout,
                                   int card_number) {
  const CplCardParserLineNode* card = pl::decks::CardToRead(line, layout, card_number);
  if (card == nullptr || pairs == nullptr) return 0;
  pl::decks::MatchLayoutLine(line, *card, true, [pairs](const char* slot, const std::string& text) {
    pairs->SetValue(slot, text.c_str(), 0);
  });
  return 1;
}
