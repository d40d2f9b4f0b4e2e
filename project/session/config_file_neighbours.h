// Inside project sessions: what applying a configuration file asks of the
// scenario beyond copying files, and what each step does:
// - the simulator type of the scenario's simulation case "Run1" is read
//   from "Input File Format" of its "Project Information";
// - bringing a copied standard basis or flat file to the current version
//   does nothing (the copies keep their version).
#pragma once

#include "project/core/pl_types.h"

class CplProject;

namespace pl::session {

// The simulator type of the scenario's simulation case "Run1"; 0 when unknown.
PL_SIMULATOR_TYPE Run1SimulatorType(CplProject& project);

// 1 when the standard basis "STD" of the scenario is at the current version.
int UpdateStandardBasisToCurrentVersion(CplProject& project);

// Brings the flat file of a configuration class to the program's build.
void UpdateFlatFileToBuild(CplProject& project, unsigned long class_id, int build);

}  // namespace pl::session
