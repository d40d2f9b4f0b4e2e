// For the tests that kill an operation at every point where its files
// change on disk for good: the steps of this process are counted from
// StopAtStep on, and the process ends as a kill ends it (SIGKILL) just
// before the step of the number given, or is held there (SIGSTOP) for a
// test that runs another process meanwhile and then lets it go on. A step
// is a commit of an object file or a rename, exchange or link made by
// platform/fs (every file replaced whole or published under its name takes
// one); what happens between two steps, a removal or a write in place, is
// found after the later one as after a kill between them. For the tests of
// a full disk, FailCommit makes one commit fail as a full disk fails it.
#pragma once

#include "platform/export.h"

namespace pl::objstore {

enum class StepStop { kKill, kHold };

// Counts the steps from now on, and ends or holds the process just before
// the `step`-th of them; a `step` of 0 or less only counts. Uses the
// observers of commit_count.h and platform/fs/rename.h, which nothing else
// may set meanwhile.
PL_EXPORT void StopAtStep(int step, StepStop stop = StepStop::kKill);

// Fails the `commit`-th commit of object files from now on (that one only)
// as on a full disk; 0 or less fails none. Uses the observer of
// commit_count.h, as StopAtStep does, alongside it.
PL_EXPORT void FailCommit(int commit);

// Ends the counting, and the failing.
PL_EXPORT void StopCountingSteps();

// The steps counted since StopAtStep.
PL_EXPORT int StepsCounted();

}  // namespace pl::objstore
