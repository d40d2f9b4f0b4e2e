/*
 * Turns a rating variable's VARIANT into an integer, a real or a code text, and gives nothing when
 * its type or size does not fit. Numbers first pass through RatingReal, which alone decides the
 * numeric types; integers and codes are then truncated to 64 bits and narrowed by their callers.
 */
#include "simimport/flowsheet/rating_values.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/com/bstr.h"
#include "platform/com/text.h"

namespace pl::simimport {
namespace {

// The integer part of a real when it fits 64 bits.
std::optional<std::int64_t> Truncated(double number) {
  // Converting a NaN or an infinity to an integer is undefined.
  if (!std::isfinite(number)) return std::nullopt;
  const double whole = std::trunc(number);
  // 2^63 is exact in a double; every smaller magnitude converts safely.
  constexpr double kLimit = 9223372036854775808.0;
  // The bounds differ because -2^63 fits the type while 2^63 does not.
  if (whole >= kLimit || whole < -kLimit) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

std::optional<std::int64_t> WholeNumber(const VARIANT& value) {
  const std::optional<double> number = RatingReal(value);
  return number ? Truncated(*number) : std::nullopt;
}

}  // namespace

std::optional<int> RatingInteger(const VARIANT& value) {
  const std::optional<std::int64_t> whole = WholeNumber(value);
  if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*whole);
}

std::optional<double> RatingReal(const VARIANT& value) {
  switch (value.vt) {
    case VT_I2:
      return value.iVal;
    case VT_I4:
      return value.lVal;
    case VT_R8:
      return value.dblVal;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> RatingCodeText(const VARIANT& value) {
  // Text is taken first, since RatingReal gives nothing for it.
  if (value.vt == VT_BSTR) return pl::com::WideToNarrow(pl::com::BstrView(value.bstrVal));
  const std::optional<std::int64_t> whole = WholeNumber(value);
  if (!whole) return std::nullopt;
  // Only the low 16 bits count, read as signed: 65535 gives "-1", 70000 gives "4464" and 2.9 gives
  // "2".
  return std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(*whole & 0xFFFF)));
}

}  // namespace pl::simimport
