#include "project/session/project_scenario_dialog.h"

int TqwDlg_ProjScenario(int /*mode*/, char* /*project*/, char* /*scenario*/) { return 0; }
