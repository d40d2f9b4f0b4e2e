// Inside project sessions: the subdirectory names of a root, as the name
// lists give them, and their text form for a caller's buffer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/status.h"

namespace pl::session {

// The names of the directories in `dir`, in byte order; the work
// directories of saves (tree_save.h) are no project's or scenario's and are
// left out.
Result<std::vector<std::string>> SubdirectoryNames(const std::string& dir);

// The names joined by new lines into `buffer` of `size` bytes (at least 1),
// whole names only and always terminated; false when some did not fit.
bool JoinNamesInto(const std::vector<std::string>& names, char* buffer, std::size_t size);

}  // namespace pl::session
