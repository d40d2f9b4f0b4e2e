// Inside project sessions: what applying a configuration file asks of the
// scenario beyond copying files: the simulator type of the scenario's
// simulation case "Run1", as its case file records it.
#pragma once

#include "project/core/pl_types.h"

class CplProject;

namespace pl::session {

// The simulator type of the scenario's simulation case "Run1"; 0 when the
// case is not valid (the scenario is no simulation project).
PL_SIMULATOR_TYPE Run1SimulatorType(CplProject& project);

}  // namespace pl::session
