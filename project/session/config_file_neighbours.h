// Inside project sessions: what applying a configuration file asks of the
// scenario beyond copying files, and what each step does:
// - the simulator type of the scenario's simulation case "Run1" is read
//   from "Input File Format" of its "Project Information";
// - bringing a copied standard basis to the current version does nothing
//   (the copy keeps its version).
#pragma once

#include "project/core/pl_types.h"

class CplProject;

namespace pl::session {

// The simulator type of the scenario's simulation case "Run1"; 0 when unknown.
PL_SIMULATOR_TYPE Run1SimulatorType(CplProject& project);

// 1 when the standard basis "STD" of the scenario is at the current version.
int UpdateStandardBasisToCurrentVersion(CplProject& project);

}  // namespace pl::session
