#include "project/objecttree/sim_case.h"

#include <memory>
#include <string>

#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/core/project_dirs.h"
#include "project/core/simulator_type.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_files.h"

CplSimCase::CplSimCase(unsigned long user_instance, const char* case_name, const char* project,
                       const char* scenario, int /*validate*/, PL_SIMULATOR_TYPE /*type*/)
    : CplCase(user_instance, nullptr, case_name != nullptr && *case_name != '\0' ? case_name : "proc") {
  const char* object = ObjectName();
  m_projectName = project != nullptr ? project : "";
  m_scenarioName = scenario != nullptr ? scenario : "";
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return;
  const std::string file = pl::facade::JoinPath(*dir, "proc");
  SetPath(dir->c_str());
  SetFn("proc");
  SetValid(pl::objecttree::ConfirmObject(file.c_str(), object));
}

PL_SIMULATOR_TYPE CplSimCase::SimType() const {
  if (*Fn() == '\0') return PL_SIMULATOR_NONE;
  return pl::facade::LoadSimSourceType(FnWithPath().c_str(), nullptr);
}

CplSimCaseObject::CplSimCaseObject(const char* name, unsigned long class_id, CplSimCase& sim_case, int validate)
    : CplItemObject(name, class_id, &sim_case, validate) {
  SetProjectName(sim_case.ProjectName());
  SetScenarioName(sim_case.ScenarioName());
  if (sim_case.IsValid() != 0) Validate(validate);
}

namespace {

// A file of the case named by the facade, beside the case's process file.
int CaseFile(const CplSimCaseObject& object, int (*name_of)(char*), char* file) {
  char name[pl::objecttree::kFileNameSize] = {};
  if (file == nullptr || *object.Fn() == '\0' || name_of(name) == 0) return 0;
  return pl::objecttree::PutFileName(pl::objecttree::JoinDir(object.Path(), name), file) ? 1 : 0;
}

}  // namespace

int CplSimCaseObject::GetCF(char* file) { return CaseFile(*this, pl::classes::GetProcessCF, file); }
int CplSimCaseObject::GetRF(char* file) { return CaseFile(*this, pl::classes::GetProcessRF, file); }

int CplSimCaseObject::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

PL_SIMULATOR_TYPE CplSimCaseObject::SimType() const {
  if (*Fn() == '\0') return PL_SIMULATOR_NONE;
  return pl::facade::LoadSimSourceType(FnWithPath().c_str(), nullptr);
}

int CplSimCaseObject::GetParentFlowsheet(CplString& flowsheet) {
  if (IsValid() == 0 || ClassId() != pl::classes::kProcessBlockClass) return 0;
  const std::unique_ptr<TList<CplObjectInfoNode>> parents(
      GetRelatives(pl::relation_types::kParentRelation, pl::classes::kProcessClass));
  if (!parents || parents->GetLength() == 0) return 0;
  for (unsigned long i = 0; i < parents->GetLength(); ++i) flowsheet = parents->ItemAt(i)->ObjectName();
  return 1;
}

int CplSimCaseObject::ClearDatashareMapFlag() { return 0; }
