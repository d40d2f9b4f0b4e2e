// A value from outside quoted in a message. A message shows a value to tell
// a person which one was refused, not to hand it on: a value of a megabyte
// is shown by its head and its length, so that a refusal stays a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::util {

// The most characters of a value a message quotes.
inline constexpr std::size_t kQuotedHead = 60;

// `text` in double quotes when it has at most kQuotedHead characters;
// otherwise its first kQuotedHead characters, "..." and its length:
// "\"AAAA...\" (1048576 characters)".
PL_EXPORT std::string QuotedValue(std::string_view text);

}  // namespace pl::util
