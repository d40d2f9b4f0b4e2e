// plhost project create-archived: a project scenario made from the
// installation's template project and left in the archive, unlocked.
#pragma once

#include <string>

#include "tools/plhost/command_line.h"

namespace plhost {

// In a session the caller holds: creates `project`/`scenario` in the archive
// from the template project "US_IP" (scenario "BaseCase"), checks it out,
// adds the area "Main Area" with the pump "P-101" ("DCP CENTRIF", described
// "Feed pump"), saves it to the archive and releases it. A scenario the
// archive holds already is refused. Failures are reported under `command`;
// 0 when done, else 1.
int CreateArchivedScenario(const char* command, const std::string& project, const std::string& scenario);

// project create-archived --project P --scenario S: the above in its own session.
void AddCreateArchivedCommand(CLI::App& group, Action& chosen);

}  // namespace plhost
