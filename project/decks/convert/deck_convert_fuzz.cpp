// libFuzzer target: the deck converters on any bytes as the input deck. Every
// card they write is 320 columns wide, or a generated card of at most 85
// (fixPL2import: 319); the field readers take any columns of any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/fs/atomic_file.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/temp.h"
#include "project/decks/convert/deck_converters.h"
#include "project/decks/convert/number_fields.h"

namespace {

namespace fs = std::filesystem;

const fs::path& WorkDirectory() {
  static const pl::fs::TempDirectory dir = pl::fs::TempDirectory::Create("deck_convert_fuzz").value();
  return dir.path();
}

// Checks the cards of a converter's output, when it wrote one.
void CheckWidths(const fs::path& path, bool old_layout) {
  if (!fs::exists(path)) return;
  const auto bytes = pl::fs::ReadRegularFile(path.string());
  if (!bytes.ok()) std::abort();
  std::string_view rest = bytes.value();
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) std::abort();  // every card ends in a line feed
    if (old_layout ? end != 319 : end != 320 && end > 85) std::abort();
    rest.remove_prefix(end + 1);
  }
}

void ReadFields(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const int first = static_cast<unsigned char>(bytes[0]) % 40;
  const int last = first + static_cast<unsigned char>(bytes[1]) % 40;
  const std::string_view field = bytes.substr(2);
  int error = 0;
  static_cast<void>(pl::decks::chrflp(field, first, last, error));
  if (error != 0 && error != 99) std::abort();
  static_cast<void>(pl::decks::chrint(field, first, last, error));
  if (error != 0 && error != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadFields(bytes);
  const fs::path& dir = WorkDirectory();
  const std::string input = (dir / "in.spc").string();
  if (!pl::fs::AtomicWriteFile(input, bytes).ok()) std::abort();
  // Each converter writes a new output: one left by an earlier input may be
  // a file the converters refuse to write over (a card that begins as a zip
  // archive does), which is no card of this input's.
  const fs::path output = dir / "out.spc";
  std::string units = "I-P";
  fs::remove(output);
  pl::decks::convertZPtoT(input, output.string(), units, dir.string());
  CheckWidths(output, false);
  if (units != "I-P" && units != "METRIC") std::abort();
  fs::remove(output);
  pl::decks::convertANOVR(input, output.string(), units, dir.string());
  CheckWidths(output, false);
  fs::remove(output);
  pl::decks::fixPL2import(input, output.string());
  CheckWidths(output, true);
  return 0;
}
