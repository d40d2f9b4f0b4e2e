// The hooks a test sets in the object-file store, for the whole process, to
// reach what only a kill, a full disk or a failing disk would.
//   - Steps: a commit of an object file, or a rename, exchange or link made
//     by platform/fs (every file replaced whole or published under its name
//     takes one), is a step after which the disk is changed for good; what
//     happens between two steps, a removal or a write in place, is found
//     after the later one as after a kill between them. From StopAtStep on,
//     the steps are counted, and the process ends as a kill ends it
//     (SIGKILL) just before the step of the number given, or is held there
//     (SIGSTOP) for a test that runs another process meanwhile and then
//     lets it go on.
//   - FailCommit fails one commit as a full disk fails it: what the commit
//     was to make durable is lost, the file keeping what it last committed,
//     and the failure names the file and is counted as a storage failure
//     (storage_failures.h).
//   - FailReadNumber fails one step of a reading statement as an unreadable
//     page fails it.
//   - FailRename and FailWrite fail one rename or one write of platform/fs
//     as a failing disk fails it.
// The host sets steps and the failures from PLHOST_STOP_AT_STEP,
// PLHOST_HOLD_AT_STEP, PLHOST_FAIL_AT_COMMIT, PLHOST_FAIL_AT_RENAME and
// PLHOST_FAIL_AT_WRITE.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace pl::objstore {

enum class StepStop { kKill, kHold };

// Counts the steps from now on, and ends or holds the process just before
// the `step`-th of them; a `step` of 0 or less only counts. Uses the rename
// observer of platform/fs/rename.h, which nothing else may set meanwhile.
PL_EXPORT void StopAtStep(int step, StepStop stop = StepStop::kKill);

// Fails the `commit`-th commit of object files from now on (1: the next
// one), that one only; 0 or less fails none.
PL_EXPORT void FailCommit(int commit);

// Fails the `n`-th step of a reading statement from now on (1: the next
// one), that one only; 0 fails none.
void FailReadNumber(std::uint64_t n);

// Fails (`fail`) or lets through again every removal SQLite makes of the
// files beside an object file.
PL_EXPORT void FailRemovals(bool fail);

// Fail the `n`-th rename, or the `n`-th write of a buffer to a file, that
// platform/fs makes from now on (1: the next one), that one only, with EIO
// (platform/fs/injected_faults.h); 0 or less fails none.
PL_EXPORT void FailRename(int n);
PL_EXPORT void FailWrite(int n);
// The renames and writes of platform/fs counted since the last FailRename
// or FailWrite (0 included).
PL_EXPORT int RenamesCounted();
PL_EXPORT int WritesCounted();

// Ends the counting of steps, and every failure set and not yet met.
PL_EXPORT void EndTestHooks();

// The steps counted since StopAtStep.
PL_EXPORT int StepsCounted();

// For the store: called just before each commit (a step) and each step of
// a reading statement; true when that one is to fail.
[[nodiscard]] bool TakeCommitFailure();
[[nodiscard]] bool TakeReadFailure();
[[nodiscard]] bool RemovalsFail();

}  // namespace pl::objstore
