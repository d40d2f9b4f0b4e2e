// Where the code ends on a card of a project-level or area deck, read into
// a group entry by the template of its card kind. The writers begin each
// such card with its class's code (card_codes.h), its own blanks included
// ("W4 CRAFT", "PD       LINE") and its number placed ("T 1", "PC1CTL");
// the columns after the code and before the card's first field hold no
// value, so that what stands there is one no field reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/decks/card_texts.h"

namespace pl::decks {

// The code card `card_number` of the cards read by the template named
// `template_name` begins with, as the writers of the classes that template
// describes write it (trailing blanks left out); none for a template no
// writer begins a card of with a code. Where two classes of one template
// write codes of two lengths, the longer holds.
std::optional<std::string> GroupCardCode(std::string_view template_name, int card_number);

// Whether `card` is one of the scheduler deck's, whose letters are the
// project deck's but whose cards no group takes: its header card ("PSPAN")
// or a card of a schedule class, its code ("T1", "P", "AME") followed by a
// blank or the card's end. The grouping passes them over as other decks'.
bool IsScheduleDeckCard(std::string_view card);

// The columns besides its code and fields where the writers of a
// project-level or area deck put values on a card of a group: the area's
// first card ("U01") gets its report group title in 43-66, its report group
// number in 70-71 and its reference number in 79-80 as the deck is written,
// a pipeline area's first card ("GP1") the two numbers, and the second card
// of a control center ("PC1CTL", "PC1OPS") the center's name in 8-13, as
// on its first.
std::vector<ColumnSpan> GroupWriterColumns(std::string_view line);

}  // namespace pl::decks
