// Conversions between the wide text of OLE and narrow text. The process's
// narrow ("ANSI") code page is UTF-8; conversions never split a character,
// and invalid input becomes U+FFFD rather than being dropped silently.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::com {

PL_EXPORT std::string WideToNarrow(std::wstring_view wide);
PL_EXPORT std::wstring NarrowToWide(std::string_view narrow);

// The longest prefix of `narrow` of at most `max_bytes` bytes that ends on a
// character boundary.
PL_EXPORT std::string_view Utf8Prefix(std::string_view narrow, std::size_t max_bytes);

}  // namespace pl::com
