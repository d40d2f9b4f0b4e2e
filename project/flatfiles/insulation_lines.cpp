/*
 * Tells header lines from data rows in insulation tables, and maps unit letters and file names to
 * the texts the tables use. The loader asks HeaderOf first and, for a line it accepts,
 * HeaderFault, so a damaged header is reported instead of becoming a row.
 */
#include "project/flatfiles/internal/insulation_lines.h"

namespace pl::flatfiles::insulation {
namespace {

constexpr std::size_t kNameStart = 3;
constexpr std::size_t kMaxFileTableName = 10;

std::string NameFrom(std::string_view line) {
  return line.size() > kNameStart ? std::string(line.substr(kNameStart)) : std::string();
}

}  // namespace

bool IsTemperatureSlot(std::string_view slot) { return slot.find(kTemperatureSlotPart) != std::string_view::npos; }

std::optional<TableHeader> HeaderOf(std::string_view line) {
  // Signed identifiers need no schedule letter, so they are settled before the letter test. The
  // name ends at its last bar: "|-|A|B|" gives "A|B".
  if (line.size() > 1 && (line[1] == '+' || line[1] == '-')) {
    std::string name = NameFrom(line);
    if (const auto bar = name.rfind('|'); bar != std::string::npos) name.erase(bar);
    return TableHeader{std::string(1, line[1]), std::move(name)};
  }
  // The header's own form, "|%s|%s": its identifier, one character or none,
  // is followed by a bar or ends the line. A data row has a value there
  // ("| 4M0|", "|400C|").
  constexpr std::size_t kBarAfterIdentifier = 2;
  const bool header_form = line.size() <= kBarAfterIdentifier || line[kBarAfterIdentifier - 1] == '|' ||
                           line[kBarAfterIdentifier] == '|';
  if (!header_form) return std::nullopt;
  // The letter may stand in the identifier or the name; without one, even a line in header form is
  // read as a row.
  if (line.find_first_of("LMHC") == std::string_view::npos) return std::nullopt;
  return TableHeader{line.size() > 1 ? std::string(1, line[1]) : std::string(), NameFrom(line)};
}

std::optional<std::string> HeaderFault(std::string_view line) {
  constexpr std::size_t kBarAfterIdentifier = 2;
  // A line ending before column 3 has no bar to miss, and a blank there is accepted; "|+4" is a
  // fault.
  if (line.size() <= kBarAfterIdentifier || line[kBarAfterIdentifier] == '|' || line[kBarAfterIdentifier] == ' ') {
    return std::nullopt;
  }
  return "column 3: \"" + std::string(1, line[kBarAfterIdentifier]) +
         "\" stands where a table's header line has the vertical bar after its identifier";
}

std::optional<std::string> UnitOfLetter(std::string_view letter) {
  if (letter == "F") return "DEG F";
  if (letter == "C") return "DEG C";
  if (letter == "K") return "DEG K";
  return std::nullopt;
}

// Unknown text passes through unchanged, so "R?" reaches the conversion, which fails and leaves
// the temperatures as they were.
std::string TargetUnitOf(std::string_view letter) { return UnitOfLetter(letter).value_or(std::string(letter)); }

std::string TableNameOfFile(std::string_view file_name) {
  // Without ".DAT" the find gives npos and the whole name is kept, as in "HEAVY.TBL"; the match is
  // case-sensitive.
  const std::string_view stem = file_name.substr(0, file_name.find(".DAT"));
  return std::string(stem.substr(0, kMaxFileTableName));
}

}  // namespace pl::flatfiles::insulation
