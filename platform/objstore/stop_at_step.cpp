#include "platform/objstore/stop_at_step.h"

#include <signal.h>

#include <atomic>

#include "platform/fs/rename.h"
#include "platform/objstore/commit_count.h"

namespace pl::objstore {
namespace {

std::atomic<int> steps_counted{0};
std::atomic<int> stop_at{0};

void CountStep() {
  if (steps_counted.fetch_add(1) + 1 == stop_at.load()) ::raise(SIGKILL);
}

}  // namespace

void StopAtStep(int step) {
  steps_counted = 0;
  stop_at = step;
  SetCommitObserver(&CountStep);
  fs::SetRenameObserver(&CountStep);
}

void StopCountingSteps() {
  SetCommitObserver(nullptr);
  fs::SetRenameObserver(nullptr);
  stop_at = 0;
}

int StepsCounted() { return steps_counted.load(); }

}  // namespace pl::objstore
