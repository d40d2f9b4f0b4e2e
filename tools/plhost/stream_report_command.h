// plhost scenario stream-report --project P --scenario S [--areas]: checks
// the scenario out, writes its stream connectivity report
// "StreamConnectivity.txt" into the scenario's directory (with --areas each
// area's components with their inlet and outlet streams) and prints the
// report's answer, its path and its text.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

void AddStreamReportCommand(CLI::App& group, Action& chosen);

}  // namespace plhost
