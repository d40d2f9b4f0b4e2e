// The one check a value the user sets must pass before its change is kept:
// the card that carries it reads it back as it was set. A card is read by
// its columns: a field's text is what stands in the field's own columns,
// blanks at both ends stripped, a number field's read as a number (the deck
// readers cut and type-test it so). The engine reads the card's numbers as
// they stand apart: a number with no blank between it and a number beside
// it ("100" and "1000.25" in neighbouring fields show "1001000.25") reads as
// another. So a value does not read back when its field cuts it, rounds it,
// shows it as nines or zero, or runs it into a number beside it.
//
// The deck writers make the check for the slots a SetValueWatch watches,
// once a deck's cards are complete (a field placed later may be the one a
// number runs into). The members that set values check them before they
// write anything, on the cards a copy of the object held in memory would
// have with the values set (SetValuesMisread); names are checked the same
// way before an item is made.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/slot.h"
#include "platform/export.h"
#include "project/decks/card_deck.h"
#include "project/decks/field_layout.h"

class CplTemplate;
class CplValueObject;
class CStrList;

namespace pl::decks {

// What `card` shows of `value`, which the writer placed there by `layout`
// for `slot`: none when it reads back as the value; else the value, its card
// and its columns and how it reads ("IxMaterialAccountIndex \"1000.25\" does
// not fit its 7 columns (card \"X2 MATL\", columns 18 to 24: it would run
// into the \"100\" before it)").
PL_EXPORT std::optional<std::string> ValueMisreadOnCard(const Card& card, const FieldLayout& layout,
                                                        std::string_view slot, const CplSlot& value);

// The same for an item named `name` whose naming card begins with `code`
// ("LIB", "Y", "DCP"): none when its name columns show the name whole; also
// none for a code that has no name columns.
PL_EXPORT std::optional<std::string> ItemNameMisread(std::string_view code, std::string_view name);

// What the cards of `object`, written by its class `class_id` and laid out
// by `slot_template`, would not read back of the values `names` = `values`
// (with their `units` when given) once set as UnLoadAllSlots sets them: the
// first value misread, as ValueMisreadOnCard says it; none when each reads
// back, or the class makes no cards. The cards are made for a copy of the
// object held in memory: nothing of the object or its file changes.
PL_EXPORT std::optional<std::string> SetValuesMisread(CplValueObject& object, unsigned long class_id,
                                                      CplTemplate* slot_template, CStrList& names, CStrList& values,
                                                      CStrList* units);

// Says `misread` of the object `owner` on the module's text output
// ("<owner>: the value ... Nothing is written."); true when there is one,
// and the caller then writes nothing.
PL_EXPORT bool RefusedAsMisread(const std::optional<std::string>& misread, std::string_view owner);

// The fields of watched slots a deck writer placed, checked once the deck's
// cards are complete; the first that does not read back is noted for the
// watch. Holds nothing while no watch lives.
class SetValueFields {
 public:
  // The field of `slot` placed on card `k` of `cards`, which must outlive
  // this object (cards may be added to it meanwhile).
  void Placed(const Cards& cards, std::size_t k, std::string_view slot, const CplSlot& value,
              const FieldLayout& layout);
  void Placed(const Cards& cards, std::size_t k, std::string_view slot, CplValueObject& object,
              const FieldLayout& layout);
  void Check() const;

 private:
  struct Field {
    const Cards* cards;
    std::size_t k;
    std::string slot;
    CplSlot value;
    FieldLayout layout;
  };
  std::vector<Field> fields_;
};

}  // namespace pl::decks
