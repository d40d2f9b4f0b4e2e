#include "project/session/config_file_neighbours.h"

#include <string>

#include "platform/base/value_object.h"
#include "platform/fs/path_text.h"
#include "project/core/simulator_type.h"
#include "project/objecttree/cpl_project.h"

namespace pl::session {

PL_SIMULATOR_TYPE Run1SimulatorType(CplProject& project) {
  CplValueObject info(0, pl::fs::Join(project.Path(), "projinfo").c_str(), "Project Information");
  char format[512] = {};
  if (info.Exists() == 0 || info.GetValue("Input File Format", format, sizeof format) == 0) return PL_SIMULATOR_NONE;
  return pl::facade::GetSimulatorType(format);
}

}  // namespace pl::session
