/*
 * Counts the durable steps and commits of the process and, at the number an environment variable
 * names, kills or stops the process or makes the commit fail.
 */
#include "platform/fs/durable_steps.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace pl::fs {
namespace {

// The number a variable names; 0 (none) when unset or not a number.
std::uint64_t NumberNamedBy(const char* variable) {
  const char* text = std::getenv(variable);
  if (text == nullptr) return 0;
  const std::string_view digits(text);
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole text must be a number: "12x" gives 0, not 12.
  return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

struct StopPoints {
  std::uint64_t kill_step = NumberNamedBy("PL_TEST_KILL_AT_STEP");
  std::uint64_t stop_step = NumberNamedBy("PL_TEST_STOP_AT_STEP");
  std::uint64_t failed_commit = NumberNamedBy("PL_TEST_FAIL_AT_COMMIT");
};

// The variables are read once, at the first step; later changes to them have no effect.
const StopPoints& Stops() {
  static const StopPoints stops;
  return stops;
}

// Raised before they are compared, so the first is 1 and 0 matches none.
std::uint64_t steps_begun = 0;
std::uint64_t commits_begun = 0;

}  // namespace

void BeginDurableStep() {
  const std::uint64_t step = ++steps_begun;
  if (step == Stops().kill_step) ::raise(SIGKILL);
  if (step == Stops().stop_step) ::raise(SIGSTOP);
}

bool BeginCommitStep() {
  BeginDurableStep();
  if (++commits_begun != Stops().failed_commit) return true;
  // The caller finds the errno of a full disk.
  errno = ENOSPC;
  return false;
}

}  // namespace pl::fs
