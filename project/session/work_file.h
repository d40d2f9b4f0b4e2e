// The work file of a cached scenario: the project name with ".TQW" in the
// scenario's cache directory. The host holds it, under a flock of either
// kind, while the scenario is open; that is how a second open of the same
// scenario is told.
#pragma once

#include <string>

namespace pl::session {

// "<cache_dir>/<project>.TQW".
std::string WorkFilePath(const std::string& cache_dir, const char* project);

// Whether some process (this one included) holds the work file at `path`.
bool IsWorkFileHeld(const std::string& path);

}  // namespace pl::session
