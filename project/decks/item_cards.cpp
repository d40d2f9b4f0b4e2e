// The processors of item decks read whole: bulk items, library entries,
// rich lines, master files and flat-file records.
#include <string>
#include <string_view>

#include "platform/lists/str_list.h"
#include "project/decks/card_processors.h"
#include "project/decks/card_reading.h"
#include "project/decks/processor_reports.h"
#include "project/templates/cpl_template.h"

namespace {

// The cards (carriage returns dropped) beginning with one of `first`, in
// deck order, and the count of the other cards that are not empty.
struct PickedCards {
  CStrList cards;
  int unknown = 0;
};

// `first` is a set of letters, not a prefix: with "JN", the cards "J1", "X", "" and "N2" give two
// picked and one unknown.
PickedCards PickCards(const CStrList& cards, std::string_view first) {
  PickedCards picked;
  pl::decks::ForEachCard(cards, 0, [&](const char* card, int) {
    // An empty card must leave here, or its terminator, which is not among the letters, would
    // count as an unknown card.
    if (*card == '\0') return;
    if (first.find(*card) != std::string_view::npos) {
      picked.cards.Append(card);
    } else {
      ++picked.unknown;
    }
  });
  return picked;
}

// Returns 1 for a null list or object and when no card was picked; otherwise the result is that of
// ProcessCardsToObject, which gets the picked copy, so the caller's list keeps all its cards.
int ProcessPickedCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object, std::string_view first) {
  pl::decks::ReportProgressStart();
  if (cards == nullptr || object == nullptr) {
    pl::decks::ReportNullArguments(".ProcessProjectCard");
    return 1;
  }
  PickedCards picked = PickCards(*cards, first);
  // Reported before the test for an empty pick, so a deck made up only of unknown cards still has
  // them counted.
  pl::decks::ReportUnknownCards(picked.unknown);
  if (picked.cards.IsEmpty() != 0) return 1;
  return ProcessCardsToObject(1, picked.cards, object, card_template, 1, 0, nullptr);
}

}  // namespace

int ProcessBulkCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  return ProcessPickedCards(card_template, cards, object, "JN");
}

int ProcessKCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  return ProcessPickedCards(card_template, cards, object, "K");
}

// A null list answers 0 here, where the other processors answer 1 and report it; `object` is
// passed on unchecked.
int ProcessRichLines(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  if (cards == nullptr) return 0;
  return ProcessCardsToObject(1, *cards, object, card_template, 1, 0, nullptr);
}

// Unlike the flat-file processors, this starts no progress report and hands an empty list on, and
// it passes 0 rather than 1 as the first argument.
int ProcessMasterFile(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  if (cards == nullptr || object == nullptr) {
    pl::decks::ReportNullArguments(".ProcessMasterFile");
    return 1;
  }
  return ProcessCardsToObject(0, *cards, object, card_template, 1, 0, nullptr);
}

int ProcessMasterFile(CplCardParserArray* layout, CStrList* cards, CplValueObject* object) {
  if (cards == nullptr || object == nullptr) {
    pl::decks::ReportNullArguments(".ProcessMasterFile");
    return 1;
  }
  return ProcessCardsToObjectByLayout(0, *cards, object, layout);
}

// Fetches the template's slots and leaves the rest, the null checks included, to the overload
// below. A null or invalid template is not refused here: its slot list just stays empty.
int ProcessFlatFileCard(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  CStrList template_slots;
  if (card_template != nullptr && card_template->IsValid() != 0) card_template->GetSlots(template_slots, 0, 0);
  return ProcessFlatFileCard(card_template, template_slots, cards, object);
}

// Taking the slots from the caller lets one who reads many records with the same template fetch
// them once instead of for each record.
int ProcessFlatFileCard(CplTemplate* card_template, CStrList& template_slots, CStrList* cards,
                        CplValueObject* object) {
  pl::decks::ReportProgressStart();
  if (cards == nullptr || object == nullptr) {
    pl::decks::ReportNullArguments(".ProcessFlatFileCard");
    return 1;
  }
  if (cards->IsEmpty() != 0) return 1;
  return ProcessCardsToObject(1, *cards, object, card_template, template_slots, 1, 0, nullptr);
}

// The layout takes the place of both template and slots; it is handed on without a null check,
// while an empty list ends with 1 before it is used.
int ProcessFlatFileCard(CplCardParserArray* layout, CStrList* cards, CplValueObject* object) {
  pl::decks::ReportProgressStart();
  if (cards == nullptr || object == nullptr) {
    pl::decks::ReportNullArguments(".ProcessFlatFileCard");
    return 1;
  }
  if (cards->IsEmpty() != 0) return 1;
  return ProcessCardsToObjectByLayout(1, *cards, object, layout);
}
