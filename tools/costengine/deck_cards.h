// The card deck a run is given, as the stand-in reads it to derive costs: the
// card file decoded with the project's codec, and each component's cards.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pl::costengine {

// The plain lines of the scrambled card file at `card_file`; none when it
// cannot be decoded (a plain text is no card file).
std::vector<std::string> DeckLines(const std::string& card_file);

// A number each component's cards give, by reference number: the sum of the
// bytes of its cards, modulo 1000. A component's cards run from a card whose
// last word is one of its names (`names`, by reference number), or from the
// component card ("Q") just before it, to the next component's first card or
// the next area's ("U01"); a component no card names is left out.
std::map<long, long> CardSums(const std::vector<std::string>& lines,
                              const std::map<long, std::vector<std::string>>& names);

}  // namespace pl::costengine
