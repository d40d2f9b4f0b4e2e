// The deck writers behind CreateCards, one per kind of object. Each builds
// the whole deck as a string; CreateCards hands it to its caller (cut to a
// buffer, or whole) and echoes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/slot.h"
#include "project/decks/card_codes.h"
#include "project/decks/card_deck.h"
#include "project/decks/field_layout.h"

class CplStrListPair;
class CplTemplate;
class CplValueObject;
class CStrList;

namespace pl::decks {

struct DeckResult {
  int result = 0;
  // Null: the caller's buffer stays as it was.
  std::optional<std::string> deck;
  bool echo = false;
  bool bulk = false;  // echoed as an NB deck

  static DeckResult Written(std::string deck, bool bulk = false) { return {1, std::move(deck), true, bulk}; }
  static DeckResult Empty(int result) { return {result, std::string(), false, false}; }
  static DeckResult Untouched() { return {0, std::nullopt, false, false}; }
};

// A slot's value by its name, or nothing.
using ValueOf = std::function<std::optional<CplSlot>(const char* name)>;

// The object's slot names in write order (CplValueObject::SlotNames); none
// when they cannot be read.
std::vector<std::string> SlotNamesOf(CplValueObject& object);

// The generic deck of the named slots (in their order) in one card form.
std::string GenericDeck(const std::vector<std::string>& names, const ValueOf& value_of, CplTemplate& slot_template,
                        const CardForm& form, FixUp fix_up, ValueSource source = ValueSource::kObject);
// The generic deck of an object's slots.
std::string GenericObjectDeck(CplValueObject& object, CplTemplate& slot_template, const CardForm& form,
                              FixUp fix_up = FixUp::kNone);

// Sets every template slot's "Def Text" on the object; 1 when one was set.
int SetDefaultTexts(CplValueObject& object, CplTemplate& slot_template);

// The item's name (its object name after the model key) on the card that
// names it (a component's category card, a library item's code card), in
// the columns an import reads the name from; a template field standing
// there keeps its place.
void PlaceItemName(Card& naming_card, CplValueObject& object);
// The same for the name `name`.
void PlaceItemName(Card& naming_card, std::string_view name);

// The equipment class an equipment model item's code carries after its
// category "Y": the item's "CpEquipmentClass" when it is text, else empty.
std::string EquipmentClassOf(CplValueObject& object);

DeckResult CivilSteelDeck(CplValueObject& object, CplTemplate& slot_template);
DeckResult ComponentDeck(CplValueObject& object, CplTemplate& slot_template);
DeckResult BulkDeck(CplValueObject& object, CplTemplate& slot_template);
DeckResult UclItemDeck(CplValueObject& object, CplTemplate& slot_template);
DeckResult PairDeck(unsigned long class_id, CplStrListPair& pairs, CplTemplate& slot_template);

// The deck of any object by its class: what CreateCards writes.
DeckResult WriteObjectDeck(CplValueObject& object, CplTemplate* slot_template);

}  // namespace pl::decks
