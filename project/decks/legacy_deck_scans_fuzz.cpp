// libFuzzer target: the scans of a legacy deck on any bytes. The bytes are
// the deck; every scan answers within its contract and writes no more than
// its output sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/fs/temp.h"
#include "project/api/pl_api.h"
#include "project/decks/legacy_deck_scans.h"

namespace {

// The path is made once per process and reused for every input. The directory object is moved into
// a static so that it outlives the lambda that created it.
const std::string& DeckPath() {
  static const std::string path = [] {
    auto made = pl::fs::TempDirectory::Create("legacy_deck_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory dir = std::move(*made);
    return (dir.path() / "deck").string();
  }();
  return path;
}

bool IsUnitsText(const char* units) {
  return std::strcmp(units, "") == 0 || std::strcmp(units, "I-P") == 0 || std::strcmp(units, "METRIC") == 0 ||
         std::strcmp(units, "ERR") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the first scan opens it.
  std::ofstream(DeckPath(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  char units[pl::decks::kUnitsTextSize] = "";
  find_units_type(DeckPath().c_str(), units);
  if (!IsUnitsText(units)) std::abort();
  // `units` is not cleared between calls: without a "T 2" card it still holds the text of the ZP
  // scan, which must pass the check as well.
  const int digit = find_units_type_pl2000_and_ver(DeckPath().c_str(), units);
  if (digit < 0 || digit > 9 || !IsUnitsText(units)) std::abort();
  for (int mode = 1; mode <= 3; ++mode) {
    if (GetUOMfromSrc(mode, DeckPath().c_str(), units) != 1 || !IsUnitsText(units)) std::abort();
  }
  char name[pl::decks::kCoaFileNameSize] = "";
  // An accepted name must be non-empty and free of separators; a refusal is a valid answer too.
  if (find_coa_file_name(DeckPath().c_str(), name) == 1 && (name[0] == '\0' || std::strpbrk(name, "/\\") != nullptr)) {
    std::abort();
  }
  return 0;
}
