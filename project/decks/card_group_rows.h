// Which group a project-level card of a specification deck belongs to: the
// row of the card table that its code letter and further columns select,
// with the group, the object (whose template cuts the card), the kind of
// entry, the set and card numbers, and for a card that carries several entry
// sets on one line their count, first column and width.
//
// Columns count from 1; a column past the end of a card reads as a blank, so
// decks whose lines were right-trimmed are read as if padded to full width.
// Bytes above 127 are plain characters that match no test.
#pragma once

#include <string>
#include <string_view>

namespace pl::decks {

// What is done with a card.
enum class CardAction {
  kSkip,        // written nowhere, counted nowhere (empty line, header, passed over)
  kUnknown,     // counted as unknown
  kMessage,     // `message` shown in a box with the card text for "%s"
  kOutputLine,  // `message` printed on standard output with the card text for "%s"
  kGroup,       // through the grouping step
  kSeveralSets, // through the several-entry-set step
  kUnitTypes,   // through the unit-type step (M2, M4)
};

struct CardGroupRow {
  CardAction action = CardAction::kSkip;
  const char* message = "";
  const char* group = "";
  // The object and template name; with `keeps_object` the object of the
  // card before stands (the control-center continuation card).
  std::string object;
  bool keeps_object = false;
  bool numbered = false;
  int set = 0;
  int card = 0;
  bool skip_leading_blanks = true;
  int sets = 0;         // entry sets on the line
  int sets_start = 0;   // first column of the first entry set
  int sets_width = 0;   // columns of each entry set
  // The card as the row reads it: X cards are stripped of blanks at both ends.
  std::string line;
  // A card of a known letter that no row takes (kMessage, kOutputLine): the
  // last column its choice looked at, which holds what makes it odd or
  // lies beyond it.
  int chosen_through = 0;
};

// The row of `card` (carriage returns already dropped).
CardGroupRow ChooseCardGroupRow(std::string_view card);

// The unit group of a unit type number of an M2/M4 entry: "" for 0 (the
// entry is skipped silently), nullptr for a number without a group.
const char* UnitGroupOfType(int type_number);

// The number in columns `first` to `last`: leading blanks skipped, an
// optional sign, then digits up to the first other character; no digit
// gives 0. Columns past the end read as blanks.
int CardNumber(std::string_view card, int first, int last);

}  // namespace pl::decks
