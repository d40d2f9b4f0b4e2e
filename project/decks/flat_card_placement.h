// Where the values of a flat file's card stand against the fields of its
// kind. A flat file is written again by its kind's card writer, which puts
// each text at the first column of its field and each number at its
// field's end: a character between fields is read by no field and is gone
// from the file written back, a text that does not begin at its field's
// first column comes back moved, and a value that runs over its field into
// a number field after it is read as two (run_over_fields.h). Either is a line of another kind
// of file (a steel item read as a pipe specification) or a line the kind
// cannot keep as it stands; the loaders of a flat file's entry, units and
// bulk lines note it for the reader of the file (number_field_watch.h),
// which refuses the file. Blanks at the end of a line, a number written
// with other digits within its field, and the line's code before its first
// field are no concern. The units line the upgrade writes into a split
// insulation table puts its label one column into the first field; it is
// read as it always was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CStrList;
class CplCardParserArray;
class CplTemplate;

namespace pl::decks {

// A field of a card: its slot, its first and last column (from 1) and
// whether it holds text rather than a number.
struct CardValueField {
  std::string slot;
  std::size_t first = 0;
  std::size_t last = 0;
  bool text = false;
};

// The fields of card 1, the card of every flat-file line (or of card
// `card_number`, a further card of a bulk), of the template's slots `slots`
// or of `layout`, in column order. Worked out once for a file's lines.
std::vector<CardValueField> FlatCardFields(CplTemplate& card_template, const CStrList& slots, int card_number = 1);
std::vector<CardValueField> FlatCardFields(const CplCardParserArray& layout);

// The first value of `card`, in column order, that its writer would not
// write back where it stands ("column 49: \"31\" stands between fields,
// where none reads it"; "column 59: GpCustomPipeSpecDescription \"1.1\"
// begins after its field's first column, 54"; "IxMaterialFromCodeOfAccount
// \"1000\" at columns 10-13 runs past its field into
// IxMaterialToCodeOfAccount at column 13"); none when every non-blank
// character from the first field on lies in a field, every text begins at
// its field's first column and no value runs over its field into a number
// field. `fields` are in column order.
std::optional<std::string> MisplacedValueIn(std::string_view card, const std::vector<CardValueField>& fields);

// Notes the first misplaced value of the cards of `cards` (carriage returns
// dropped) in the thread's watch; nothing without a watch.
void NoteMisplacedValues(const CStrList& cards, const std::vector<CardValueField>& fields);

}  // namespace pl::decks
