// The three card groups of a code-of-accounts deck and what tells them
// apart: the line code, the template (class and name) the cards are read and
// written through, and the two differences of the allocations (each card's
// ordinal becomes its "Position"; account groups found there do not mark
// the deck as typed).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/accounts/coa_specs_file.h"

struct CplCOASpecsFile::Group {
  std::string_view code;  // the first two characters of the group's lines
  unsigned long class_id;
  const char* template_name;
  bool numbers_position;
  bool marks_types;
  bool saves_sorted;  // the editors' entries are sorted, else kept in order
  // The field that names the account of a card: a card that leaves it blank
  // names none and is refused.
  const char* key_slot;
};

namespace pl::accounts {

// The card lines of `text` (each without its line end) whose first two
// characters are `code`, in file order; a line longer than 511 characters gives its pieces of 511 as cards
// of their own.
std::vector<std::string_view> GroupCards(std::string_view text, std::string_view code);
// The same cards, each with a line feed, joined in file order.
std::string GroupLines(std::string_view text, std::string_view code);
// The number of those lines as whole lines, counted on its own.
int CountGroupLines(std::string_view text, std::string_view code);
// The line (from 1) that holds card `limit` + 1 of the groups `codes`,
// counted in file order; none when the text holds no more than `limit`.
std::optional<std::size_t> LineBeyondCards(std::string_view text, const std::vector<std::string_view>& codes,
                                           std::size_t limit);
// The line (from 1) of `text` that holds the character `at` points to.
std::optional<std::size_t> LineOfDeck(std::string_view text, const char* at);
// Where a line of `text` holds a card of the groups `codes` that the groups
// would pass over: its code behind blanks, tabs, control bytes or bytes past
// the printable ones (a byte-order mark, a no-break space); as "line 4:
// ...". None when every such line begins with its code. Comments, the lines
// of other codes and a code in small letters ("a1") are no cards of the deck.
std::optional<std::string> LineOfDamagedCard(std::string_view text, const std::vector<std::string_view>& codes);
// The first line of `text` that is not blank, when not one of its lines is a
// card of the groups `codes`: a text of another kind.
std::optional<std::size_t> LineOfNoCard(std::string_view text, const std::vector<std::string_view>& codes);

// Why the lists of `entry` would keep one of its pipe diameters as zero
// ("%f" keeps six decimals: 0.0000001 becomes 0.000000), naming the account,
// the field and the value; none when they would not. Neither the editors'
// lists nor the deck's cards take such an entry.
std::optional<std::string> DiameterKeptAsZero(const CplCOADataItem& entry);

}  // namespace pl::accounts
