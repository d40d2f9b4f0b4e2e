// Inside project sessions: the directories of a scenario in the archive (the
// current project location, or a location given) and in the local cache,
// with project and scenario names checked before they reach a path.
#pragma once

#include <string>

#include "platform/status.h"

namespace pl::session {

// `location` when not null or empty, else the current project location;
// InvalidArgument when neither is set.
Result<std::string> ArchiveLocation(const char* location);

// location/project, on disk as far as it exists.
Result<std::string> ArchiveProjectDirectory(const char* project, const char* location);

// location/project/scenario, on disk as far as it exists (see platform/fs).
Result<std::string> ArchiveScenarioDirectory(const char* project, const char* scenario, const char* location);

// ProjectsDir/project/scenario, on disk as far as it exists; while the
// scenario is staged (staged_scenario.h), the directory standing in for it.
Result<std::string> CacheScenarioDirectory(const char* project, const char* scenario);

// The cache root, "ProjectsDir".
Result<std::string> CacheRoot();

}  // namespace pl::session
