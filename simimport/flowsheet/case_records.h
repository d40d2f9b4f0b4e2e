// The records of the open data share that every flowsheet's walk reads.
#pragma once

#include <optional>

#include "records/process/VcpTopRecord.h"

namespace pl::simimport {

// The top record of the data share the simulation case holds open; nothing
// when no share is open or it has no top record.
std::optional<VcpTopRecord> OpenTopRecord();

}  // namespace pl::simimport
