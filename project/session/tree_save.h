// Saving a cached scenario into its archive directory as a directory tree,
// in one step: the copy is made beside the archived scenario and exchanged
// with it only when whole, so readers and a crash see the old scenario or
// the new, and no file deleted from the scenario lingers in the archive. A
// lock file of the archived scenario stays in place, held, throughout.
#pragma once

#include <string>

#include "platform/status.h"

namespace pl::session {

// Replaces `archive_dir` (inside `root`) by a copy of `cache_dir`. The
// cache's own lock file, if any, is not carried along.
Status ReplaceScenarioTree(const std::string& cache_dir, const std::string& archive_dir, const std::string& root);

}  // namespace pl::session
