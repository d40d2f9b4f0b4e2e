/*
 * Reads a number from the start of a text and answers nullopt when it is out of range. Integers
 * are read digit by digit within the view's length; decimals go through strtod on a terminated
 * copy. The functions share no state, and a text without digits yields 0, which ReadInteger still
 * holds against its range.
 */
#include "project/config/entry_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pl::accounts {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<std::int64_t> ReadInteger(std::string_view text, std::int64_t min, std::int64_t max) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A magnitude past 2^40 lies outside every range a caller asks for: stop
  // there rather than overflow.
  constexpr std::int64_t kCap = std::int64_t{1} << 40;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Tested after each digit, so the magnitude never passes 10 * 2^40 + 9 and the multiplication
    // above stays far inside 64 bits.
    if (magnitude > kCap) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> ReadDecimal(std::string_view text) {
  // A view need not end in a terminator, which strtod relies on; the copy adds one and ends at the
  // first embedded null.
  const std::string terminated(text.substr(0, text.find('\0')));
  errno = 0;
  const double value = std::strtod(terminated.c_str(), nullptr);
  // ERANGE also reports underflow, so only an infinite result is refused: "1e999" gives nullopt,
  // while "1e-999" is kept as a value at or near zero.
  if (errno == ERANGE && std::fabs(value) == HUGE_VAL) return std::nullopt;
  // strtod also accepts the words "inf" and "nan" without setting errno; they are refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pl::accounts
