// Inside the project layer: the stored name of a simulator type and the
// sizer options of an object file, as the facade's members of the same names
// give them. The members hand over to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

namespace pl::facade {

// The object of an object file that holds its sizer options.
inline constexpr const char* kSizerOptionsObject = "PELORIN sizer options";

int GetSimSourceType(PL_SIMULATOR_TYPE type, char* name);
int AddSizerOptions(const char* file, PL_SIMULATOR_TYPE type, const char* project);

}  // namespace pl::facade
