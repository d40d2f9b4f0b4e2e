/*
 * Compares program names and texts without regard to letter case, and copies texts into the
 * fixed-size buffers of the map readers.
 */
#include "project/core/hx_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/xml/xml_document.h"
#include "project/core/hx_maps.h"

namespace pl::core {

bool SameProgram(std::string_view name, const char* program) {
  if (program == nullptr) return false;
  constexpr std::size_t kCompared = 4;
  const std::string_view own(program);
  // Up to four characters each, and the end of a shorter text counts as one.
  const std::string_view a = name.substr(0, std::min(name.size(), kCompared));
  // Cutting both sides first makes "ABCD1" and "abcd2" agree, while "ab" and "abcd" still differ
  // in length.
  const std::string_view b = own.substr(0, std::min(own.size(), kCompared));
  return pl::fs::EqualsIgnoreCase(a, b);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return pl::fs::EqualsIgnoreCase(a, b); }

void CopyHxText(std::string_view text, char* buffer) {
  // One byte is held back for the terminating zero, which the copy below includes.
  const std::string cut = pl::xml::CutUtf8(text, kHxTextBufferSize - 1);
  std::memcpy(buffer, cut.c_str(), cut.size() + 1);
}

}  // namespace pl::core
