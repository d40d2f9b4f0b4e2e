/*
 * Opens the scenario's "Run1" case and reads its simulator type, giving PL_SIMULATOR_NONE when
 * that case is not valid.
 */
#include "project/session/config_file_neighbours.h"

#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"

namespace pl::session {

PL_SIMULATOR_TYPE Run1SimulatorType(CplProject& project) {
  CplSimCase run1(0, "Run1", project.ProjectName(), project.ScenarioName(), 0, PL_SIMULATOR_B);
  return run1.IsValid() != 0 ? run1.SimType() : PL_SIMULATOR_NONE;
}

}  // namespace pl::session
