// Where and how a slot's value stands on a card (its field layout), read
// from the slot's template attributes, and the text of its value in that
// field. Layout numbers are decimal attribute texts, range-checked: a text
// out of the int range skips the slot, as does a slot type outside 0 to 7,
// a negative card number, a first column below 1 or a negative width.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "project/decks/card_columns.h"

class CplSlot;
class CplTemplate;
class CplValueObject;

namespace pl::decks {

struct FieldLayout {
  int slotType = 0;    // 0 text; 1, 3, 5, 7 integer; 2, 4, 6 real
  int cardNumber = 1;  // counted from 1 (0 kept as read; writers map it)
  int cardPos = 1;     // first column, counted from 1
  int dataLength = 0;  // width in columns
  bool rightJustify = false;
};

// The layout by the template's attributes ("Write To Card", "Slot Type",
// "Card Number", "Card Pos", "Data Length", "Right Justify"); nothing when
// the slot is not written.
std::optional<FieldLayout> GetFieldLayout(CplTemplate& slot_template, const char* slot);

// The layout by the template's slot card map (filled when the template
// list caches the template): `mapped` false when the map has no entry for
// the slot; nothing when the entry says the slot is not written.
std::optional<FieldLayout> GetMappedFieldLayout(const CplTemplate& slot_template, const char* slot, bool& mapped);

// What the writers read of a template, worked out once a slot and kept
// with the template (CplTemplate::CardWriterCache), since every deck of a
// class asks the same: the component and bulk writers' layouts (a slot's
// entry of the card map, else, for a slot the template has, its
// attributes), the generic writer's (the attributes), the template's slot
// names, its largest "Card Number" and the slots' "Unit Type ID".
class WriterLayouts {
 public:
  explicit WriterLayouts(CplTemplate& slot_template);
  // `known` false when the template has no such slot.
  std::optional<FieldLayout> Find(std::string_view slot, bool& known);
  // GetFieldLayout of the slot.
  std::optional<FieldLayout> ByAttributes(std::string_view slot);
  // Whether the template has the slot.
  bool Has(std::string_view slot);
  // The largest "Card Number" of the template's slots, at most `limit`.
  int HighestCardNumber(int limit);
  // The slot's "Unit Type ID"; empty when it has none.
  const std::string& UnitTypeId(std::string_view slot);
  CplTemplate& Template() { return m_template; }

 private:
  struct Kept;

  CplTemplate& m_template;
  // Shared with the template, and held for this object's life even when
  // the template empties its cache meanwhile.
  std::shared_ptr<Kept> m_kept;
};

// Parses a layout number: blanks, an optional sign and decimal digits up to
// the first other character (none gives 0); nothing for a number outside
// the int range.
std::optional<int> ParseLayoutNumber(const char* text);

// Whose value is formatted: an object's slot, or a name/value pair's text
// (no list join; a "?" list is one whose first entry begins with "?").
enum class ValueSource { kObject, kPair };

// The field text (at most `dataLength` characters, to be padded with blanks)
// of a slot's value, or nothing when the slot gives no field.
std::optional<std::string> FormatFieldValue(const CplSlot& value, const char* slot, const FieldLayout& layout,
                                            ValueSource source = ValueSource::kObject);
// The same for the value an object holds under `slot`.
std::optional<std::string> FormatFieldValue(CplValueObject& object, const char* slot, const FieldLayout& layout);

// A remark slot (longer than nine characters, beginning "CpRemarks" or
// "remarks") gets no card of its own in the generic writer.
bool IsRemarkSlot(const char* slot);

}  // namespace pl::decks
