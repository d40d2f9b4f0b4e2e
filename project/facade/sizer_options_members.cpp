// The facade's sizer-option members, whose work is done in project/core/:
// each hands its arguments over as they are.
#include "project/core/sizer_options.h"
#include "project/facade/cpl_ovr_lib.h"

int CplOVRLib::GetSimSourceType(PL_SIMULATOR_TYPE type, char* name) { return pl::facade::GetSimSourceType(type, name); }
int CplOVRLib::AddSizerOptions(const char* file, PL_SIMULATOR_TYPE type, const char* project) {
  return pl::facade::AddSizerOptions(file, type, project);
}
