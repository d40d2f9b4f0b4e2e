// plhost cost: sizing of components and the errors of the last evaluation.
//   cost size-equipment --project P --scenario S [COMPONENT...]
// checks the scenario out and sizes the named components (their object
// names), or every component when none is named, in batch; a project not
// made from a simulation first gets its list "Sized Equipments", as loading
// a simulation gives it. A named component the scenario lacks is refused,
// named, before anything is sized. It prints the sizing result and each
// component the list then names.
//   cost collect-errors --project P --scenario S
// checks the scenario out, collects the errors and fatal messages of the
// last cost-engine run from the scenario's error index into every component
// and prints each component's "Evaluation Error(s)", one message line each.
#pragma once

#include <memory>
#include <string>

#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/command_line.h"

namespace plhost {

// Checks the scenario out and opens it as the current scenario; null (the
// failure reported for `command`) when it cannot be.
std::unique_ptr<CplProject> OpenScenario(const char* command, const std::string& project, const std::string& scenario);

// The component of the opened scenario by its object name; null (the
// failure reported for `command`) when the scenario has none of that name.
std::unique_ptr<CplProjectObject> OpenComponent(const char* command, CplProject& project, const std::string& name);

void AddSizingCommands(CLI::App& group, Action& chosen);

}  // namespace plhost
