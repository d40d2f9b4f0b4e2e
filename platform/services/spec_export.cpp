/*
 * Checks the switches, format and paths, then copies the deck unchanged; the format is validated
 * but does not affect what is written.
 */
#include "platform/services/spec_export.h"

#include <string_view>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"

namespace {

// The null test comes first because a string_view cannot be compared with a null pointer.
bool Is(const char* text, std::string_view expected) { return text != nullptr && expected == text; }

}  // namespace

int ips_export(const char* write_switch, const char* format, const char* deck_switch, const char* input,
               const char* output, const char* /*options*/) {
  if (!Is(write_switch, "-w") || !Is(deck_switch, "-ed")) return -1;
  if (!Is(format, "-cst") && !Is(format, "-pl2") && !Is(format, "-q") && !Is(format, "-qjx")) return -1;
  if (input == nullptr || output == nullptr || *input == '\0' || *output == '\0') return -1;
  const auto deck = pl::fs::ReadFile(input);
  if (!deck.ok()) return -1;
  return pl::fs::AtomicWriteFile(output, *deck).ok() ? 0 : -1;
}
