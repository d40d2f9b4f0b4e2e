// The unit-cost library item deck: a "Q" card and the item's code card
// ("LIB") naming the item, with the fields of those two cards and its
// remark cards.
#include <string>

#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_writers.h"
#include "project/decks/deck_writer_hooks.h"
#include "project/decks/field_layout.h"
#include "project/decks/set_value_cards.h"

namespace pl::decks {
namespace {

// The category of every unit-cost library item, for an item held apart
// from the project tree.
constexpr const char* kLibraryCategory = "LIB ";

// The first four characters of the item's category code, trailing blanks
// removed.
std::string ItemCode(CplValueObject& object) {
  const std::string category = ProjectObjectCategoryCode(object).value_or(kLibraryCategory);
  CplString code(category.substr(0, 4));
  code.TrimRight();
  return code.str();
}

}  // namespace

DeckResult UclItemDeck(CplValueObject& object, CplTemplate& slot_template) {
  if (object.IsValid() == 0) return DeckResult::Untouched();
  const std::string code = ItemCode(object);
  Cards cards{CodeCard("Q"), CodeCard(code)};
  Cards remarks;
  WriterLayouts layouts(slot_template);
  SetValueFields set_values;
  for (const std::string& name : SlotNamesOf(object)) {
    if (name.empty() || !layouts.Has(name)) continue;
    const auto layout = layouts.ByAttributes(name);
    if (!layout) continue;
    const auto field = FormatFieldValue(object, name.c_str(), *layout);
    if (!field) continue;
    if (IsRemarkSlot(name.c_str())) {
      remarks.push_back(RemarkCard(*field, layout->cardPos));
      continue;
    }
    if (layout->cardNumber > 1) continue;
    const std::size_t k = static_cast<std::size_t>(layout->cardNumber);
    InsertComponentCard(cards, k, 0, code);
    PlaceField(cards[k], *layout, *field, Placement::kComponent);
    set_values.Placed(cards, k, name, object, *layout);
  }
  PlaceItemName(cards[1], object);
  set_values.Check();
  RemoveUnwrittenCards(cards);
  remarks.insert(remarks.end(), cards.begin(), cards.end());
  return DeckResult::Written(JoinCards(remarks));
}

}  // namespace pl::decks
