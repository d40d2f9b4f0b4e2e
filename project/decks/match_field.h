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

// The columns, from and to (from 1), of a value that stands partly outside
// its field (columns `first` to `last` of `line`) where no field reads, as
// `covered` (a column from 1) tells: a value that begins in the column
// before `first` and goes on into the field, or one that runs on from the
// field's last column past `last`. It spans the characters up to the blanks
// around it, which show what stands there. Before the card's first field
// (`first_field`) stands the line's code, which may run up to that field
// without a blank ("|" of an insulation row); a value beginning in it is
// one that begins after a blank. None when the value keeps to its field.
struct OutsideColumns {
  std::size_t from = 0;
  std::size_t to = 0;
  bool runs_in = false;  // it begins before the field
};
template <typename Covered>
std::optional<OutsideColumns> ValueOutsideField(std::string_view line, std::size_t first, std::size_t last,
                                                std::size_t first_field, Covered covered) {
  const auto filled = [line](std::size_t column) {
    return column >= 1 && column <= line.size() && line[column - 1] != ' ';
  };
  const bool code = first <= first_field && line.substr(0, first - 1).find(' ') == std::string_view::npos;
  const bool runs_in = first > 1 && filled(first - 1) && filled(first) && !covered(first - 1) && !code;
  const bool runs_on = filled(last) && filled(last + 1) && !covered(last + 1);
  if (!runs_in && !runs_on) return std::nullopt;
  std::size_t from = runs_in ? first - 1 : last + 1;
  while (filled(from - 1)) --from;
  std::size_t to = from;
  while (filled(to + 1)) ++to;
  return OutsideColumns{from, to, runs_in};
}

// A value of a card standing where no field reads it whole: one that
// begins in a column no field reads and runs on into a field (`runs_in`),
// or one wholly in columns no field reads between the first column a field
// of the card reads (`first_read`) and the last (`last_read`). Columns after
// the last are the card's own. Before the first field stands the card's
// code: when its end (`code_end`, its last column) is known, what stands
// past it in a column no field reads is a value (`after_code` when nothing
// reads a column between the code and it); unknown (0), the columns before
// the first field that do not reach it are the code's, and with
// `code_before_first` a value that begins before the first field is the
// line's code, which its writer may put directly against that field.
// `reads` tells whether a field reads a column (from 1).
struct StrayValue {
  std::size_t from = 0;
  std::size_t to = 0;
  bool runs_in = false;
  bool after_code = false;
};
template <typename Reads>
std::optional<StrayValue> FirstStrayValue(std::string_view line, std::size_t first_read, std::size_t last_read,
                                          bool code_before_first, Reads reads, std::size_t code_end = 0) {
  const auto blank = [line](std::size_t column) { return line[column - 1] == ' ' || line[column - 1] == '\t'; };
  for (std::size_t from = 1; from <= line.size(); ++from) {
    if (blank(from)) continue;
    std::size_t to = from;
    while (to < line.size() && !blank(to + 1)) ++to;
    // The part of a word past the code's end is a value of its own.
    if (code_end != 0 && from <= code_end) {
      if (to <= code_end) {
        from = to;
        continue;
      }
      from = code_end + 1;
    }
    if (!reads(from)) {
      std::size_t into = from;
      while (into <= to && !reads(into)) ++into;
      const bool before_first = from < first_read;
      if (into <= to) {
        if (!(code_before_first && before_first && code_end == 0)) return StrayValue{from, to, true, false};
      } else if (from > first_read && to < last_read) {
        return StrayValue{from, to, false, false};
      } else if (code_end != 0 && before_first) {
        return StrayValue{from, to, false, true};
      }
    }
    from = to;
  }
  return std::nullopt;
}

// What a reader notes of a stray value: "column 37: \"1500\" stands between
// fields, where none reads it" (after the code: "column 21: \"7\" stands
// between the card's code and its first field, where none reads it"), or
// "\"XP-1\" at columns 55-58 begins before its field at column 56" (`into`,
// the first column a field reads).
std::string BetweenFieldsText(std::string_view line, const StrayValue& stray);
std::string BeginsBeforeText(std::string_view line, const StrayValue& stray, std::size_t into);

// Whether `text` fits slot type `slot_type` (see WordFitsTheBoundsAndType);
// `text` becomes its stripped form only when it does.
bool FitsSlotType(std::string& text, int slot_type);
// FitsSlotType as a view: the stripped text when it fits, none otherwise.
std::optional<std::string_view> FittedText(std::string_view text, int slot_type);

// The text the card readers print on standard output: progress dots and
// overflow lines.
void PrintReaderText(std::string_view text);

}  // namespace pl::decks
