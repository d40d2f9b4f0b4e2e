// An equipment item's deck sorted into its item, remark, nozzle and NB0
// cards and read into the item.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "project/decks/card_processors.h"
#include "project/decks/card_reading.h"
#include "project/decks/equip_fill_cards.h"
#include "project/decks/match_field.h"
#include "project/decks/processor_reports.h"
#include "project/templates/cpl_template_list.h"

namespace {

// The classes whose templates read an item's nozzle and NB0 cards.
constexpr unsigned long kNozzleClass = 7215;
constexpr unsigned long kNb0Class = 7235;

struct EquipDeck {
  std::vector<std::string> items;
  std::vector<std::string> remarks;
  CStrList nozzles;
  CStrList nb0s;
  int unknown = 0;
};

// Where a card of an equipment deck goes, by its first character.
enum class Pile { kEmpty, kItem, kItemOrNozzle, kDesign, kRemark, kNb0, kPassedOver, kUnknown };

Pile PileOf(std::string_view card) {
  if (card.empty()) return Pile::kEmpty;
  const char first = card[0];
  if (first >= '1' && first <= '3') return Pile::kItemOrNozzle;
  if (first >= '4' && first <= '9') return Pile::kItem;
  if (std::string_view("BCELPQSY").find(first) != std::string_view::npos) return Pile::kItem;
  if (first == 'D') return Pile::kDesign;
  if (first == 'R') return Pile::kRemark;
  if (first == 'N') {
    const bool nb0 = pl::decks::CardColumn(card, 2) == 'B' && pl::decks::CardColumn(card, 3) == '0';
    return nb0 ? Pile::kNb0 : Pile::kPassedOver;
  }
  if (first == 'K') return Pile::kPassedOver;
  return Pile::kUnknown;
}

// Cards "1" to "3" are nozzle cards once a "D" card was met.
EquipDeck SortCards(const CStrList& cards) {
  EquipDeck deck;
  bool nozzles_follow = false;
  pl::decks::ForEachCard(cards, 0, [&](const char* card, int) {
    switch (PileOf(card)) {
      case Pile::kItemOrNozzle:
        if (nozzles_follow) {
          deck.nozzles.Append(card);
        } else {
          deck.items.emplace_back(card);
        }
        break;
      case Pile::kDesign:
        nozzles_follow = true;
        deck.items.emplace_back(card);
        break;
      case Pile::kItem:
        deck.items.emplace_back(card);
        break;
      case Pile::kRemark:
        deck.remarks.emplace_back(card);
        break;
      case Pile::kNb0:
        deck.nb0s.Append(card);
        break;
      case Pile::kUnknown:
        ++deck.unknown;
        break;
      case Pile::kEmpty:
      case Pile::kPassedOver:
        break;
    }
  });
  return deck;
}

// The first two remarks into "CpRemarks1" and "CpRemarks2"; 0 when one
// cannot be stored.
int ReadRemarks(const std::vector<std::string>& remarks, CplTemplate* card_template, CplValueObject& item) {
  static const char* const kRemarkSlots[] = {"CpRemarks1", "CpRemarks2"};
  for (std::size_t i = 0; i < remarks.size() && i < 2; ++i) {
    if (ProcessRemarkLine(1, remarks[i].c_str(), &item, card_template, kRemarkSlots[i], 1) == 0) return 0;
  }
  if (remarks.size() > 2) {
    pl::decks::PrintReaderText("More than 2 remark lines for equipment " + std::string(item.ObjectName()) +
                               "!  Will be skipped.");
  }
  return 1;
}

// `cards` by the template of class `class_id`, lent to the item for the
// lookup; `result` unchanged when that class has no template.
int ReadByBorrowedClass(CStrList& cards, unsigned long class_id, CplValueObject& item, int result) {
  const unsigned long own = item.ClassId();
  item.SetClassId(class_id);
  CplTemplate* borrowed = nullptr;
  if (CplTemplateList::GetATemplate(&item, &borrowed) != 0 && borrowed != nullptr) {
    result = ProcessCardsToObject(1, cards, &item, borrowed, 1, 0, nullptr);
  }
  item.SetClassId(own);
  return result;
}

}  // namespace

int ProcessEquipCards(CplTemplate* card_template, CStrList* cards, CplValueObject* object) {
  pl::decks::ReportProgressStart();
  if (cards == nullptr || object == nullptr) {
    pl::decks::ReportNullArguments(".ProcessProjectCard");
    return 1;
  }
  EquipDeck deck = SortCards(*cards);
  pl::decks::ReportUnknownCards(deck.unknown);

  int result = ReadRemarks(deck.remarks, card_template, *object);
  if (result == 0) return 0;
  if (!deck.items.empty()) {
    pl::decks::InsertFillCards(deck.items);
    CStrList items;
    for (const std::string& card : deck.items) items.Append(card.c_str());
    CStrList remark_slots;
    remark_slots.Append("CpRemarks1");
    remark_slots.Append("CpRemarks2");
    result = ProcessCardsToObject(0, items, object, card_template, 1, 1, &remark_slots);
  }
  if (result == 1 && deck.nozzles.IsEmpty() == 0) {
    result = ReadByBorrowedClass(deck.nozzles, kNozzleClass, *object, result);
  }
  if (result == 1 && deck.nb0s.IsEmpty() == 0) {
    result = ReadByBorrowedClass(deck.nb0s, kNb0Class, *object, result);
  }
  return result;
}
