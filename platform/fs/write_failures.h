// The writes and renames of this layer that failed in this process (a full
// or failing disk), counted so that an operation of many steps can tell that
// one of them failed where the step itself answered only 0, as the object
// store counts its failed commits (platform/objstore/storage_failures.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/status.h"

namespace pl::fs {

std::uint64_t WriteFailureCount();
// The message of the last failure counted; empty when none was.
std::string LastWriteFailure();

namespace detail {

// For this layer: counts `failure` and answers it.
Status CountedWriteFailure(Status failure);

}  // namespace detail
}  // namespace pl::fs
