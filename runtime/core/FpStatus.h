// Every database call of the record layer leaves the floating-point exception
// flags clear: the database's arithmetic must not leak into its callers'.
#pragma once

#include <cfenv>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pl::runtime {

// Testing is much cheaper than clearing, and the flags are seldom set. On
// x86-64 all double arithmetic is SSE, so the SSE status register alone is
// read (a library call that also reads the x87 status word costs several
// times more); the full clear still covers both units.
inline void ClearFpStatus() {
#if defined(__x86_64__)
  const bool raised = (_mm_getcsr() & FE_ALL_EXCEPT) != 0;
#else
  const bool raised = std::fetestexcept(FE_ALL_EXCEPT) != 0;
#endif
  if (raised) std::feclearexcept(FE_ALL_EXCEPT);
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
