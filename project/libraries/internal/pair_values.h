// How the values of library entries and library items read: every value is
// stored as text, and a text that is one whole decimal number reads as that
// number, as a number slot does.
#pragma once

#include <cstdlib>
#include <optional>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "project/libraries/library_fields.h"

namespace pl::libraries {

inline std::optional<double> NumberOfText(const char* text) {
  if (text == nullptr || CplString(text).IsNumeric() == 0) return std::nullopt;
  return std::strtod(text, nullptr);
}

inline std::optional<double> NumberOf(const CplSlot& value) {
  if (value.IsNumber() != 0) return value.Number();
  return NumberOfText(value.Text());
}

// The five sizing methods, in the order they are tried.
inline constexpr const char* kSizingMethods[] = {"LINEAR", "SEMILOG X", "SEMILOG Y", "LOG/LOG", "DISCRETE"};

// Whether the text begins with one of the sizing methods (later characters
// are not looked at).
inline bool IsSizingMethod(const char* text) {
  for (const char* method : kSizingMethods) {
    if (match_strings(text, method) != 0) return true;
  }
  return false;
}

// Whether the text reads as a code of account, a number from 100 to 299.
inline bool IsCodeOfAccount(const char* text) {
  const auto number = NumberOfText(text);
  return number && *number >= 100 && *number <= 299;
}

}  // namespace pl::libraries
