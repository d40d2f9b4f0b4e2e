// The updater run on a scenario just created: it checks that the scenario
// can be opened and changes nothing (no version upgrade, no main area, no
// report workbooks).
#include "platform/ui/message_box.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"

int CplArchivedScenario::RunUpdater(int /*new_project*/, int /*unit_flag*/) {
  const CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    MessageBoxA(pl::session::HostWindowOf(m_hostWindow), "Invalid Project.", "Message", MB_OK);
    return 0;
  }
  return 1;
}
