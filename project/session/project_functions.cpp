// The flat functions over one cached scenario: renumbering and the test for
// numbers, the scenario's directory and the project location, the
// simulator type of the current scenario and the disconnection of a stream.
#include <memory>

#include "platform/lists/tlist.h"
#include "project/api/pl_api.h"
#include "project/core/current_project.h"
#include "project/core/pl_types.h"
#include "project/core/scenario_dirs.h"
#include "project/core/simulator_type.h"
#include "project/core/text_tests.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/stream.h"
#include "project/session/project_functions.h"

namespace {

constexpr std::size_t kUnitsTextSize = 512;

using pl::core::IsEmptyText;

// A null or empty project name stops here, before the facade is asked. The scenario name is passed
// on untested, so its handling is left to ProjectExists.
bool IsCached(const char* project, const char* scenario) {
  return !IsEmptyText(project) && pl::facade::ProjectExists(project, 0, scenario, 0) != 0;
}

}  // namespace

int plRenumberProject(const char* project, const char* scenario, int areas, int components) {
  if (!IsCached(project, scenario)) return 0;
  CplProject accessor(0, project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() == 0) return 0;
  // Both flags together have to be tested first: with areas = 1 and components = 1 either single
  // test below would match as well and renumber only one half. With neither flag set the calls
  // fall through to 0.
  if (areas != 0 && components != 0) return accessor.RenumberAll();
  if (components != 0) return accessor.RenumberEquipment();
  if (areas != 0) return accessor.RenumberAreas();
  return 0;
}

int plIsProjectNumbered(const char* project, const char* scenario) {
  if (!IsCached(project, scenario)) return 0;
  CplProject accessor(0, project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() == 0) return 0;
  double next_group = 0;
  char units[kUnitsTextSize] = {};
  // A failed read counts as not numbered. A stored 0 or -3 gives 0 and a stored 5 gives 1.
  return accessor.GetValue("NextNewReportGroupNumber", next_group, units) != 0 && next_group > 0 ? 1 : 0;
}

int plGetProjectDir(const char* project, const char* scenario, char* directory, int /*unused*/) {
  return pl::facade::GetProjectDir(project, directory, 0, const_cast<char*>(scenario), 0);
}

int plGetProjectLocation(char* buffer, int /*unused*/) { return pl::facade::GetCurrentProjectLocation(buffer); }

int GetSimulatorType() { return pl::facade::ProjectSimulatorType(); }

int DisconnectStreamapi(CplProject* project, const char* stream_name, int stream_class, int inlet, int outlet) {
  if (project == nullptr || IsEmptyText(stream_name)) return 0;
  CplStream stream(stream_name, static_cast<unsigned long>(stream_class), *project, 0);
  if (stream.IsValid() == 0) return 0;
  // Has to come before the direction is chosen: with both flags 0 the first test below would pick
  // PL_DIRECTION_OUT and remove the outlets.
  if (inlet == 0 && outlet == 0) return 0;
  // Here at least one flag is set, so inlet = 1, outlet = 0 gives IN, 0 and 1 gives OUT, and 1 and
  // 1 gives EITHER.
  const PL_DIRECTION_TYPE direction = inlet == 0    ? PL_DIRECTION_OUT
                                      : outlet == 0 ? PL_DIRECTION_IN
                                                    : PL_DIRECTION_EITHER;
  // The list is owned and freed here; a null list counts as no connectors and still ends in 1.
  const std::unique_ptr<TList<CplConnectorInfoNode>> connectors(stream.GetConnectors(direction, 1, nullptr));
  const int count = connectors ? static_cast<int>(connectors->GetLength()) : 0;
  for (int i = 0; i < count; ++i) {
    CplConnectorInfoNode info;
    // An entry that cannot be read or instantiated is skipped without changing the result.
    if (connectors->GetItemAt(i, info) == 0) continue;
    const std::unique_ptr<CplConnector> connector(info.InstantiateConnector(*project, 0));
    if (!connector) continue;
    connector->Disconnect(project);
    connector->Delete();
  }
  return 1;
}
