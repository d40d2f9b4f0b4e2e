// Inside the project layer: the simulator type of a stored name and of an
// object file's sizer options, and the column models, as the facade's
// members of the same names give them. The members hand over to these.
#pragma once

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

namespace pl::facade {

PL_SIMULATOR_TYPE GetSimulatorType(const char* name);
// The simulator of the current project: "Input File Format" of the object
// "Project Information" in "projinfo"; none when it cannot be read.
PL_SIMULATOR_TYPE ProjectSimulatorType();
PL_SIMULATOR_TYPE LoadSimSourceType(const char* file, char* unused);
int SaveSimSourceType(const char* file, PL_SIMULATOR_TYPE type);
int IsTower(const char* model);

// The archived scenario's reload flag (CplArchivedScenario::GetReloadParam),
// kept here so that the simulation case below the sessions can read it.
PL_EXPORT int ReloadParam();
PL_EXPORT void SetReloadParam(int reload);

}  // namespace pl::facade
