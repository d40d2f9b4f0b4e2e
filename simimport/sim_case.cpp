/*
 * Ties a case to the "proc" file of its scenario directory and takes its validity from
 * ConfirmObject, while value objects made for the case open the same file under its user instance.
 */
#include "simimport/sim_case.h"

#include <string>

#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/project_dirs.h"

CplSimCase::CplSimCase(unsigned long user_instance, const char* case_name, const char* project,
                       const char* scenario, int /*validate*/, PL_SIMULATOR_TYPE /*type*/)
    : CplCase(user_instance, nullptr, case_name != nullptr && *case_name != '\0' ? case_name : "proc") {
  const char* object = ObjectName();
  m_projectName = project != nullptr ? project : "";
  m_scenarioName = scenario != nullptr ? scenario : "";
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  // Without a scenario directory the project and scenario names are kept, but path, file name and
  // validity stay as the base class set them.
  if (!dir.ok()) return;
  const std::string file = pl::facade::JoinPath(*dir, "proc");
  SetPath(dir->c_str());
  SetFn("proc");
  SetValid(CplOVRLib::ConfirmObject(file.c_str(), object));
}

CplSimCaseObject::CplSimCaseObject(const char* name, unsigned long class_id, CplSimCase& sim_case, int validate)
    : CplValueObject(sim_case.UserInstance(), sim_case.FnWithPath().c_str(), name, class_id) {
  Validate(validate);
}

int CplSimCaseObject::ClearDatashareMapFlag() { return 0; }
