/*
 * Copies text into buffers the caller owns, either cut to fit or whole, and reports whether all of
 * it fitted.
 */
#include "platform/settings/c_buffer.h"

#include "platform/com/text.h"

namespace pl::settings {

bool CopyToBuffer(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return false;
  const std::string_view kept = com::Utf8Prefix(text, static_cast<std::size_t>(size) - 1);
  kept.copy(buffer, kept.size());
  buffer[kept.size()] = '\0';
  return kept.size() == text.size();
}

bool CopyWholeToBuffer(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return false;
  // The terminator needs a byte too: 10 bytes of text are refused at size 10.
  if (text.size() >= static_cast<std::size_t>(size)) {
    buffer[0] = '\0';
    return false;
  }
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  return true;
}

}  // namespace pl::settings
