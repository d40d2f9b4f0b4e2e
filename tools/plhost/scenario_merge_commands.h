// "scenario merge" merges areas of another project's scenario into a
// scenario; "scenario open" opens an archived scenario as the host's
// project dialog would, with --choose answering that dialog.
#pragma once

#include <CLI/CLI.hpp>

#include "tools/plhost/command_line.h"

namespace plhost {

void AddScenarioMergeCommands(CLI::App& group, Action& chosen);

}  // namespace plhost
