// For the tests that kill an operation at every point where its files
// change on disk for good: the steps of this process are counted from
// StopAtStep on, and the process ends as a kill ends it (SIGKILL) just
// before the step of the number given. A step is a commit of an object file
// or a rename, exchange or link made by platform/fs (every file replaced
// whole or published under its name takes one); what happens between two
// steps, a removal or a write in place, is found after the later one as
// after a kill between them.
#pragma once

#include "platform/export.h"

namespace pl::objstore {

// Counts the steps from now on, and ends the process just before the
// `step`-th of them; a `step` of 0 or less only counts. Uses the observers
// of commit_count.h and platform/fs/rename.h, which nothing else may set
// meanwhile.
PL_EXPORT void StopAtStep(int step);

// Ends the counting.
PL_EXPORT void StopCountingSteps();

// The steps counted since StopAtStep.
PL_EXPORT int StepsCounted();

}  // namespace pl::objstore
