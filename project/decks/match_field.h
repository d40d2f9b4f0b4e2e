// The pieces every card-line reader shares: where a slot's field stands on
// a card (read from its template), cutting that field out of a line, and the
// progress text the readers print.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/decks/card_columns.h"

class CStrList;
class CplTemplate;

namespace pl::decks {

// The most characters a field holds; the readers have always cut fields
// into a buffer of this size and the values stored rely on it.
inline constexpr int kFieldCapacity = 200;

// A slot's field as a card reader needs it. `card` is the slot's "Card
// Number" (or, for unit-type entries, its "Unit Type ID").
struct MatchField {
  int card = 0;
  int start = 0;   // first column, from 1
  int length = 0;  // columns
  int slot_type = 0;
};

// An attribute of `slot` as a whole number (leading blanks, a sign, the
// digits up to the first other character; no digit gives 0); none when the
// slot lacks it or the number does not fit an int.
std::optional<int> ReadNumberAttribute(CplTemplate& card_template, const char* slot, const char* attribute);

// The field of `slot`, with `card_attribute` naming its card ("Card Number"
// or "Unit Type ID"); none when one of the four attributes is missing or out
// of range (a card or type outside int, a first column outside the card, a
// length that is negative or passes column 319).
std::optional<MatchField> ReadMatchField(CplTemplate& card_template, const char* slot, const char* card_attribute);

// A slot of a slot list with its field.
struct PlacedField {
  std::string slot;
  MatchField field;
};

// The slots of `slots` (empty names and slots without a sound field left
// out) whose card (by `card_attribute`) is `card`, in list order. Worked out
// once for a template and a slot list and kept with the template, since a
// deck's cards all ask the same; the answer stays valid while it is held.
using CardFields = std::shared_ptr<const std::vector<PlacedField>>;
// With `placed`, it also gets how many slots of `slots` have a field, on all
// cards together.
CardFields FieldsOnCard(CplTemplate& card_template, const CStrList& slots, const char* card_attribute, int card,
                        std::size_t* placed = nullptr);

// The field of `length` columns from `start` (from 1) of `line`: columns past
// the line's end are ignored; with `skip_leading_blanks` the blanks before
// the first other character are left out. Characters beyond
// kFieldCapacity are dropped, and a field that loses any is reported once
// with the "Buffer Overflow." line.
std::string CutField(std::string_view line, int start, int length, bool skip_leading_blanks);
// CutField as a view into `line`.
std::string_view CutFieldView(std::string_view line, int start, int length, bool skip_leading_blanks);

// When the column after `last` (from 1, a field's last column) is one that
// `covered` (a column from 1) says no field of the card reads and holds no
// blank, a value runs on past its field: the characters from that column up
// to the first blank, which show what stands there. Empty when the value
// ends with its field.
template <typename Covered>
std::string_view RunOnPast(std::string_view line, std::size_t last, Covered covered) {
  if (last >= line.size() || line[last] == ' ' || covered(last + 1)) return {};
  const std::string_view rest = line.substr(last);
  return rest.substr(0, rest.find(' '));
}

// Whether `text` fits slot type `slot_type` (see WordFitsTheBoundsAndType);
// `text` becomes its stripped form only when it does.
bool FitsSlotType(std::string& text, int slot_type);
// FitsSlotType as a view: the stripped text when it fits, none otherwise.
std::optional<std::string_view> FittedText(std::string_view text, int slot_type);

// The text the card readers print on standard output: progress dots and
// overflow lines.
void PrintReaderText(std::string_view text);

}  // namespace pl::decks
