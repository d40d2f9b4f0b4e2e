// Repair of an object file: SQLite's integrity check over the whole file
// and, when it finds damage, a rebuild. Every object, with its parents, its
// slots and their facets, that can still be read is copied into a new file
// beside the damaged one, which then takes its name in one rename; what
// cannot be read is lost, the rest keeps its order. An intact file is left
// as it is. A file that cannot be opened as an object file at all (no
// readable header), or whose list of objects cannot be read, is left as it
// is and the repair fails.
#pragma once

#include <filesystem>

#include "platform/status.h"

namespace pl::objstore {

// REQUIRES: this process has no connection to the file (OpenFiles::Repair
// sees to that for the files it holds).
Status RepairObjectFile(const std::filesystem::path& path);

}  // namespace pl::objstore
