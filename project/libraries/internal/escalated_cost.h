// Inside the libraries: a cost escalated by a percentage, as both library
// kinds escalate their entries.
#pragma once

#include <cmath>
#include <optional>

namespace pl::libraries {

// `cost` times `percent` / 100; none when that is no finite cost (an
// overflow to infinity, or a NaN taken from either), which a library must
// never store.
inline std::optional<double> EscalatedCost(double cost, double percent) {
  const double escalated = percent * cost / 100.0;
  if (!std::isfinite(escalated)) return std::nullopt;
  return escalated;
}

}  // namespace pl::libraries
