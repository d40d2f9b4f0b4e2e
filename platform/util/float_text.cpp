#include "platform/util/float_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

std::string compiler_float_to_string(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool FixedFormShowsAsZero(double value, int decimals) {
  if (value == 0 || !std::isfinite(value)) return false;
  // Any finite double printed with its decimals fits this buffer for the
  // counts of decimals stores keep (up to six).
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return false;
  return std::string_view(buffer, result.ptr - buffer).find_first_of("123456789") == std::string_view::npos;
}
