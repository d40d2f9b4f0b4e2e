// Every step that makes a change durable or visible to other processes
// begins here: the creation and the commit of an object file, and the
// renames, exchanges and removals of files of this folder. Tests stop a
// process at a chosen step through its environment, to see what a kill, a
// full disk or another process at that moment leaves:
//   PL_TEST_KILL_AT_STEP=n    the process kills itself (SIGKILL, as kill -9
//                             does) as its n-th step begins;
//   PL_TEST_STOP_AT_STEP=n    the process stops (SIGSTOP) as its n-th step
//                             begins, and takes it when continued;
//   PL_TEST_FAIL_AT_COMMIT=n  the process's n-th commit of an object file
//                             fails as on a full disk, and only that one.
// Steps and commits are counted from 1 in each process. Without these
// variables a step costs a counter's increment.
#pragma once

namespace pl::fs {

// Begins one step; does not return when the process is to be killed here.
void BeginDurableStep();

// Begins the commit of an object file, a step as above: false when the
// commit is to fail (errno is then ENOSPC).
[[nodiscard]] bool BeginCommitStep();

}  // namespace pl::fs
