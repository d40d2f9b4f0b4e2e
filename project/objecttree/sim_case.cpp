/*
 * Ties a simulator case to its scenario: the constructor sets the names, file name and path from
 * which the other methods find the process file. The simulator type lives in that file and not in
 * a member, so every question about it reads the file again. Exists and Create both check the
 * project first and end in the step that explodes the case. The listing methods follow the
 * children relation from the case to its areas, and from each area to its unit operations.
 */
#include "project/objecttree/sim_case.h"

#include <memory>
#include <string>

#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/project_dirs.h"
#include "project/core/relation_types.h"
#include "project/core/scenario_dirs.h"
#include "project/core/scenario_tests.h"
#include "project/core/simulator_type.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_files.h"

namespace {

using pl::objecttree::IsEmpty;

// Serves both as the file name of every case and as the object name of a case given no name.
constexpr const char* kProcessFile = "proc";
constexpr unsigned long kCaseClass = 115;

}  // namespace

CplSimCase::CplSimCase(unsigned long user_instance, const char* case_name, const char* project,
                       const char* scenario, int validate, PL_SIMULATOR_TYPE type)
    : CplCase(user_instance, case_name, scenario, case_name, kCaseClass, validate) {
  Init();
  SetProjectName(project);
  SetScenarioName(scenario);
  SetBaseFn();
  // Callers rely on the scenario's directory being current afterwards; the
  // case's own files are named by their full paths.
  pl::facade::ToProjectDir(project, scenario, 0, 0);
  // Without a scenario directory construction ends here: no path is set, no type is stored and
  // this constructor does not call Validate.
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return;
  SetPath(dir->c_str());
  // Has to follow SetBaseFn and SetPath, since the type is written to the file they name. It also
  // has to precede Validate, because Exists and Create take the type from the file and not from
  // this argument.
  if (validate != 0) SetSimType(type);
  SetObjectName(IsEmpty(case_name) ? kProcessFile : case_name);
  Validate(validate);
  pl::objecttree::ConfirmObject(FnWithPath().c_str(), ObjectName());
}

CplSimCase::~CplSimCase() = default;

void CplSimCase::Init() {
  m_pszProjectName.Clear();
  m_pszScenarioName.Clear();
  m_pBlockNameMap.reset();
}

void CplSimCase::SetBaseFn() { SetFn(kProcessFile); }

// Any answer but 1 from the project checks counts as no. A case already exploded gives 1 at once;
// otherwise the result is that of exploding it now, so asking can also build files.
int CplSimCase::Exists() {
  if (pl::facade::ProjectExists(ProjectName(), 0, ScenarioName(), 0) != 1) return 0;
  if (pl::facade::IsSimProject(ProjectName(), ScenarioName()) != 1) return 0;
  SetSimType(SimType());
  if (pl::facade::IsSimCaseExploded(ProjectName(), ScenarioName()) == 1) return 1;
  return pl::facade::ExplodeSimCase(ProjectName(), ScenarioName());
}

// The type is checked before the project is touched, so a case with no type stored, or any type
// but B, gives 0 and creates nothing.
int CplSimCase::Create() {
  const PL_SIMULATOR_TYPE type = SimType();
  if (type != PL_SIMULATOR_B) return 0;
  if (pl::facade::ProjectExists(ProjectName(), 0, ScenarioName(), 0) != 1) return 0;
  if (pl::objecttree::CreateSimCase(ProjectName(), ScenarioName(), type) == 0) return 0;
  return pl::facade::ExplodeSimCase(ProjectName(), ScenarioName());
}

// A case without a file name has no type, and no file is opened to find that out.
PL_SIMULATOR_TYPE CplSimCase::SimType() const {
  if (*Fn() == '\0') return PL_SIMULATOR_NONE;
  return pl::facade::LoadSimSourceType(FnWithPath().c_str(), nullptr);
}

// Does nothing without a file name. The result of saving is not passed on, so a caller that must
// know has to read SimType again.
void CplSimCase::SetSimType(PL_SIMULATOR_TYPE type) {
  if (*Fn() != '\0') pl::facade::SaveSimSourceType(FnWithPath().c_str(), type);
}

int CplSimCase::GetFlowsheetAreas(CStrList& areas) {
  if (IsValid() == 0) return 0;
  const std::unique_ptr<TList<CplObjectInfoNode>> found(
      GetRelatives(pl::relation_types::kChildrenRelation, pl::classes::kProcessClass));
  // Emptied only after the validity test but before the search result is looked at, so a valid
  // case without areas leaves an empty list and not the caller's old entries.
  areas.RemoveAll();
  if (!found || found->GetLength() == 0) return 0;
  for (unsigned long i = 0; i < found->GetLength(); ++i) areas.Append(found->ItemAt(i)->ObjectName(), 0);
  return 1;
}

// Unlike GetFlowsheetAreas, gives 1 for a valid case even when nothing is found.
int CplSimCase::GetUnitOps(CStrList& unit_ops) {
  if (IsValid() == 0) return 0;
  const std::unique_ptr<TList<CplObjectInfoNode>> areas(
      GetRelatives(pl::relation_types::kChildrenRelation, pl::classes::kProcessClass));
  // Collects across areas, which works because the area's GetUnitOps appends and does not empty:
  // areas with 2 and 3 unit operations leave 5 entries, in area order.
  TList<CplObjectInfoNode> found;
  unit_ops.RemoveAll();
  for (unsigned long i = 0; areas && i < areas->GetLength(); ++i) {
    const std::unique_ptr<CplSimCaseObject> area(areas->ItemAt(i)->Instantiate(*this, 0));
    if (area && area->IsValid() != 0) area->GetUnitOps(&found, 0);
  }
  for (unsigned long i = 0; i < found.GetLength(); ++i) unit_ops.Append(found.ItemAt(i)->ObjectName(), 0);
  return 1;
}

int CplSimCase::GetRF(char* file) {
  if (IsEmpty(Fn())) return 0;
  return pl::objecttree::PutNamedFile(pl::classes::GetProcessRF, Path(), file);
}

// The connection file is named without its directory.
int CplSimCase::GetCF(char* file) {
  if (IsEmpty(Fn())) return 0;
  return pl::objecttree::PutNamedFile(pl::classes::GetProcessCF, "", file);
}

// The case has no such file: the answer is 0 and a buffer, if given, is made an empty string.
int CplSimCase::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}
