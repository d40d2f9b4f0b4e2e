/*
 * Binds an accessor to one project scenario: the constructor settles the scenario name, turns it
 * into a cache directory, points the object at "proj" there and then validates it. The relation
 * and connection file getters depend on that file name being set, while the area and stream
 * queries ask IsValid first. The merge flag and the three merge lists are static, so every
 * accessor in the process sees the same ones.
 */
#include "project/session/cpl_project.h"

#include <memory>
#include <new>

#include "platform/base/project_path.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/project_dirs.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/object_info_node.h"

namespace {

constexpr const char* kProjectObject = "__PROJECT_OBJECT";
constexpr unsigned long kProjectClass = 101;
constexpr unsigned long kAreaClass = 155;
constexpr unsigned long kPipelineAreaClass = 165;
constexpr unsigned long kChildrenRelation = 1000001;

// An empty text counts as no name, for the argument and for the current scenario alike, so the
// result is never null or empty.
const char* ScenarioOf(const char* scenario) {
  if (scenario != nullptr && *scenario != '\0') return scenario;
  const char* current = CplProjectPath::GetScenario();
  return current != nullptr && *current != '\0' ? current : "BaseCase";
}

}  // namespace

CStrList CplProject::m_nEquipments;
CStrList CplProject::m_nAreaList;
CStrList CplProject::m_nAreaDispNames;
int CplProject::m_bIsMerge = 0;

CplProject::CplProject(unsigned long user_instance, const char* project, const char* scenario, int validate,
                       const char* /*template_project*/, const char* /*template_scenario*/, int /*cache*/)
    : CplCase(user_instance, nullptr, kProjectObject, kProjectClass) {
  m_projectName = project != nullptr ? project : "";
  m_scenarioName = ScenarioOf(scenario);
  const auto dir =
      pl::facade::ProjectDirectory(project, m_scenarioName.c_str(), pl::facade::ProjectBase::kCache);
  // Stopping here leaves the path and file name unset and skips Validate.
  if (!dir.ok()) return;
  SetPath(dir->c_str());
  SetFn("proj");
  Validate(validate);
}

CplCase::CplCase(unsigned long user_instance, const char* file, const char* object, unsigned long class_id)
    : CplObject(user_instance, object, class_id, 0) {
  // The base constructor used above takes no file, so the base part is assigned again from a
  // temporary that carries it.
  CplBaseObject::operator=(CplBaseObject(user_instance, file, object, class_id));
}

int CplCase::GetRF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

int CplCase::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

int CplProject::GetRF(char* file) {
  char name[pl::objecttree::kFileNameSize] = {};
  if (file == nullptr || *Fn() == '\0' || CplOVRLib::GetProjectRF(name) == 0) return 0;
  return pl::objecttree::PutFileName(pl::objecttree::JoinDir(Path(), name), file) ? 1 : 0;
}

int CplProject::GetCF(char* file) {
  if (file == nullptr || *Fn() == '\0') return 0;
  return CplOVRLib::GetProjectCF(file);
}

int CplProject::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

int CplProject::GetAreas(TList<CplObjectInfoNode>* list, int /*sorted*/) {
  if (list == nullptr || IsValid() == 0) return 0;
  const unsigned long before = list->GetLength();
  for (const unsigned long area_class : {kAreaClass, kPipelineAreaClass}) {
    const std::unique_ptr<TList<CplObjectInfoNode>> areas(GetRelatives(kChildrenRelation, area_class));
    if (areas) list->AppendList(*areas, 0);
  }
  // Entries the caller already had do not count: a list of 3 that gains no area gives 0.
  return list->GetLength() > before ? 1 : 0;
}

TList<CplObjectInfoNode>* CplProject::GetStreams(unsigned long /*stream_class*/) {
  if (!IsValid()) return nullptr;
  return new (std::nothrow) TList<CplObjectInfoNode>();
}

int CplProject::GetMergeParameter() { return m_bIsMerge != 0 ? 1 : 0; }
void CplProject::SetMergeParameter(int merge) { m_bIsMerge = merge; }
