// A text handed out into a caller's buffer of `size` characters: 1 when it
// fits whole; 0 and an empty buffer otherwise, since a cut path would name
// another file.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/objstore/loader.h"

namespace pl::util {

inline int GiveText(std::string_view text, char* out, int size) {
  if (out == nullptr || size <= 0) return 0;
  if (pl::objstore::CopyText(text, out, static_cast<std::size_t>(size))) return 1;
  out[0] = '\0';
  return 0;
}

}  // namespace pl::util
