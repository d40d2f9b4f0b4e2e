#include "platform/util/number_field.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/util/quoted_value.h"

namespace pl::util {
namespace {

std::string_view WithoutBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

Status Refused(std::string_view field, std::string_view reason) {
  return Status::InvalidArgument(QuotedValue(field) + " " + std::string(reason));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Result<double> ReadNumberField(std::string_view text) {
  const std::string_view field = WithoutBlanks(text);
  std::string_view number = field;
  // from_chars takes no plus sign; one before a minus is no number.
  if (!number.empty() && number.front() == '+') {
    number.remove_prefix(1);
    if (!number.empty() && number.front() == '-') return Refused(field, "is no number");
  }
  double value = 0;
  const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || read.ptr != number.data() + number.size()) return Refused(field, "is no number");
  if (read.ec == std::errc::result_out_of_range) return Refused(field, "is a number out of range");
  if (read.ec != std::errc()) return Refused(field, "is no number");
  if (!std::isfinite(value)) return Refused(field, "is no finite number");
  return value;
}

Result<std::int64_t> ReadWholeNumberField(std::string_view text, std::int64_t lowest, std::int64_t highest) {
  const std::string_view field = WithoutBlanks(text);
  std::string_view digits = field;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (negative || digits.front() == '+')) digits.remove_prefix(1);
  bool whole = !digits.empty();
  for (const char c : digits) whole = whole && IsDigit(c);
  if (!whole) {
    const Result<double> number = ReadNumberField(field);
    if (!number.ok()) return number.status();
    return Refused(field, "is no whole number");
  }
  // The magnitude, stopped once it passes both ends of any range.
  constexpr std::uint64_t kBeyond = std::uint64_t{1} << 63;
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > kBeyond) return Refused(field, "is a number out of range");
  }
  const bool in_range =
      negative ? magnitude <= static_cast<std::uint64_t>(-(lowest + 1)) + 1 && lowest < 0
               : (highest >= 0 && magnitude <= static_cast<std::uint64_t>(highest));
  if (!in_range) return Refused(field, "is a number out of range");
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude - 1) - 1 : static_cast<std::int64_t>(magnitude);
  if (value < lowest || value > highest) return Refused(field, "is a number out of range");
  return value;
}

}  // namespace pl::util
