/*
 * Splits a drawing reference into library and symbol, and looks up the reference text kept for a
 * key. GetRefObject yields a text that GetRefCompFile and GetRefCompObjectName can then take
 * apart. Both of these use Split, so they accept the same texts and agree on where the library
 * ends.
 */
#include "platform/util/drawing_ref.h"

#include <iterator>
#include <string>
#include <string_view>

#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/util/app_files.h"
#include "platform/util/give_text.h"

using pl::util::GiveText;

namespace {

constexpr std::string_view kDefaultLibrary = "REFCOMP";
constexpr const char* kReferenceTable = "DWGREF";
// The position is the `kind` number, so the order must stay: 2 selects "PID".
constexpr const char* kKindObjects[] = {"Block", "PFD", "PID", "Plot Plan"};

struct Reference {
  std::string library;
  std::string symbol;
};

// Cuts at the first colon: "LIB:A:B" gives library "LIB" and symbol "A:B", "PUMP" gives "REFCOMP"
// and "PUMP", and "LIB:" fails for want of a symbol.
bool Split(const char* text, Reference& out) {
  if (text == nullptr || *text == '\0') return false;
  const std::string_view reference(text);
  const auto colon = reference.find(':');
  out.library =
      colon == std::string_view::npos ? std::string(kDefaultLibrary) : std::string(reference.substr(0, colon));
  out.symbol = colon == std::string_view::npos ? std::string(reference) : std::string(reference.substr(colon + 1));
  // Only the library becomes part of a path, so only it must pass as a file name.
  return !out.symbol.empty() && pl::fs::IsValidName(out.library);
}

}  // namespace

int CplDrawingRef::GetRefCompFile(const char* reference, char* file, int size) {
  Reference parts;
  char dir[CplAppFiles::kPathSize];
  if (!Split(reference, parts) || !CplAppFiles::GetTemplatesDir(dir, sizeof dir)) return GiveText("", file, size) * 0;
  return GiveText(pl::fs::Join(dir, parts.library), file, size);
}

int CplDrawingRef::GetRefCompObjectName(const char* reference, char* object, int size) {
  Reference parts;
  if (!Split(reference, parts)) return GiveText("", object, size) * 0;
  return GiveText(parts.symbol, object, size);
}

int CplDrawingRef::GetRefObject(const char* key, int kind, char* name, int size) {
  if (name == nullptr || size <= 0) return 0;
  name[0] = '\0';
  if (key == nullptr || kind < 0 || kind >= static_cast<int>(std::size(kKindObjects))) return 0;
  std::string slot(key);
  // "P1  " is cut at 1 + 1 = 2. For a key of blanks only, npos + 1 wraps to 0 and the whole text
  // goes, which the empty check below refuses.
  slot.erase(slot.find_last_not_of(' ') + 1);
  char dir[CplAppFiles::kPathSize];
  if (slot.empty() || !CplAppFiles::GetTemplatesDir(dir, sizeof dir)) return 0;
  const std::string table = pl::fs::Join(dir, kReferenceTable);
  // The table is read-only reference data: a file found open stays open.
  const bool opened = _pl_ld_57(table.c_str()) == 0 && _pl_ld_31(table.c_str()) != 0;
  std::string text;
  const int found = pl::objstore::ReadSlotText(table.c_str(), kKindObjects[kind], slot.c_str(), text);
  // Closes only what this call opened, and before the result is judged, so the early return below
  // does not leave it open.
  if (opened) _pl_ld_33(table.c_str());
  if (found == 0 || text.empty()) return 0;
  return GiveText(text, name, size);
}
