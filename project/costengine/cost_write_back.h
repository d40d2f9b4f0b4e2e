// The cost write-back after a run of the cost engine, with its outcome.
#pragma once

#include <string>

#include "platform/status.h"

namespace pl::costengine {

// CplAppTasks::UpdateProjCostsFromEqpObj answering its outcome: a failure,
// also shown to the user, naming the file and its line when the engine's
// cost or weight file is missing, cut short or malformed, names a
// reference number out of range, or holds a cost or weight (a first or last
// line of an item) that is no finite number, naming the item, its line and
// the value; nothing is then written or cleared. A write-back whose writes
// could not be committed (a full disk) fails too: its costs are not stored.
// The engine's files and the project's basis file are read in `directory`,
// where the engine ran; an empty directory is the current one.
Status WriteCostsBack(const char* mode, const std::string& directory = {});

}  // namespace pl::costengine
