/*
 * Feeds the cards of a deck one at a time to the line matchers, numbering them upward from a given
 * start. The drivers come in a template form and a layout form and differ in where a card's values
 * go, an object or a list of pairs. The processors below them choose the cards and the start
 * number. What a matcher answers for a single card is not looked at, so 1 from a driver means that
 * the cards were offered, not that a value was stored.
 */
#include "project/decks/card_processors.h"

#include <string_view>

#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "project/decks/card_layout_matching.h"
#include "project/decks/card_line_matching.h"
#include "project/templates/cpl_template.h"

namespace {

// The cards whose first character is one of `first`, in deck order.
CStrList CardsBeginningWith(const CStrList& cards, std::string_view first) {
  CStrList picked;
  for (const std::string& card : cards.Texts()) {
    if (!card.empty() && first.find(card[0]) != std::string_view::npos) picked.Append(card.c_str());
  }
  return picked;
}

int ProcessPicked(CplTemplate* card_template, CStrList* cards, CplValueObject* object, std::string_view first) {
  if (cards == nullptr || object == nullptr) return 1;
  // Picking comes before numbering, so cards passed over use up no number: of "JALPHA", "Q" and
  // "NBETA" the last is read as card 2.
  CStrList picked = CardsBeginningWith(*cards, first);
  // With no card picked the answer is 1 before the template is looked at, even if it is null or
  // invalid.
  if (picked.GetLength() == 0) return 1;
  return ProcessCardsToObject(1, picked, object, card_template, 1, 0, nullptr);
}

}  // namespace

int ProcessCardsToObject(int start, CStrList& cards, CplValueObject* object, CplTemplate* card_template,
                         int skip_leading_blanks, int use_skip_list, CStrList* skip_list) {
  if (object == nullptr || object->IsValid() == 0 || card_template == nullptr || card_template->IsValid() == 0) {
    return 0;
  }
  CStrList slots;
  // The slot list is read once for the whole deck and handed to the matcher with each card.
  card_template->GetSlots(slots, 0, 0);
  int card_number = start;
  for (const std::string& card : cards.Texts()) {
    // The number goes up for every card, also one that matches no slot, so later cards keep their
    // place.
    ProcessLineForIdiomMatchGroup(card.c_str(), object, card_template, slots, card_number++, skip_leading_blanks,
                                  use_skip_list, skip_list);
  }
  return 1;
}

int ProcessCardsToObjectByLayout(int start, CStrList& cards, CplValueObject* object, CplCardParserArray* layout) {
  if (object == nullptr || object->IsValid() == 0 || layout == nullptr) return 0;
  int card_number = start;
  for (const std::string& card : cards.Texts()) ProcessLineByCardLayout(card.c_str(), object, layout, card_number++);
  return 1;
}

int ProcessCardsToPairs(int start, CStrList& cards, CplStrListPair* pairs, CplCardParserArray* layout) {
  // Unlike an object, the pairs and the layout are only tested for null here.
  if (pairs == nullptr || layout == nullptr) return 0;
  int card_number = start;
  for (const std::string& card : cards.Texts()) {
    ProcessLineToPairsByCardLayout(card.c_str(), pairs, layout, card_number++);
  }
  return 1;
}

int ProcessFlatFileCard(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  if (cards == nullptr || object == nullptr || cards->GetLength() == 0) return 1;
  // The driver takes a list it could change, so it is given a copy and the caller's list stays as
  // it was.
  CStrList copy(*cards);
  return ProcessCardsToObject(1, copy, object, card_template, 1, 0, nullptr);
}

int ProcessFlatFileCard(CplCardParserArray* layout, CStrList* cards, CplValueObject* object) {
  if (cards == nullptr || object == nullptr || cards->GetLength() == 0) return 1;
  CStrList copy(*cards);
  return ProcessCardsToObjectByLayout(1, copy, object, layout);
}

int ProcessBulkCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  return ProcessPicked(card_template, cards, object, "JN");
}

int ProcessKCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  return ProcessPicked(card_template, cards, object, "K");
}
