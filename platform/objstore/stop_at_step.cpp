/*
 * Two observer callbacks advance process-wide counters, and a count that reaches its target raises
 * a signal or reports a commit as failing. StopAtStep and FailCommit arm them; StopCountingSteps
 * disarms both but leaves the step count readable.
 */
#include "platform/objstore/stop_at_step.h"

#include <signal.h>

#include <atomic>

#include "platform/fs/rename.h"
#include "platform/objstore/commit_count.h"

namespace pl::objstore {
namespace {

std::atomic<int> steps_counted{0};
std::atomic<int> stop_at{0};
std::atomic<int> stop_signal{SIGKILL};
std::atomic<int> commits_counted{0};
std::atomic<int> failed_commit{0};

void CountStep() {
  // fetch_add returns the old count, so adding 1 numbers steps from 1 and a target of 0 matches
  // none.
  if (steps_counted.fetch_add(1) + 1 == stop_at.load()) ::raise(stop_signal.load());
}

bool CountCommitStep() {
  CountStep();
  return commits_counted.fetch_add(1) + 1 != failed_commit.load();
}

}  // namespace

void StopAtStep(int step, StepStop stop) {
  steps_counted = 0;
  stop_at = step;
  stop_signal = stop == StepStop::kHold ? SIGSTOP : SIGKILL;
  SetCommitObserver(&CountCommitStep);
  fs::SetRenameObserver(&CountStep);
}

void FailCommit(int commit) {
  commits_counted = 0;
  failed_commit = commit;
  SetCommitObserver(&CountCommitStep);
}

void StopCountingSteps() {
  SetCommitObserver(nullptr);
  fs::SetRenameObserver(nullptr);
  stop_at = 0;
  failed_commit = 0;
}

int StepsCounted() { return steps_counted.load(); }

}  // namespace pl::objstore
