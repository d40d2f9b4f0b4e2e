// How many commits of object files this process has made: each one a point
// the files can be found at after a crash. With SyncCount of platform/fs it
// gives the flushes each commit costs.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace pl::objstore {

PL_EXPORT std::uint64_t CommitCount();

// Called by the store after each commit that made writes durable.
void CountCommit();

// Called just before each commit of an object file, on the thread that
// makes it; for tests that stop a process between two steps, or fail one
// commit as a full disk would (see stop_at_step.h): false fails the commit.
// nullptr stops the calls.
using CommitObserver = bool (*)();
void SetCommitObserver(CommitObserver observer);

// Called by the store just before each commit: false when it is to fail.
[[nodiscard]] bool ObserveCommit();

}  // namespace pl::objstore
