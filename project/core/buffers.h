// Inside the facade: the sizes of the caller buffers that the facade fills
// without being told their size, and the bounded copy into them. A text that
// does not fit is not cut (a cut name or path would be a wrong one): the
// buffer gets an empty text and the copy fails.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace pl::facade {

// Directories and paths: callers give 512 bytes (the largest; some give 260).
inline constexpr std::size_t kPathBufferSize = 512;
// Object names, display names and internal names: 512 bytes.
inline constexpr std::size_t kNameBufferSize = 512;
// Class-derived texts (file names, prefixes, titles): 256 bytes.
inline constexpr std::size_t kShortTextBufferSize = 256;

// Copies `text` and its terminating zero into `out` of `size` bytes; false
// (and an empty text, when there is room for one) when it does not fit.
inline bool CopyOut(std::string_view text, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return false;
  if (text.size() >= size) {
    out[0] = '\0';
    return false;
  }
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return true;
}

// The length of a caller's text, read no further than `limit` bytes.
inline std::string_view BoundedText(const char* text, std::size_t limit) {
  if (text == nullptr) return {};
  return std::string_view(text, strnlen(text, limit));
}

}  // namespace pl::facade
