/*
 * Reads the few fixed columns of a legacy deck that tell its units, format digit or accounts file,
 * and judges a path by the name of its last directory. Each deck scan loads the text through
 * OpenDeck, takes cards with NextCard and cuts fields with Columns, stopping at the card that
 * decides. The flat functions at the end refuse a null path, call one scan and turn its answer
 * into a return code and text in the caller's buffer. No state is kept between calls.
 */
#include "project/decks/legacy_deck_scans.h"

#include <cstring>
#include <sstream>

#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "platform/util/str_helpers.h"
#include "platform/util/text_lines.h"
#include "project/api/pl_api.h"

namespace pl::decks {
namespace {

// The cards of a deck named by its path in any of the system's forms; none
// when it is no regular file or cannot be read.
std::optional<std::istringstream> OpenDeck(std::string_view path) {
  auto text = pl::fs::ReadRegularFile(path);
  if (!text.ok()) return std::nullopt;
  return std::istringstream(std::move(*text));
}

bool NextCard(std::istream& in, std::string& card) { return pl::util::ReadTextLine(in, card); }

// Columns `first` to `last` (from 1), blank past the end of the card.
std::string Columns(const std::string& card, std::size_t first, std::size_t last) {
  // substr throws when its start lies past the end, so a card shorter than `first` begins as an
  // empty field and the resize pads it: columns 72 to 74 of "ZP1" read as three blanks.
  std::string field = first <= card.size() ? card.substr(first - 1, last - first + 1) : std::string();
  field.resize(last - first + 1, ' ');
  return field;
}

std::string UnitsAt(const std::string& card, std::size_t column) {
  if (Columns(card, column, column + 2) == "I-P") return "I-P";
  if (Columns(card, column, column + 5) == "METRIC") return "METRIC";
  return "ERR";
}

std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Without a units card the caller's buffer keeps its old text. The copy includes the terminator,
// so the buffer needs up to kUnitsTextSize bytes.
void CopyUnits(const DeckUnits& found, char* units) {
  if (units != nullptr && found.units) std::memcpy(units, found.units->c_str(), found.units->size() + 1);
}

// A deck that opened but has no units card still gives 1, because an empty optional differs from
// "ERR".
int UnitsResult(const DeckUnits& found) { return found.opened && found.units != "ERR" ? 1 : 0; }

}  // namespace

DeckUnits ScanZpDeckUnits(std::string_view path) {
  DeckUnits found;
  std::optional<std::istringstream> in = OpenDeck(path);
  if (!in) return found;
  found.opened = true;
  for (std::string card; NextCard(*in, card);) {
    if (card.rfind("ZP1", 0) == 0) {
      found.units = UnitsAt(card, 72);
      break;
    }
  }
  return found;
}

DeckUnits ScanPl2000DeckUnits(std::string_view path) {
  DeckUnits found;
  std::optional<std::istringstream> in = OpenDeck(path);
  if (!in) return found;
  found.opened = true;
  for (std::string card; NextCard(*in, card);) {
    if (card.rfind("T 1", 0) == 0) {
      // Each "T 1" overwrites the digit of the one before, also with 0 when column 72 holds no
      // digit.
      const char digit = Columns(card, 72, 72)[0];
      found.format_digit = digit >= '0' && digit <= '9' ? digit - '0' : 0;
    } else if (card.rfind("T 2", 0) == 0) {
      found.units = UnitsAt(card, 75);
      break;
    }
  }
  return found;
}

std::optional<std::string> CoaFileNamedBy(std::string_view path) {
  std::optional<std::istringstream> in = OpenDeck(path);
  std::string card;
  if (!in || !NextCard(*in, card) || card.rfind("A1", 0) != 0) return std::nullopt;
  double number = 0.0;
  if (convert_todouble(Trim(Columns(card, 10, 13)).c_str(), &number) != 0 || number != 0.0) return std::nullopt;
  std::string name = Columns(card, 18, 29);
  // For a blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole name is
  // erased.
  name.erase(name.find_last_not_of(' ') + 1);
  if (!pl::fs::IsValidName(name)) return std::nullopt;
  return name;
}

int UnitTypeOfPath(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/");
  if (last == std::string_view::npos) return 0;
  // The separator stays on `dir` so that a root can be told by its length: "C:\STD" leaves "\" and
  // gives 0, while "C:\lib\met\STD" leaves "\lib\met\", whose name ends in "met".
  std::string_view dir = path.substr(0, last + 1);
  if (pl::fs::HasDrivePrefix(dir)) dir.remove_prefix(2);
  if (dir.size() <= 1) return 0;
  const std::string name = pl::fs::FoldCase(dir.substr(0, dir.size() - 1));
  const auto ends_with = [&name](std::string_view end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  if (ends_with("ip")) return 1;
  if (ends_with("metric") || ends_with("met")) return 2;
  return 0;
}

}  // namespace pl::decks

int find_units_type(const char* path, char* units) {
  if (path == nullptr) return 0;
  const pl::decks::DeckUnits found = pl::decks::ScanZpDeckUnits(path);
  pl::decks::CopyUnits(found, units);
  return pl::decks::UnitsResult(found);
}

int find_units_type_pl2000(const char* path, char* units) {
  if (path == nullptr) return 0;
  const pl::decks::DeckUnits found = pl::decks::ScanPl2000DeckUnits(path);
  pl::decks::CopyUnits(found, units);
  return pl::decks::UnitsResult(found);
}

int find_units_type_pl2000_and_ver(const char* path, char* units) {
  if (path == nullptr) return 0;
  const pl::decks::DeckUnits found = pl::decks::ScanPl2000DeckUnits(path);
  pl::decks::CopyUnits(found, units);
  // The digit is the result here, so 0 can mean an unreadable deck, no "T 1" card or no digit in
  // its column.
  return found.format_digit;
}

int GetUOMfromSrc(int mode, const char* path, char* units) {
  if (path == nullptr || units == nullptr || mode < 1 || mode > 3) return 0;
  const pl::decks::DeckUnits found = mode == 1 ? pl::decks::ScanPl2000DeckUnits(path) : pl::decks::ScanZpDeckUnits(path);
  // Unlike the find_units_type functions, this one overwrites the buffer even when no units were
  // found, then with an empty text, and still returns 1.
  const std::string text = found.units.value_or("");
  std::memcpy(units, text.c_str(), text.size() + 1);
  return 1;
}

int GetUnitTypeFromPath(const char* path) { return path == nullptr ? 0 : pl::decks::UnitTypeOfPath(path); }

int find_coa_file_name(const char* path, char* name) {
  if (path == nullptr || name == nullptr) return 0;
  const std::optional<std::string> found = pl::decks::CoaFileNamedBy(path);
  if (!found) return 0;
  std::memcpy(name, found->c_str(), found->size() + 1);
  return 1;
}
