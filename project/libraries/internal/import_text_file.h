// Inside the libraries: a library import file opened for reading, and the
// checks of its lines.
#pragma once

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "platform/fs/regular_file.h"

namespace pl::libraries {

// The regular file at `path`; null when it does not open or is no regular
// file (a device or a pipe would be read forever).
inline pl::fs::StdioFile OpenImportText(const char* path) {
  auto file = pl::fs::OpenRegularStream(path, "r");
  return file.ok() ? std::move(*file) : nullptr;
}

// What is wrong with a line the import's line reader left in `line` (a
// buffer of `size` bytes, blank-filled before the read and terminated after
// the line's text), or none: a NUL byte, which would cut every field after
// it, or a number too large or too small for a double ("1e999"), which would
// be stored as a text that reads back as no number.
inline std::optional<std::string> ImportLineFault(const char* line, int size) {
  const std::size_t buffer = static_cast<std::size_t>(size);
  const std::size_t length = strnlen(line, buffer);
  if (length + 1 < buffer && std::memchr(line + length + 1, '\0', buffer - length - 1) != nullptr) {
    return std::string("holds a NUL byte");
  }
  const char* const end = line + length;
  for (const char* at = line; at < end;) {
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
    const char* token_end = at;
    while (token_end < end && *token_end != ' ' && *token_end != '\t') ++token_end;
    double number = 0;
    if (std::from_chars(at, token_end, number).ec == std::errc::result_out_of_range) {
      return "holds the number \"" + std::string(at, token_end) + "\", which is out of range";
    }
    at = token_end;
  }
  return std::nullopt;
}

}  // namespace pl::libraries
