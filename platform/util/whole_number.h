// A floating-point number from outside (a file, a caller, a grid) as an
// integer. Converting a value the integer type cannot hold (NaN, an
// infinity, 1e300) is undefined behaviour, so the range is checked first.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace pl::util {

// The whole part of `value` (its fraction dropped, toward zero) as T; none
// when `value` is NaN or its whole part lies outside T's range.
template <typename T>
std::optional<T> WholePart(double value) {
  static_assert(std::is_integral_v<T>);
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  // 2 to the power of T's value bits: T's largest value plus one, exactly.
  const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
  const double lowest = std::is_signed_v<T> ? -above : 0.0;
  if (whole < lowest || whole >= above) return std::nullopt;
  return static_cast<T>(whole);
}

}  // namespace pl::util
