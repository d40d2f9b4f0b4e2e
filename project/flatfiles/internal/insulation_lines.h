// The rules of the lines of an insulation schedule table: which table line
// is a header and what it names, the temperature units the units line's
// letter selects, and the table name made from a file name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pl::flatfiles::insulation {

// The slots holding temperatures are those whose names contain this.
inline constexpr std::string_view kTemperatureSlotPart = "ExInsulThicknessTemperature";
// The template's unit of this slot is the table's default temperature unit.
inline constexpr const char* kFirstTemperatureSlot = "ExInsulThicknessTemperature1";

bool IsTemperatureSlot(std::string_view slot);

struct TableHeader {
  std::string identifier;  // one character; empty when the line has none
  std::string name;
};

// The header a table line (a vertical bar first) gives, or nullopt for a
// data line. "+" or "-" as second character: that identifier, the name from
// the fourth character on cut before its last vertical bar; otherwise a
// line of the header's own form (a bar, the identifier, a bar and the name,
// or the bar and identifier alone) holding a capital L, M, H or C: the
// second character and the name from the fourth character on. Lines shorter
// than four characters give an empty name. A data row is never a header,
// whatever letters its values hold.
std::optional<TableHeader> HeaderOf(std::string_view line);

// Why a header line would lose a character when written back: the writer
// puts a vertical bar between the identifier and the name, so a header
// line whose third character is something else than a bar or a blank (a
// line of another kind that holds a capital L, M, H or C) would lose it.
std::optional<std::string> HeaderFault(std::string_view line);

// "DEG F", "DEG C", "DEG K" for the units line's "F", "C", "K"; nullopt for
// anything else.
std::optional<std::string> UnitOfLetter(std::string_view letter);

// The unit temperatures are written in for the units line's text: the unit
// of its letter, else the text itself.
std::string TargetUnitOf(std::string_view letter);

// The table name a file without project gets: the file name's part before
// its first ".DAT" (the whole name without one), at most 10 characters.
std::string TableNameOfFile(std::string_view file_name);

// Names longer than this are cut when the header is written.
inline constexpr std::size_t kMaxTableName = 255;

}  // namespace pl::flatfiles::insulation
