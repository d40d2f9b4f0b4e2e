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

}  // namespace pl::objstore
