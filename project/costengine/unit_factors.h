// The factors of custom units as the unit comparison keeps and compares
// them: a factor travels as the 64-bit data word of its unit-list entry.
#pragma once

#include <bit>
#include <cstdint>

namespace pl::costengine {

inline std::uint64_t EntryDataOfFactor(double factor) { return std::bit_cast<std::uint64_t>(factor); }
inline double FactorOfEntry(std::uint64_t data) { return std::bit_cast<double>(data); }

// Two factors agree when their thousandfolds truncated toward zero are
// equal, so to three decimals. A thousandfold beyond the range of a 64-bit
// integer cannot be truncated: such factors agree only when identical. NaN
// agrees with nothing.
bool FactorsAgree(double a, double b);

}  // namespace pl::costengine
