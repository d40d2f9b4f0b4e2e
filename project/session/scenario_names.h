// The check of the project and scenario names a scenario directory is
// formed from, and the names of the work directories that live beside the
// scenarios and are never taken for one.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace pl::session {

// Starts the name of every work directory beside the scenarios of a project
// (saves, copies, scenarios set aside); no scenario may be named so, and
// every scenario listing skips such names.
inline constexpr std::string_view kSaveWorkTag = ".~saving.";

// Whether a name is a work directory's, compared without regard to case as
// names resolve: one starting with kSaveWorkTag, or one of the names the
// earlier build gave its copies and scenarios set aside ("replaced",
// "caching", "copying" or ".copying" and six letters or digits), which
// the sweeps remove in the same way.
bool IsSaveWorkName(std::string_view name);

// Ok for a project and scenario name that are both given, portable (see
// platform/fs/name_check.h), and of which the scenario is no work
// directory's.
Status CheckScenarioNames(const char* project, const char* scenario);

}  // namespace pl::session
