// The updater run on a scenario just opened or created: it brings the
// scenario to the program's build (no main area, no report workbooks yet).
#include "platform/ui/message_box.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/upgrade/project_upgrade.h"

int CplArchivedScenario::RunUpdater(int /*new_project*/, int /*unit_flag*/) {
  CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    MessageBoxA(pl::session::HostWindowOf(m_hostWindow), "Invalid Project.", "Message", MB_OK);
    return 0;
  }
  return pl::upgrade::UpdateProjectToCurVer(&project);
}
