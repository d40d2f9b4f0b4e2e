// Every database call of the record layer leaves the floating-point exception
// flags clear: the database's arithmetic must not leak into its callers'.
#pragma once

#include <cfenv>

namespace pl::runtime {

// Testing is much cheaper than clearing, and the flags are seldom set.
inline void ClearFpStatus() {
  if (std::fetestexcept(FE_ALL_EXCEPT) != 0) std::feclearexcept(FE_ALL_EXCEPT);
}

// Clears the flags when the scope ends, however it ends.
class FpStatusClearer {
 public:
  FpStatusClearer() = default;
  FpStatusClearer(const FpStatusClearer&) = delete;
  FpStatusClearer& operator=(const FpStatusClearer&) = delete;
  ~FpStatusClearer() { ClearFpStatus(); }
};

}  // namespace pl::runtime
