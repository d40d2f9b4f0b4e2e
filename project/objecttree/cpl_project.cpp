// The project accessor: construction, the scenario test, its files and the
// process-wide members.
#include "project/objecttree/cpl_project.h"

#include <filesystem>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/services/cpl_result.h"
#include "project/core/buffers.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/current_project.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_dirs.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_file_check.h"
#include "project/objecttree/project_files.h"
#include "project/objecttree/project_session_hooks.h"
#include "project/objecttree/upper_part_hooks.h"
#include "project/templates/cpl_template_info.h"

namespace {

constexpr const char* kProjectObject = "__PROJECT_OBJECT";
constexpr const char* kProjectFile = "proj";
constexpr const char* kSimCaseFile = "proc";
using pl::classes::kClassIdSlot;
constexpr const char* kDefaultScenario = "BaseCase";
using pl::classes::kProjectClass;
using pl::classes::kSimCaseClass;

using pl::objecttree::IsEmpty;

// The scenario the accessor names: the one given, else the current one,
// else "BaseCase".
std::string ScenarioNameFor(const char* scenario) {
  if (!IsEmpty(scenario)) return scenario;
  char project[pl::facade::kPathBufferSize] = {};
  char current[pl::facade::kPathBufferSize] = {};
  // Both buffers start out empty, so when no current scenario is filled in, the default name is
  // used.
  pl::facade::GetCurrentProjectScenario(project, current);
  return current[0] != '\0' ? current : kDefaultScenario;
}

// The cache directory for the scenario argument as given, made absolute
// against the current directory of the moment (before the accessor moves
// it); empty when it cannot be formed.
std::string CacheDirectoryFor(const char* project, const char* scenario) {
  char dir[pl::facade::kPathBufferSize] = {};
  // GetProjectDir takes a writable scenario, so it gets a copy. A null scenario stays null and is
  // not turned into an empty text.
  std::string scenario_text = scenario != nullptr ? scenario : "";
  if (pl::facade::GetProjectDir(project, dir, 0, scenario != nullptr ? scenario_text.data() : nullptr, 0) == 0) {
    return {};
  }
  std::string path = dir;
  // A relative directory would point elsewhere once the current directory moves. With "cache/p1"
  // and a current directory of "/work" the answer is "/work/cache/p1".
  if (!std::filesystem::path(pl::fs::NormalizeSeparators(path)).is_absolute()) {
    const auto cwd = pl::fs::CurrentDirectory();
    if (!cwd.ok()) return {};
    path = pl::facade::JoinPath(cwd->string(), path);
  }
  return path;
}

// Gives an object the class it lacks; whether the object is valid.
bool ConfirmClass(unsigned long user_instance, const std::string& file, const char* object,
                  unsigned long class_id) {
  CplGenericObject target(user_instance, file.c_str(), object, 0, nullptr, 1);
  if (target.IsValid() == 0) return false;
  char text[64] = {};
  // Only a missing class slot is filled in. A class already stored is kept even when it differs
  // from `class_id`, and any other read error leaves the object as it is.
  if (target.GetValue(kClassIdSlot, text, sizeof text) == 0 &&
      pl::objstore::LastError() == pl::objstore::LoadError::kNoSlot) {
    target.SetValue(kClassIdSlot, static_cast<double>(class_id), "", 0);
  }
  return true;
}

}  // namespace

// These lists and flags are static: every accessor in the process sees the same ones, whatever
// project it names.
CStrList CplProject::m_nEquipments;
CStrList CplProject::m_nAreaList;
CStrList CplProject::m_nAreaDispNames;
CStrList CplProject::m_lAreaRefIDs;
CStrList CplProject::m_lRefIDs;
CStrList CplProject::m_nUpdateVSModelsList;
int CplProject::m_bIsMerge = 0;
std::unique_ptr<TList<CplObjectInfoNode>> CplProject::m_picObjList;
// The accessor whose destructor deletes m_picObjList; null when the list is tied to none. It is
// only compared, never used to reach the accessor.
const CplProject* CplProject::m_objListOwner = nullptr;
std::unique_ptr<TList<CplObjectInfoNode>> CplProject::m_picAreaObjList;
int CplProject::m_bIsListValid = 0;
std::unique_ptr<std::vector<CplTemplateInfo>> CplProject::m_picMemObjList;

CplProject::CplProject(unsigned long user_instance, const char* project, const char* scenario, int validate,
                       const char* template_project, const char* template_scenario, int cache)
    : CplCase(user_instance, project, scenario, kProjectObject, kProjectClass, validate) {
  // This is CplProject's own Init, which hides that of CplCase, so the names the base constructor
  // has just stored are kept.
  Init();
  SetBaseFn();
  // The name has to be filled in before the cache copy below, which goes by ScenarioName() and not
  // by the argument.
  if (IsEmpty(scenario)) SetScenarioName(ScenarioNameFor(scenario).c_str());
  if (cache != 0) pl::objecttree::CopyScenarioIntoCache(project, ScenarioName());

  // Has to come before ToProjectDir: a relative directory is completed with the current directory,
  // which that call changes.
  const std::string path = CacheDirectoryFor(project, scenario);
  pl::facade::ToProjectDir(project, scenario, 0, 0);
  SetTemplateProject(template_project);
  SetTemplateScenario(IsEmpty(template_scenario) ? kDefaultScenario : template_scenario);
  SetBasePath(path.c_str());

  // The file is opened once for both steps that follow. One that was already open is used as it is
  // and left open at the end, since others may be working with it.
  const bool opened_here = IsOpen() == 0 && OpenFile(1) != 0;
  Validate(validate);
  pl::objecttree::ConfirmObject(FnWithPath().c_str(), kProjectObject);
  if (opened_here) CloseFile(0);
}

// The result is not passed on: the copy starts with none, so two accessors do not come to delete
// the same one through SetResult. Init has to run before the assignment, which leaves m_result
// alone.
CplProject::CplProject(const CplProject& other)
    : CplCase(other.UserInstance(), other.CaseName(), other.ScenarioName(), other.ObjectName(), other.ClassId(), 0) {
  Init();
  *this = other;
}

CplProject& CplProject::operator=(const CplProject& other) {
  if (this == &other) return *this;
  CplValueObject::operator=(other);
  SetCaseName(other.CaseName());
  SetScenarioName(other.ScenarioName());
  m_namePairs = other.m_namePairs;
  m_templateProject = other.m_templateProject;
  m_templateScenario = other.m_templateScenario;
  m_callback = other.m_callback;
  return *this;
}

CplProject::~CplProject() {
  // Only the accessor that owns the object list takes it away; a list set through SetObjList
  // outlives the accessors.
  if (m_objListOwner == this) {
    m_picObjList.reset();
    m_objListOwner = nullptr;
  }
}

// More than a test: it may copy the scenario into the cache, write missing class ids and
// initialize the project. The second ProjectExists call, with 1 as its last argument, is made only
// when the first finds nothing, and a hit there is what leads to the copy.
int CplProject::Exists() {
  int exists = pl::facade::ProjectExists(CaseName(), 0, ScenarioName(), 0);
  if (exists == 0 && pl::facade::ProjectExists(CaseName(), 0, ScenarioName(), 1) != 0) {
    pl::objecttree::CopyScenarioIntoCache(CaseName(), ScenarioName());
    exists = 1;
  }
  if (exists == 0) return 0;
  // A project file that cannot be read is not taken for a project without
  // areas: the accessor is refused, and callers leave the file alone.
  if (pl::objecttree::IsRefusedObjectFile(FnWithPath())) return 0;

  const bool project_valid = ConfirmClass(UserInstance(), FnWithPath(), kProjectObject, kProjectClass);
  // The answer for the simulator case object is not used; only the project object decides how the
  // call goes on.
  ConfirmClass(UserInstance(), ScenarioFile(kSimCaseFile), kSimCaseFile, kSimCaseClass);
  // The scenario is there even though its project object is not valid, so the answer is 1, but the
  // initialization below is skipped.
  if (!project_valid) return 1;
  if (pl::objecttree::IsProjectNBInitialized(CaseName(), ScenarioName()) != 0) return 1;
  // From here the answer is that of the initialization, so an existing scenario gives 0 when it
  // fails.
  return pl::objecttree::ProjectNBInitialize(CaseName(), ScenarioName());
}

// Drops the result pointer without deleting it, so it suits only an accessor under construction
// that holds none yet.
void CplProject::Init() {
  m_templateProject.reset();
  m_templateScenario.reset();
  m_result = nullptr;
  m_callback = nullptr;
}

int CplProject::Create() { return pl::objecttree::CreateScenarioFromTemplate(*this); }

int CplProject::DeleteCache(const char* /*unused*/) { return 0; }

CplResult* CplProject::GetResult() { return IsValid() != 0 ? m_result : nullptr; }

void CplProject::SetResult(CplResult* result, int delete_old) {
  // Setting the result already held must not delete it, hence the comparison. Null with
  // `delete_old` deletes the old result and leaves none.
  if (m_result != nullptr && m_result != result && delete_old != 0) delete m_result;
  m_result = result;
}

void CplProject::SetCallback(PlAPICallback callback) { m_callback = callback; }

void CplProject::NotifyHost(const char* name, enumPlAPICallbackReason reason) const {
  if (m_callback != nullptr) m_callback(name, reason);
}

std::string CplProject::ScenarioFile(const char* name) const {
  return HasPath() != 0 ? pl::facade::JoinPath(Path(), name) : std::string(name);
}

// The file name comes from the class files and the directory from the accessor. Without a file
// name of its own the accessor answers 0 and leaves the buffer untouched, unlike GetLF, which
// empties it.
int CplProject::GetRF(char* file) {
  char name[pl::objecttree::kFileNameSize] = {};
  if (file == nullptr || *Fn() == '\0' || pl::classes::GetProjectRF(name) == 0) return 0;
  return pl::objecttree::PutFileName(pl::objecttree::JoinDir(Path(), name), file) ? 1 : 0;
}

// No directory is joined here, in contrast to GetRF.
int CplProject::GetCF(char* file) {
  if (file == nullptr || *Fn() == '\0') return 0;
  return pl::classes::GetProjectCF(file);
}

int CplProject::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

void CplProject::SetBaseFn() { SetFn(kProjectFile); }
void CplProject::SetBasePath(const char* path) { SetPath(path); }

const char* CplProject::TemplateProject() const { return m_templateProject ? m_templateProject->c_str() : nullptr; }
const char* CplProject::TemplateScenario() const {
  return m_templateScenario ? m_templateScenario->c_str() : nullptr;
}
void CplProject::SetTemplateProject(const char* project) {
  // Null unsets the name, while an empty text is kept as an empty name.
  m_templateProject = project != nullptr ? std::optional<std::string>(project) : std::nullopt;
}
void CplProject::SetTemplateScenario(const char* scenario) {
  m_templateScenario = scenario != nullptr ? std::optional<std::string>(scenario) : std::nullopt;
}

int CplProject::GetMergeParameter() { return m_bIsMerge != 0 ? 1 : 0; }
void CplProject::SetMergeParameter(int merge) { m_bIsMerge = merge; }

// The list stays with the class. The pointer is good until another list is set or the accessor
// that owns it is destroyed.
TList<CplObjectInfoNode>* CplProject::GetObjList() { return m_picObjList.get(); }

std::vector<CplTemplateInfo>* CplProject::GetMemObjList() { return m_picMemObjList.get(); }

void CplProject::ReleaseMemObjList() { m_picMemObjList.reset(); }

void CplProject::SetMemObjList(std::vector<CplTemplateInfo>* list) {
  // Takes the list over and deletes the one held. Passing the held list again has to do nothing,
  // because reset would delete it and keep the dead pointer. Null is ignored too;
  // ReleaseMemObjList is the way to drop the list.
  if (list != nullptr && list != m_picMemObjList.get()) m_picMemObjList.reset(list);
}

namespace {

// Takes `list` over as the process-wide list; the list held already is
// kept, not deleted and taken again.
void Install(std::unique_ptr<TList<CplObjectInfoNode>>& held, TList<CplObjectInfoNode>* list) {
  if (held.get() != list) held.reset(list);
}

}  // namespace

void CplProject::SetObjList(TList<CplObjectInfoNode>* list) {
  if (list == nullptr) return;
  Install(m_picObjList, list);
  // Clearing the owner also frees a list set earlier by SetOwnedObjList from its accessor: set
  // again here, it stays when that accessor goes.
  m_objListOwner = nullptr;
}

void CplProject::SetOwnedObjList(TList<CplObjectInfoNode>* list) {
  if (list == nullptr) return;
  Install(m_picObjList, list);
  // The last accessor to set a list owns it. If A sets one and B then sets another, A's list is
  // deleted at once and A's destructor finds B as the owner and does nothing.
  m_objListOwner = this;
}
