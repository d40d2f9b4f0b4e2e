// Copying our text into the fixed-size char buffers of the flat C-style
// calls. Nothing is ever written past `size` bytes, and a cut never splits a
// UTF-8 character.
#pragma once

#include <string_view>

namespace pl::settings {

// Writes the longest prefix of `text` that fits in `size` bytes with its
// terminator, cut on a character boundary. True when the whole text fitted.
// A null buffer or a size below 1 writes nothing and gives false.
bool CopyToBuffer(std::string_view text, char* buffer, int size);

// Writes the whole text, or an empty text when it does not fit: for values
// such as paths, where a shortened value would be a wrong one.
bool CopyWholeToBuffer(std::string_view text, char* buffer, int size);

}  // namespace pl::settings
