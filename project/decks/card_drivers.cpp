/*
 * Feeds a list of card lines one after the other into a value object or a list of name and value
 * pairs, reading each line either by a template's slots or by a card layout. Each list driver
 * checks its target and its layout before the first card is read, and then hands ForEachCard a
 * lambda that passes the card's text and number to the line reader. The drivers take no result
 * from the line readers, so an answer of 1 says that the cards were walked, not that a field was
 * stored.
 */
#include "project/decks/card_drivers.h"

#include <string>

#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "project/decks/card_layout_matching.h"
#include "project/decks/card_line_matching.h"
#include "project/decks/card_reading.h"
#include "project/templates/cpl_template.h"

namespace {

// The null test comes first, so IsValid is never called through a null pointer.
bool IsUsable(CplValueObject* object) { return object != nullptr && object->IsValid() != 0; }
bool IsUsable(CplTemplate* card_template) { return card_template != nullptr && card_template->IsValid() != 0; }

}  // namespace

int ProcessCardsToObject(int start, CStrList& cards, CplValueObject* object, CplTemplate* card_template,
                         int skip_leading_blanks, int use_skip_list, CStrList* skip_list) {
  // The overload called below tests the same things, but SlotList() is called on the template
  // while the arguments are built, before that test can run.
  if (!IsUsable(object) || !IsUsable(card_template)) return 0;
  return ProcessCardsToObject(start, cards, object, card_template, card_template->SlotList(), skip_leading_blanks,
                              use_skip_list, skip_list);
}

int ProcessCardsToObject(int start, CStrList& cards, CplValueObject* object, CplTemplate* card_template,
                         CStrList& template_slots, int skip_leading_blanks, int use_skip_list, CStrList* skip_list) {
  if (!IsUsable(object) || !IsUsable(card_template)) return 0;
  pl::decks::ForEachCard(cards, start, [&](const char* card, int card_number) {
    ProcessLineForIdiomMatchGroup(card, object, card_template, template_slots, card_number, skip_leading_blanks,
                                  use_skip_list, skip_list);
  });
  return 1;
}

int ProcessCardsToPairsByTemplate(int start, CStrList& cards, CplStrListPair* pairs, CplTemplate* card_template,
                                  int skip_leading_blanks, int use_skip_list, CStrList* skip_list) {
  // A pair list is tested for null only; validity is asked of the template.
  if (pairs == nullptr || !IsUsable(card_template)) return 0;
  CStrList& slots = card_template->SlotList();
  pl::decks::ForEachCard(cards, start, [&](const char* card, int card_number) {
    ProcessLineForIdiomMatchGroup(card, pairs, card_template, slots, card_number, skip_leading_blanks, use_skip_list,
                                  skip_list);
  });
  return 1;
}

int ProcessCardsToObjectByLayout(int start, CStrList& cards, CplValueObject* object, CplCardParserArray* layout) {
  if (!IsUsable(object) || layout == nullptr) return 0;
  pl::decks::ForEachCard(cards, start, [&](const char* card, int card_number) {
    ProcessLineByCardLayout(card, object, layout, card_number);
  });
  return 1;
}

int ProcessCardsToPairs(int start, CStrList& cards, CplStrListPair* pairs, CplCardParserArray* layout) {
  if (pairs == nullptr || layout == nullptr) return 0;
  pl::decks::ForEachCard(cards, start, [&](const char* card, int card_number) {
    ProcessLineToPairsByCardLayout(card, pairs, layout, card_number);
  });
  return 1;
}

int ProcessCardsToPairs(int start, CStrList& cards, CplStrListPair* pairs, CplCardParserArray* layout,
                        int /*skip_leading_blanks*/, int use_skip_list, CStrList* skip_list) {
  // With no skip list in use nothing has to be held back, so the cards go straight into `pairs`. A
  // null `pairs` takes this way too and gets its 0 from the plain driver.
  if (use_skip_list == 0 || skip_list == nullptr || pairs == nullptr) {
    return ProcessCardsToPairs(start, cards, pairs, layout);
  }
  // The layout walk stores every field it meets: read into a list of our
  // own and take over what is not skipped.
  CplStrListPair read;
  // `read` is always present, so 0 here means a missing layout, and `pairs` is still untouched.
  if (ProcessCardsToPairs(start, cards, &read, layout) == 0) return 0;
  for (unsigned long i = 0; i < read.GetLength(); ++i) {
    // If the cards gave A and B and the skip list names B, only A is carried over.
    if (skip_list->IsMember(read.GetNameAt(i)) == 0) pairs->SetValue(read.GetNameAt(i), read.GetValueAt(i), 0);
  }
  return 1;
}

int ProcessRemarkLine(int card_number, const char* card, CplValueObject* object, CplTemplate* card_template,
                      const char* slot, int skip_leading_blanks) {
  if (!IsUsable(object) || !IsUsable(card_template)) return 0;
  // No ForEachCard runs here, so the carriage returns are dropped on the spot. A null card reads
  // as an empty one, and the named string keeps the text alive during the call.
  const std::string cleaned = pl::decks::WithoutCarriageReturns(card != nullptr ? card : "");
  ProcessLineForIdiomMatchGroup(cleaned.c_str(), object, card_template, card_number, slot, skip_leading_blanks);
  return 1;
}
