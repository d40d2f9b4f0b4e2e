// The three card groups of a code-of-accounts deck and what tells them
// apart: the line code, the template (class and name) the cards are read and
// written through, and the two differences of the allocations (each card's
// ordinal becomes its "Position"; account groups found there do not mark
// the deck as typed).
#pragma once

#include <string>
#include <string_view>

#include "project/accounts/coa_specs_file.h"

struct CplCOASpecsFile::Group {
  std::string_view code;  // the first two characters of the group's lines
  unsigned long class_id;
  const char* template_name;
  bool numbers_position;
  bool marks_types;
  bool saves_sorted;  // the editors' entries are sorted, else kept in order
};

namespace pl::accounts {

// The lines of `text` (split at line feeds, a carriage return before the
// line feed dropped) whose first two characters are `code`, each with its
// line feed, joined in file order; a line longer than 511 characters gives
// its pieces of 511 as lines of their own.
std::string GroupLines(std::string_view text, std::string_view code);
// The number of those lines, counted on its own.
int CountGroupLines(std::string_view text, std::string_view code);

}  // namespace pl::accounts
