// CplSimCaseObject: construction, creation, the unit operations, parent area
// and mapped components of an object, its files, its entry in its file's list
// objects and the mirror of a stream in the project's stream file.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/units/units_calls.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/sim_case.h"
#include "project/objecttree/sim_mapping.h"

namespace {

using pl::classes::kProcessBlockClass;
using pl::classes::kProcessClass;
using pl::classes::kSimStreamClass;
using pl::facade::ObjectFileUse;

// Objects of this class and of the pre-mapped stream class get kMapProcessFile as their file in
// AdoptParent.
constexpr unsigned long kMapProcessClass = 505;
constexpr unsigned long kPremappedStreamClass = 905;
constexpr const char* kMapProcessFile = "ovrproc";
constexpr const char* kMappingFile = "projmap";
using pl::objecttree::kMappingObject;
constexpr const char* kProjectStreamFile = "ovrproj";
// The list object that holds the flowsheet areas themselves; a unit operation is listed under its
// area's name instead.
constexpr const char* kAreaList = "_parent_object_";
constexpr const char* kStreamList = "stream_list";
// The reason handed to IgnoreFailure by the four add, delete and post hooks, which report success
// even when a write fails.
constexpr const char* kHookAnswersOne = "the hook answers 1 whatever the file says";

bool IsStream(unsigned long class_id) { return class_id == kSimStreamClass || class_id == kPremappedStreamClass; }

// How a stream is mirrored in the project's stream file.
struct Mirror {
  const char* list_object;
  const char* prefix;
  double mirror_class;
};

// Every class but the simulator stream falls to the pre-mapped case, so callers must test IsStream
// first. A stream "S1" of class 705 gives the list "sim_list", the mirror object
// "__SIMDAT_STREAM__S1" and class 3005; one of class 905 gives "premap_list",
// "__PREMAP_STREAM__S1" and 3205.
Mirror MirrorOf(unsigned long class_id) {
  if (class_id == kSimStreamClass) return {"sim_list", "__SIMDAT_STREAM__", 3005};
  return {"premap_list", "__PREMAP_STREAM__", 3205};
}

// Has the form PutNamedFile takes for a naming function, like GetProcessRF. The buffer must hold
// kFileNameSize characters.
int MappingFileName(char* file) {
  std::snprintf(file, pl::objecttree::kFileNameSize, "%s", kMappingFile);
  return 1;
}

}  // namespace

// Validate is called here although the base constructor has the flag too: the names and file are
// set only by AdoptParent, and while the base is being built virtual calls do not reach this
// class's overrides. A parent that is not valid leaves the object without validation here. Unit
// operations also load their parent information, from which ParentListSlot takes the area.
CplSimCaseObject::CplSimCaseObject(const char* name, unsigned long class_id, CplSimCase& parent, int validate)
    : CplItemObject(name, class_id, &parent, validate) {
  if (!AdoptParent(parent.SimType(), parent.IsValid(), parent.ProjectName(), parent.ScenarioName())) return;
  Validate(validate);
  if (class_id == kProcessBlockClass) LoadParentInfo();
}

// A mapping object (class 505) is validated only beneath a unit operation; under any other parent
// it is constructed without that step. Objects of other classes are validated whenever the parent
// is valid.
CplSimCaseObject::CplSimCaseObject(const char* name, unsigned long class_id, CplSimCaseObject& parent, int validate)
    : CplItemObject(name, class_id, &parent, validate) {
  if (!AdoptParent(parent.SimType(), parent.IsValid(), parent.ProjectName(), parent.ScenarioName())) return;
  if (class_id != kMapProcessClass || parent.ClassId() == kProcessBlockClass) Validate(validate);
}

CplSimCaseObject::~CplSimCaseObject() = default;

// The type and the file name are set even when the parent is not valid; only the project and
// scenario names depend on it. Init must come before SetSimType, as it resets the type to none.
bool CplSimCaseObject::AdoptParent(PL_SIMULATOR_TYPE type, int parent_valid, const char* project,
                                      const char* scenario) {
  Init();
  SetSimType(type);
  if (ClassId() == kPremappedStreamClass || ClassId() == kMapProcessClass) SetFn(kMapProcessFile);
  if (parent_valid == 0) return false;
  SetProjectName(project);
  SetScenarioName(scenario);
  return true;
}

// The base class makes the object first. An area is then finished, while any other object also
// gets an "object name" slot holding its own name. Failing to open the file for that gives 0, but
// failing to write the slot does not.
int CplSimCaseObject::Create() {
  if (CplItemObject::Create() == 0) return 0;
  if (ClassId() == kProcessClass) return 1;
  const std::string file = FnWithPath();
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  pl::IgnoreFailure(pl::core::PutText(file, ObjectName(), "object name", ObjectName()),
                    "the object is made; its name slot is a copy of its name");
  return 1;
}

// Appends without emptying, so one list can gather several areas, as CplSimCase::GetUnitOps does.
// A null list, an object that is not an area and an area without unit operations all give 0.
int CplSimCaseObject::GetUnitOps(TList<CplObjectInfoNode>* unit_ops, int /*flag*/) {
  if (unit_ops == nullptr || ClassId() != kProcessClass) return 0;
  const std::unique_ptr<TList<CplObjectInfoNode>> found(
      GetRelatives(pl::relation_types::kChildrenRelation, kProcessBlockClass));
  if (!found || found->GetLength() == 0) return 0;
  for (unsigned long i = 0; i < found->GetLength(); ++i) unit_ops->Append(*found->ItemAt(i), 0);
  return 1;
}

int CplSimCaseObject::GetUnitOps(CStrList& unit_ops, int flag) {
  TList<CplObjectInfoNode> found;
  if (GetUnitOps(&found, flag) == 0) return 0;
  for (unsigned long i = 0; i < found.GetLength(); ++i) {
    const CplObjectInfoNode* info = found.ItemAt(i);
    unit_ops.Append(info->ObjectName(), info->ClassId());
  }
  return 1;
}

int CplSimCaseObject::GetParentFlowsheet(CplString& flowsheet) {
  if (IsValid() == 0 || ClassId() != kProcessBlockClass) return 0;
  const std::unique_ptr<TList<CplObjectInfoNode>> parents(
      GetRelatives(pl::relation_types::kParentRelation, kProcessClass));
  if (!parents || parents->GetLength() == 0) return 0;
  for (unsigned long i = 0; i < parents->GetLength(); ++i) flowsheet = parents->ItemAt(i)->ObjectName();
  return 1;
}

// Gives 1 for a unit operation even when the mapping file has no entry for it, so callers must
// look at the list to learn whether anything is mapped. The entry is one text split at line ends:
// "P1\nP2" adds two targets.
int CplSimCaseObject::GetMappedTargets(CStrList& targets) {
  if (ClassId() != kProcessBlockClass) return 0;
  char file[pl::objecttree::kFileNameSize] = {};
  if (GetMF(file) == 0) return 0;
  CplGenericObject mapping(UserInstance(), file, kMappingObject);
  // The text is read whole, however many components it names.
  CplSlot value;
  CplString mapped;
  if (mapping.GetValue(ObjectName(), value) != 0 && value.GetValue(mapped) != 0) {
    targets.AddTextList(mapped.str().c_str(), '\n');
  }
  return 1;
}

// The connection file is named without its directory.
int CplSimCaseObject::GetCF(char* file) {
  if (pl::objecttree::IsEmpty(Fn())) return 0;
  return pl::objecttree::PutNamedFile(pl::classes::GetProcessCF, "", file);
}

int CplSimCaseObject::GetRF(char* file) {
  if (pl::objecttree::IsEmpty(Fn())) return 0;
  return pl::objecttree::PutNamedFile(pl::classes::GetProcessRF, Path(), file);
}

int CplSimCaseObject::GetMF(char* file) {
  if (pl::objecttree::IsEmpty(Fn())) return 0;
  return pl::objecttree::PutNamedFile(MappingFileName, Path(), file);
}

int CplSimCaseObject::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

// Refuses every save: nothing is stored and the answer is 0, so values shown through GetData do
// not come back this way.
int CplSimCaseObject::SaveData(unsigned long /*count*/, CStrList& /*names*/, CStrList& /*values*/,
                               CStrList& /*facets*/, CStrList* /*titles*/) {
  return 0;
}

// Areas and streams have fixed lists. Anything else is listed under the name of its parent area,
// so unit operation "B1" in area "A1" has a slot "B1" in the list object "A1".
bool CplSimCaseObject::ParentListSlot(std::string& list_object) {
  if (ClassId() == kProcessClass) {
    list_object = kAreaList;
    return true;
  }
  if (IsStream(ClassId())) {
    list_object = kStreamList;
    return true;
  }
  const CplObjectInfoNode* parent = ParentInfo();
  // The name is tested for null because assigning a null pointer to a std::string is undefined.
  if (parent == nullptr || parent->ClassId() != kProcessClass || parent->ObjectName() == nullptr) return false;
  list_object = parent->ObjectName();
  return true;
}

// The entry is a slot whose name is the object's name and whose text is empty, so the name alone
// carries the information. A class listed nowhere counts as done and gives 1.
int CplSimCaseObject::AddToParent() {
  std::string list_object;
  if (!ParentListSlot(list_object)) return 1;
  const std::string file = FnWithPath();
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  pl::IgnoreFailure(pl::core::PutText(file, list_object, ObjectName(), ""), kHookAnswersOne);
  return 1;
}

// Finds the slot through the same ParentListSlot as AddToParent, so a change to the naming there
// moves both together.
int CplSimCaseObject::DeleteFromParent() {
  std::string list_object;
  if (!ParentListSlot(list_object)) return 1;
  const std::string file = FnWithPath();
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  pl::IgnoreFailure(pl::core::DeleteSlot(file, list_object, ObjectName()), kHookAnswersOne);
  return 1;
}

// Mirrors a new stream in the project's stream file, beside the stream's own file: an entry in the
// list for its class, then an object named by prefix and stream name that carries the mirror's
// class number. Other objects pass through with 1.
int CplSimCaseObject::PostCreate() {
  if (!IsStream(ClassId())) return 1;
  const std::string file = pl::objecttree::JoinDir(Path(), kProjectStreamFile);
  // Held by pointer so that a second attempt can replace it; it stays alive until the last write
  // is done.
  std::unique_ptr<ObjectFileUse> use = std::make_unique<ObjectFileUse>(file, ObjectFileUse::Mode::kWrite);
  if (!use->ok()) {
    // Creating is tried only after the existing file could not be opened. If this fails too, the
    // stream is kept without a mirror and the hook still gives 1.
    use = std::make_unique<ObjectFileUse>(file, ObjectFileUse::Mode::kWriteOrCreate);
    if (!use->ok()) return 1;
    ob_display_rect2(file.c_str());
  }
  const Mirror mirror = MirrorOf(ClassId());
  const std::string mirror_name = std::string(mirror.prefix) + ObjectName();
  // Asked for with every stream, not just the first. The result is ignored so that the writes
  // after it still run.
  pl::IgnoreFailure(pl::core::CreateObject(file, mirror.list_object), kHookAnswersOne);
  pl::IgnoreFailure(pl::core::PutText(file, mirror.list_object, mirror_name, ""), kHookAnswersOne);
  pl::IgnoreFailure(pl::core::CreateObject(file, mirror_name, ObjectName()), kHookAnswersOne);
  pl::IgnoreFailure(pl::core::PutNumber(file, mirror_name, pl::classes::kClassIdSlot, mirror.mirror_class),
                    kHookAnswersOne);
  return 1;
}

// Undoes PostCreate by removing the mirror object and then its list entry. The file is never
// created here: if it cannot be opened, the hook gives 1 and removes nothing.
int CplSimCaseObject::PostDelete() {
  if (!IsStream(ClassId())) return 1;
  const std::string file = pl::objecttree::JoinDir(Path(), kProjectStreamFile);
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 1;
  const Mirror mirror = MirrorOf(ClassId());
  // Must be put together exactly as in PostCreate, or the mirror is not found.
  const std::string mirror_name = std::string(mirror.prefix) + ObjectName();
  pl::IgnoreFailure(pl::core::DeleteObject(file, mirror_name), kHookAnswersOne);
  pl::IgnoreFailure(pl::core::DeleteSlot(file, mirror.list_object, mirror_name), kHookAnswersOne);
  return 1;
}
