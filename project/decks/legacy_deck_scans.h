// What a legacy deck or a path says of itself: the unit system of a ZP deck
// (its "ZP1" card) or of a PL2000-generation deck (its "T 2" card) and the
// format digit of its "T 1" card, the code-of-accounts file its first card
// names, and the unit system a directory name tells. The flat forms are
// declared in project/api/pl_api.h.
//
// Decks are read as bytes, a line at a time: a carriage return before the
// line feed is dropped and a short line reads as blanks past its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pl::decks {

// Longest units text written ("METRIC"), with its terminator.
inline constexpr int kUnitsTextSize = 7;
// Longest code-of-accounts file name written (columns 18-29), with its terminator.
inline constexpr int kCoaFileNameSize = 13;

// The units a deck names: "I-P", "METRIC", "ERR" for a units card that names
// neither, nothing when the deck holds no units card.
struct DeckUnits {
  bool opened = false;
  std::optional<std::string> units;
  int format_digit = 0;  // PL2000 decks: column 72 of the last "T 1" before "T 2"
};

// A ZP deck: the first card beginning "ZP1", columns 72-74 / 72-77.
DeckUnits ScanZpDeckUnits(std::string_view path);
// A PL2000-generation deck: the first "T 2" card, columns 75-77 / 75-80;
// the format digit of every "T 1" card before it (0 when no digit).
DeckUnits ScanPl2000DeckUnits(std::string_view path);

// The file name a code-of-accounts deck names on its first card (an "A1"
// card with 0 in columns 10-13 and the name in columns 18-29). Only a plain
// name is taken: one that would reach another directory names nothing.
std::optional<std::string> CoaFileNamedBy(std::string_view path);

// 1 for a path in a directory whose name ends in "ip", 2 for one ending in
// "met" or "metric" (letter case aside), else 0.
int UnitTypeOfPath(std::string_view path);

}  // namespace pl::decks
