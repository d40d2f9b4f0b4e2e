// Inside project sessions: what applying a configuration file asks of the
// scenario beyond copying files: the simulator type of the scenario's
// simulation case "Run1", read from "Input File Format" of its "Project
// Information".
#pragma once

#include "project/core/pl_types.h"

class CplProject;

namespace pl::session {

// The simulator type of the scenario's simulation case "Run1"; 0 when unknown.
PL_SIMULATOR_TYPE Run1SimulatorType(CplProject& project);

}  // namespace pl::session
