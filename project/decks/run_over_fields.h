// A value of a card that runs over the last column of its field into the
// field that begins in the next column. The writers put a number at its
// field's end and a text at its field's first column, so two values of
// abutting fields may stand side by side without a blank ("48.00EL", a rate
// and the next craft's code; "1.0510000", an index and a five-digit
// account). A number field whose first column is taken by characters that
// go on from the field before, and that end before the number field does,
// holds no number its writer wrote there: it holds the end of the value
// before ("1.025" over an index field of columns 18-24 puts its "5" into
// the next range's first account). A text of one column, a table's bar or a
// flag, is whole in its field: a number after it begins the next field
// ("|1   |"). The readers cut fields apart and would
// read it as two values; they note it for the file's reader instead
// (number_field_watch.h).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "project/decks/match_field.h"

namespace pl::decks {

// A field of a card: its slot, its first and last column (from 1) and
// whether it holds a number.
struct FieldColumns {
  std::string_view slot;
  std::size_t first = 0;
  std::size_t last = 0;
  bool number = false;
};

// The first value of `line` (in column order) that runs over its field
// into a number field abutting it, as the header tells, with the two
// fields; none when there is none. `fields` are in column order; columns
// past the end of the line are blanks.
struct RunOver {
  std::size_t from = 0;
  std::size_t to = 0;
  const FieldColumns* over = nullptr;
  const FieldColumns* into = nullptr;
};
std::optional<RunOver> FirstRunOver(std::string_view line, std::span<const FieldColumns> fields);

// Notes in the thread's watch the first value of `line` that runs over its
// field into a number field abutting it, among the fields of `placed`
// (slot types 1 to 7 hold numbers); nothing without a watch.
void NoteValueRunningOver(std::string_view line, std::span<const PlacedField> placed);

// The same for a card that carries `sets` entry sets of `width` columns
// from column `start`, each set read apart as a line of its own through the
// fields of `placed` from `start` on: a value that runs over the last field
// of one set into the first field of the next, which the lines of the sets
// do not show.
void NoteValueRunningIntoNextSet(std::string_view card, std::span<const PlacedField> placed, int sets,
                                 std::size_t start, std::size_t width);

// What a reader notes of it: "IxMaterialAccountIndex \"1.025\" at columns
// 21-25 runs past its field into IxMaterialFromCodeOfAccount at column 25"
// (the columns of the card `line` is a piece of, number_field_watch.h).
std::string RunOverText(std::string_view line, const RunOver& run);

}  // namespace pl::decks
