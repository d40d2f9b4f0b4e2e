/*
 * Turns an object, or a list of name and value pairs, into a card deck and hands it out to a
 * buffer or a string. WriteObjectDeck prepares the object and ByWriter picks the writer from its
 * class. The DeckResult they answer carries the return value, the text if there is one, and
 * whether to echo it. The HandOutInto overloads alone touch the caller's output, so both public
 * forms follow the same rules.
 */
#include "project/decks/create_cards.h"

#include <cstring>
#include <optional>
#include <utility>

#include "platform/base/value_object.h"
#include "platform/base/value_slot.h"
#include "platform/lists/str_list_pair.h"
#include "project/decks/card_codes.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_writers.h"
#include "project/decks/deck_writer_hooks.h"
#include "project/decks/field_width_watch.h"
#include "project/decks/process_fields.h"
#include "project/templates/cpl_template.h"

namespace pl::decks {
namespace {

// The project header and area rows are settled before the template test because they use no
// template. Every other row needs a valid one and gives an empty deck with result 0 without it.
DeckResult ByWriter(CplValueObject& object, CplTemplate* slot_template, const CardCodeRow* row) {
  if (row == nullptr) return DeckResult::Empty(0);
  if (row->writer == DeckWriter::kProjectHeader) return DeckResult::Untouched();
  if (row->writer == DeckWriter::kArea) return WriteAreaDeck(object);
  // Every other writer lays the fields out by the template.
  if (slot_template == nullptr || slot_template->IsValid() == 0) return DeckResult::Empty(0);
  CplTemplate& layout = *slot_template;
  switch (row->writer) {
    case DeckWriter::kDefaultTexts:
      // This changes the object itself, and must come first because the deck is then read from the
      // object's values.
      SetDefaultTexts(object, layout);
      return DeckResult::Written(GenericObjectDeck(object, layout, row->form, row->fixUp));
    case DeckWriter::kGeneric:
      return DeckResult::Written(GenericObjectDeck(object, layout, row->form, row->fixUp));
    case DeckWriter::kCivilSteel:
      return CivilSteelDeck(object, layout);
    case DeckWriter::kComponent:
      return ComponentDeck(object, layout);
    case DeckWriter::kUclItem:
      return UclItemDeck(object, layout);
    case DeckWriter::kBulk:
      return BulkDeck(object, layout);
    // Both returned above the switch; they are listed so that it names these writers too.
    case DeckWriter::kProjectHeader:
    case DeckWriter::kArea:
      break;
  }
  return DeckResult::Empty(0);
}

}  // namespace

DeckResult WriteObjectDeck(CplValueObject& object, CplTemplate* slot_template) {
  CountDeckMade();
  const unsigned long class_id = object.ClassId();
  // An object held in memory reads nothing from its file.
  const int opened = !object.InMemory() && object.IsOpen() == 0 ? object.OpenFile() : 0;
  // The writers read the values one at a time, most of them more than once.
  std::optional<CplValueSlot::ListedReads> listed;
  // The cast is valid only after this test. The listed reads last until the function returns, so
  // they cover the marking as well as the writer.
  if (object.IsBoundValueSlot() != 0) listed.emplace(static_cast<CplValueSlot&>(object));
  // A missing or invalid template marks nothing; the deck is written all the same.
  ProcessFields(&object, slot_template);
  // The marking above has to come first, so that the writer sees the "?" values.
  DeckResult written = ByWriter(object, slot_template, FindCardCodeRow(class_id));
  // Only a file opened by this call is closed; an object that came in open stays open.
  if (opened != 0) object.CloseFile(0, 0);
  return written;
}

}  // namespace pl::decks

namespace {

// Without a deck in the result the buffer is left untouched, which differs from an empty deck,
// where it becomes an empty string. The echo shows the text after the cut, as the caller gets it.
int HandOutInto(const pl::decks::DeckResult& written, char* deck, int size) {
  if (written.deck && deck != nullptr && size > 0) {
    const std::string fitted = pl::decks::CutToWholeCards(*written.deck, size);
    // The copy includes the terminating null, so the cut text may be at most size - 1 characters
    // long.
    std::memcpy(deck, fitted.c_str(), fitted.size() + 1);
    if (written.echo) pl::decks::EchoDeck(fitted, written.bulk);
  }
  return written.result;
}

// The echo reads `deck`, since the result's text has been moved out by then.
int HandOutInto(pl::decks::DeckResult written, std::string& deck) {
  if (written.deck) {
    deck = std::move(*written.deck);
    if (written.echo) pl::decks::EchoDeck(deck, written.bulk);
  }
  return written.result;
}

pl::decks::DeckResult PairDeckOf(unsigned long class_id, CplStrListPair* pairs, CplTemplate* slot_template) {
  if (pairs == nullptr || slot_template == nullptr || slot_template->IsValid() == 0) {
    return pl::decks::DeckResult::Empty(0);
  }
  return pl::decks::PairDeck(class_id, *pairs, *slot_template);
}

}  // namespace

int CreateCards(CplValueObject* object, CplTemplate* slot_template, char* deck, int size) {
  if (object == nullptr) return 0;
  // An area's deck is put together for its caller alone: without room for
  // it there is nothing to write.
  if (deck == nullptr || size <= 0) {
    // This must return before WriteObjectDeck, which would already mark the object's fields. Other
    // classes go on without a buffer: their fields are marked and their result is returned, but
    // nothing is copied or echoed.
    const pl::decks::CardCodeRow* row = pl::decks::FindCardCodeRow(object->ClassId());
    if (row != nullptr && row->writer == pl::decks::DeckWriter::kArea) return 0;
  }
  return HandOutInto(pl::decks::WriteObjectDeck(*object, slot_template), deck, size);
}

int CreateCards(unsigned long class_id, CplStrListPair* pairs, CplTemplate* slot_template, char* deck, int size) {
  return HandOutInto(PairDeckOf(class_id, pairs, slot_template), deck, size);
}

int CreateGenericCards(const char* code, CplValueObject* object, CplTemplate* slot_template, char* deck, int size,
                       int prune, int numbered, int unnumbered_value, int first_number, int number_offset,
                       const char* continuation_code) {
  if (object == nullptr || slot_template == nullptr || slot_template->IsValid() == 0) {
    // Unlike CreateCards, this answers 1 for a missing object or template, with an empty deck.
    return HandOutInto(pl::decks::DeckResult::Empty(1), deck, size);
  }
  // The form is filled by position, and first_number comes before unnumbered_value here although
  // the parameters have them the other way round. Both are ints, so a swap would compile.
  const pl::decks::CardForm form{code != nullptr ? code : "",
                                 continuation_code != nullptr ? continuation_code : "",
                                 prune,
                                 numbered,
                                 first_number,
                                 unnumbered_value,
                                 number_offset};
  return HandOutInto(pl::decks::DeckResult::Written(pl::decks::GenericObjectDeck(*object, *slot_template, form)), deck,
                     size);
}

namespace pl::decks {

int CreateCards(CplValueObject* object, CplTemplate* slot_template, std::string& deck) {
  if (object == nullptr) return 0;
  // A string has no size limit, so an area's deck needs no early return here and no card is cut
  // off.
  return HandOutInto(WriteObjectDeck(*object, slot_template), deck);
}

int CreateCards(unsigned long class_id, CplStrListPair* pairs, CplTemplate* slot_template, std::string& deck) {
  return HandOutInto(PairDeckOf(class_id, pairs, slot_template), deck);
}

}  // namespace pl::decks
