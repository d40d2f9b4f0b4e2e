// Object files the store could not use for what they hold or how the disk
// read them: a file that is no object file (or of a newer format), damage a
// statement met, a read or write the disk failed. Each is a failure of the
// call that met it; many callers answer such a failure as "nothing there"
// (a list of no relatives, say), so the store also counts them for the
// process, and whoever ran an operation can tell that it met one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::objstore {

// How many such failures the process has met; compare two readings.
PL_EXPORT std::uint64_t StorageFailureCount();
// The message of the last one, naming its file; empty before the first.
PL_EXPORT std::string LastStorageFailure();

// Counts `failure` (REQUIRES: not ok) and hands it back.
Status NoteStorageFailure(Status failure);

}  // namespace pl::objstore
