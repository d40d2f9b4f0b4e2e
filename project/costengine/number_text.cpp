/*
 * Converts between numbers and text with from_chars and to_chars, which ignore the locale. The
 * readers first skip blanks and then a plus sign, because from_chars takes a minus but no plus.
 */
#include "project/costengine/number_text.h"

#include <charconv>
#include <climits>
#include <system_error>

namespace pl::costengine {

namespace {

std::string_view AfterBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

long LeadingInteger(std::string_view text) {
  text = AfterBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

long LeadingIntegerSaturated(std::string_view text) {
  text = AfterBlanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
  unsigned long magnitude = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (result.ptr == text.data()) return 0;
  // The negative side reaches one further: with a 64-bit long, 9223372036854775808 is in range
  // after a minus and too large without one.
  const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
  if (result.ec == std::errc::result_out_of_range || magnitude > limit) return negative ? LONG_MIN : LONG_MAX;
  // Negated while still unsigned, because the magnitude of LONG_MIN has no positive long: 0 -
  // 9223372036854775808 wraps to the same bits, which convert to LONG_MIN.
  return negative ? static_cast<long>(0 - magnitude) : static_cast<long>(magnitude);
}

double LeadingReal(std::string_view text) {
  text = AfterBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return result.ec == std::errc() ? value : 0.0;
}

std::string RealText(double number) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

}  // namespace pl::costengine
