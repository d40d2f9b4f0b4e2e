// Every database call of the record layer leaves the floating-point exception
// flags clear: the database's arithmetic must not leak into its callers'.
#pragma once

#include <cfenv>

namespace pl::runtime {

inline void ClearFpStatus() { std::feclearexcept(FE_ALL_EXCEPT); }

// Clears the flags when the scope ends, however it ends.
class FpStatusClearer {
 public:
  FpStatusClearer() = default;
  FpStatusClearer(const FpStatusClearer&) = delete;
  FpStatusClearer& operator=(const FpStatusClearer&) = delete;
  ~FpStatusClearer() { ClearFpStatus(); }
};

}  // namespace pl::runtime
