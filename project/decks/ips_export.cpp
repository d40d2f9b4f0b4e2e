#include "project/decks/ips_export.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/atomic_file.h"
#include "project/decks/scrtext.h"

namespace {

bool IsSwitch(const char* text, std::string_view expected) { return text != nullptr && expected == text; }

// The plain cards of the scrambled file at `path`, each ended by a line
// break; nothing when it does not open as a scrambled file.
std::optional<std::string> DecodedCards(const char* path) {
  if (scrtext_open_read(path) != 0) return std::nullopt;
  std::string cards;
  char record[kScrTextRecordSize];
  char line[kScrTextRecordSize];
  while (scrtext_read_record(record) == 0) {
    cards += scrtext_decode_record(record, line);
    cards += '\n';
  }
  scrtext_close();
  return cards;
}

}  // namespace

int ips_export(const char* write_switch, const char* format, const char* deck_switch, const char* input,
               const char* output, const char* /*options*/) {
  if (!IsSwitch(write_switch, "-w") || !IsSwitch(deck_switch, "-ed")) return -1;
  if (!IsSwitch(format, "-cst") && !IsSwitch(format, "-pl2") && !IsSwitch(format, "-q") && !IsSwitch(format, "-qjx")) {
    return -1;
  }
  if (input == nullptr || output == nullptr || *input == '\0' || *output == '\0') return -1;
  const std::optional<std::string> cards = DecodedCards(input);
  if (!cards) return -1;
  return pl::fs::AtomicWriteFile(output, *cards).ok() ? 0 : -1;
}
