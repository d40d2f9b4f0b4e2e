// The installation-bulk deck: "NB" cards numbered on from the class's NB
// code, the fields placed whole (blanks included) and every card kept at its
// full width.
#include <string>

#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_writers.h"
#include "project/decks/field_layout.h"
#include "project/decks/set_value_cards.h"

namespace pl::decks {
namespace {

// A bulk deck holds at most this many cards.
constexpr int kMaxBulkCards = 1000;

}  // namespace

DeckResult BulkDeck(CplValueObject& object, CplTemplate& slot_template) {
  if (object.IsValid() == 0) return DeckResult::Untouched();
  const std::string_view code = NbCode(object.ClassId());
  Cards cards{CodeCard(code)};
  WriterLayouts layouts(slot_template);
  bool placed = false;
  SetValueFields set_values;
  for (const std::string& name : SlotNamesOf(object)) {
    if (name.empty() || name == "Title") continue;
    bool known = false;
    const auto layout = layouts.Find(name, known);
    if (!layout || layout->cardNumber == 0 || layout->cardNumber > kMaxBulkCards) continue;
    const auto field = FormatFieldValue(object, name.c_str(), *layout);
    if (!field) continue;
    const std::size_t k = static_cast<std::size_t>(layout->cardNumber - 1);
    NB_InsertAdditionalBlankCard(cards, k, code);
    if (PlaceField(cards[k], *layout, *field, Placement::kBulk)) placed = true;
    set_values.Placed(cards, k, name, object, *layout);
  }
  set_values.Check();
  if (!placed) return DeckResult::Empty(1);
  return DeckResult::Written(JoinCards(cards, false), true);
}

}  // namespace pl::decks
