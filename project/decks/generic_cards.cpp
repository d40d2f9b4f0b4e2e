// The generic deck: one object's fields in one card form, with the blank
// cards its form makes, the fix-ups of the process-control and cost-library
// cards, the G CIVIL / G STEEL composite and the default texts of class
// 22015.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/base/value_slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_writers.h"
#include "project/decks/field_layout.h"
#include "project/decks/set_value_cards.h"
#include "project/templates/cpl_template.h"

namespace pl::decks {
namespace {

// A deck holds at most this many cards.
constexpr int kMaxCards = 1000;

Card NewCard(const CardForm& form, std::size_t cards_before) { return CodeCard(CodeOfCard(form, cards_before)); }

// Makes card index `k` exist: a prune deck one card at a time, a full deck
// all of its cards at once.
void InsertAdditionalBlankCard(Cards& cards, std::size_t k, const CardForm& form, int highest) {
  if (cards.size() > k) return;
  const std::size_t count = form.prune != 0 ? k + 1 : std::max<std::size_t>(static_cast<std::size_t>(highest), k + 1);
  while (cards.size() < count) cards.push_back(NewCard(form, cards.size()));
}

void ApplyFixUp(Cards& cards, FixUp fix_up) {
  if (fix_up == FixUp::kProcessControl && cards.size() == 2) {
    // Columns 8 to 13 of the first card repeat on the second.
    std::copy_n(cards[0].text.begin() + 7, 6, cards[1].text.begin() + 7);
  }
  if (fix_up == FixUp::kCostLibrary && cards.size() == 3) {
    cards[1].text[2] = '*';
    cards[2].text[2] = '*';
  }
}

std::vector<std::string> SplitCards(const std::string& deck) {
  std::vector<std::string> cards;
  if (deck.empty()) return cards;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = deck.find('\n', start);
    cards.push_back(deck.substr(start, end - start));
    if (end == std::string::npos) return cards;
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> SlotNamesOf(CplValueObject& object) {
  auto names = object.SlotNames();
  return names.ok() ? std::move(*names) : std::vector<std::string>();
}

std::string GenericDeck(const std::vector<std::string>& names, const ValueOf& value_of, CplTemplate& slot_template,
                        const CardForm& form, FixUp fix_up, ValueSource source) {
  WriterLayouts layouts(slot_template);
  // A full deck has every card up to the largest card number.
  const int highest = form.prune != 0 ? 0 : layouts.HighestCardNumber(kMaxCards);
  Cards cards;
  SetValueFields set_values;
  for (const std::string& name : names) {
    if (name.empty() || !layouts.Has(name)) continue;
    const auto layout = layouts.ByAttributes(name);
    if (!layout) continue;
    const auto value = value_of(name.c_str());
    if (!value) continue;
    const auto field = FormatFieldValue(*value, name.c_str(), *layout, source);
    if (!field || IsRemarkSlot(name.c_str()) || layout->cardNumber > kMaxCards) continue;
    const std::size_t k = layout->cardNumber > 0 ? static_cast<std::size_t>(layout->cardNumber - 1) : 0;
    InsertAdditionalBlankCard(cards, k, form, highest);
    // A slot without a unit type leaves columns 4 and 5 as they are.
    const std::string_view unit_type_id = cards[k].text[0] == 'M' ? layouts.UnitTypeId(name) : std::string_view();
    PlaceField(cards[k], *layout, *field, Placement::kGeneric, unit_type_id);
    set_values.Placed(cards, k, name, *value, *layout);
  }
  set_values.Check();
  if (form.prune != 0) RemoveUnwrittenCards(cards);
  ApplyFixUp(cards, fix_up);
  return JoinCards(cards);
}

std::string GenericObjectDeck(CplValueObject& object, CplTemplate& slot_template, const CardForm& form, FixUp fix_up) {
  const std::vector<std::string> names = SlotNamesOf(object);
  const ValueOf value_of = [&object](const char* name) -> std::optional<CplSlot> {
    CplSlot value;
    if (object.GetValue(name, value) == 0) return std::nullopt;
    return value;
  };
  return GenericDeck(names, value_of, slot_template, form, fix_up);
}

DeckResult CivilSteelDeck(CplValueObject& object, CplTemplate& slot_template) {
  const std::string civil = GenericObjectDeck(object, slot_template, CardForm{kCivilCardCode, {}, 0, 0, 0, 0, 0});
  const std::string steel = GenericObjectDeck(object, slot_template, CardForm{kSteelCardCode, {}, 0, 0, 0, 0, 0});
  const std::vector<std::string> civil_cards = SplitCards(civil);
  const std::vector<std::string> steel_cards = SplitCards(steel);
  std::vector<std::string> cards;
  if (!civil_cards.empty()) cards.push_back(civil_cards[0]);
  if (steel_cards.size() == 2) cards.push_back(steel_cards[1]);
  if (cards.empty()) return DeckResult::Written(steel);
  std::string deck = cards[0];
  if (cards.size() == 2) deck += "\n" + cards[1];
  return DeckResult::Written(deck);
}

int SetDefaultTexts(CplValueObject& object, CplTemplate& slot_template) {
  CStrList names;
  slot_template.GetSlots(names, 0, 0);
  bool set = false;
  for (const std::string& name : names.Texts()) {
    if (CplString(name).IsBlank() != 0) continue;
    CplString text;
    if (slot_template.GetSlotAttribute(name.c_str(), "Def Text", text) == 0) continue;
    if (object.SetValue(name.c_str(), text, 0) != 0) set = true;
  }
  if (set && object.IsBoundValueSlot() != 0) static_cast<CplValueSlot&>(object).Process();
  return set ? 1 : 0;
}

}  // namespace pl::decks
