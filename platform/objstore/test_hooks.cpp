/*
 * Setters arm process-wide atomics, and the Take functions consult them as the store commits or
 * reads. Commits and renames share one step counter, renames reaching it through the observer.
 * EndTestHooks disarms everything but keeps the step count for StepsCounted.
 */
#include "platform/objstore/test_hooks.h"

#include <signal.h>

#include <atomic>

#include "platform/fs/injected_faults.h"
#include "platform/fs/rename.h"

namespace pl::objstore {
namespace {

std::atomic<bool> counting{false};
std::atomic<int> steps_counted{0};
std::atomic<int> stop_at{0};
std::atomic<int> stop_signal{SIGKILL};
std::atomic<int> commits_counted{0};
std::atomic<int> failing_commit{0};
std::atomic<std::uint64_t> reads_left{0};  // 0: no read is to fail
std::atomic<bool> removals_fail{false};

void CountStep() {
  // Commits arrive here even when no test asked for counting, so the flag keeps them out of the
  // count.
  if (counting.load() && steps_counted.fetch_add(1) + 1 == stop_at.load()) ::raise(stop_signal.load());
}

}  // namespace

void StopAtStep(int step, StepStop stop) {
  steps_counted = 0;
  stop_at = step;
  stop_signal = stop == StepStop::kHold ? SIGSTOP : SIGKILL;
  // Set after the count and target, so no step is measured against old ones.
  counting = true;
  fs::SetRenameObserver(&CountStep);
}

void FailCommit(int commit) {
  commits_counted = 0;
  failing_commit = commit;
}

void FailReadNumber(std::uint64_t n) { reads_left = n; }

void FailRemovals(bool fail) { removals_fail = fail; }

void FailRename(int n) { fs::FailRenameNumber(n); }

void FailWrite(int n) { fs::FailWriteNumber(n); }

int RenamesCounted() { return fs::RenamesCounted(); }

int WritesCounted() { return fs::WritesCounted(); }

void EndTestHooks() {
  counting = false;
  fs::SetRenameObserver(nullptr);
  stop_at = 0;
  failing_commit = 0;
  reads_left = 0;
  removals_fail = false;
  fs::FailRenameNumber(0);
  fs::FailWriteNumber(0);
}

int StepsCounted() { return steps_counted.load(); }

bool TakeCommitFailure() {
  // Comes first, so a stop at this commit happens before its failure is decided.
  CountStep();
  const int failing = failing_commit.load();
  return failing > 0 && commits_counted.fetch_add(1) + 1 == failing;
}

bool TakeReadFailure() {
  std::uint64_t left = reads_left.load();
  while (left != 0) {
    // A lost exchange reloads left and retries; from 2, successive reads give false, then true,
    // and zero never wraps.
    if (reads_left.compare_exchange_weak(left, left - 1)) return left == 1;
  }
  return false;
}

bool RemovalsFail() { return removals_fail.load(); }

}  // namespace pl::objstore
