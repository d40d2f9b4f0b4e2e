#include "project/session/cpl_project.h"

#include <new>

#include "platform/base/project_path.h"
#include "project/facade/project_dirs.h"
#include "project/objecttree/object_info_node.h"

namespace {

constexpr const char* kProjectObject = "__PROJECT_OBJECT";
constexpr unsigned long kProjectClass = 101;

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
  if (!dir.ok()) return;
  SetPath(dir->c_str());
  SetFn("proj");
  Validate(validate);
}

int CplProject::GetAreas(TList<CplObjectInfoNode>* /*list*/, int /*sorted*/) { return 0; }

TList<CplObjectInfoNode>* CplProject::GetStreams(unsigned long /*stream_class*/) {
  if (!IsValid()) return nullptr;
  return new (std::nothrow) TList<CplObjectInfoNode>();
}

int CplProject::GetMergeParameter() { return m_bIsMerge != 0 ? 1 : 0; }
void CplProject::SetMergeParameter(int merge) { m_bIsMerge = merge; }
