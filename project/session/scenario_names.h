// The check of the project and scenario names a scenario directory is
// formed from, and the names of the work directories that live beside the
// scenarios and are never taken for one.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace pl::session {

// Starts the name of every work directory of the module (saves, copies,
// scenarios set aside, beside the scenarios of a project or the projects of
// the cache); no project or scenario may be named so, and no listing shows
// such a name. A name that only looks like work (one an earlier build gave
// its work directories) is the user's.
inline constexpr std::string_view kSaveWorkTag = ".~saving.";

// Whether a name starts with kSaveWorkTag, compared without regard to case
// as names resolve.
bool IsSaveWorkName(std::string_view name);

// Ok for a project and scenario name that are both given, portable (see
// platform/fs/name_check.h), and neither of them a work directory's.
Status CheckScenarioNames(const char* project, const char* scenario);

}  // namespace pl::session
