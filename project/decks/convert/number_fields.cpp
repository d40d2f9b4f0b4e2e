/*
 * Reads numbers from fixed columns of a card and copies columns from one text to another. Both
 * readers share one scan, which gathers the digits as a whole number and keeps the sign, the count
 * of decimals and any fault beside it. The readers differ in whether a point is allowed, how they
 * put the parts together and which error code a fault gives. They set the error on every call, so
 * a caller need not clear it first.
 */
#include "project/decks/convert/number_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pl::decks {
namespace {

struct Field {
  bool malformed = false;
  std::int64_t digits = 0;  // the value without sign or point
  int decimals = 0;
  bool negative = false;
};

Field ScanField(std::string_view card, int first, int last, bool point_allowed) {
  Field field;
  bool ended = false;  // a blank followed a non-zero value
  bool point_seen = false;
  for (int column = std::max(first, 1); column <= last; ++column) {
    const std::size_t index = static_cast<std::size_t>(column - 1);
    if (index >= card.size()) break;
    const char c = card[index];
    if (c == '\0' || c == '\n' || c == '\r') break;
    if (c >= '0' && c <= '9') {
      const int digit = c - '0';
      // The limit is tested before multiplying, so the sum cannot overflow: after 18 nines a
      // further 9 is refused, and digits keeps the 18 that chrint then returns.
      if (ended || field.digits > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
        field.malformed = true;
        return field;
      }
      field.digits = field.digits * 10 + digit;
      // Zeros after the point count too: .05 gives digits 5 and decimals 2, which chrflp turns
      // into 5 / 100.
      if (point_seen) ++field.decimals;
    } else if (c == ' ') {
      if (field.digits != 0) ended = true;
    } else if (c == '-' || c == '+') {
      if (field.digits != 0 || field.negative) {
        field.malformed = true;
        return field;
      }
      if (c == '-') field.negative = true;
    } else if (c == '.' && point_allowed && !point_seen) {
      point_seen = true;
    } else {
      field.malformed = true;
      return field;
    }
  }
  return field;
}

}  // namespace

float chrflp(std::string_view card, int first, int last, int& error) {
  const Field field = ScanField(card, first, last, true);
  if (field.malformed) {
    error = 99;
    return 0.0F;
  }
  error = 0;
  const double value = static_cast<double>(field.digits) / std::pow(10.0, field.decimals);
  return static_cast<float>(field.negative ? -value : value);
}

long long chrint(std::string_view card, int first, int last, int& error) {
  const Field field = ScanField(card, first, last, false);
  if (field.malformed) {
    error = 1;
    return field.digits;
  }
  error = 0;
  return field.negative ? -field.digits : field.digits;
}

int move(std::string_view source, int first, int count, std::string& destination, int destination_column) {
  if (count <= 0 || destination_column < 1) return 0;
  const std::size_t end = static_cast<std::size_t>(destination_column - 1 + count);
  if (destination.size() < end) destination.resize(end, ' ');
  for (int i = 0; i < count; ++i) {
    // Widened before the subtraction, so a very low first cannot overflow; columns before 1 copy
    // as blanks, like those past the end.
    const long long from = static_cast<long long>(first) - 1 + i;
    const char c = from >= 0 && static_cast<std::size_t>(from) < source.size() ? source[static_cast<std::size_t>(from)] : ' ';
    destination[static_cast<std::size_t>(destination_column - 1 + i)] = c;
  }
  return 0;
}

}  // namespace pl::decks
