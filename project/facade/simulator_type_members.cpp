// The facade's simulator-type members, whose work is done in project/core/:
// each hands its arguments over as they are.
#include "project/core/simulator_type.h"
#include "project/facade/cpl_ovr_lib.h"

PL_SIMULATOR_TYPE CplOVRLib::GetSimulatorType(const char* name) { return pl::facade::GetSimulatorType(name); }
PL_SIMULATOR_TYPE CplOVRLib::LoadSimSourceType(const char* file, char* unused) {
  return pl::facade::LoadSimSourceType(file, unused);
}
int CplOVRLib::SaveSimSourceType(const char* file, PL_SIMULATOR_TYPE type) {
  return pl::facade::SaveSimSourceType(file, type);
}
int CplOVRLib::IsTower(const char* model) { return pl::facade::IsTower(model); }
