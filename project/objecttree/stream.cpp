/*
 * Resolves a scenario stream's values through up to three places and copies streams between
 * projects. A lookup asks the line base class first, then the parent object in the simulator case,
 * and without a parent object goes to the simulator file lying beside the stream file. The
 * constructor and initValues both pass through NameStream, which settles the file and the object
 * name. The copy reads its standard properties through the same inheritance, holds all values in
 * memory in base units, and writes them after the project units have been switched.
 */
#include "project/objecttree/stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/objstore/loader.h"
#include "project/core/class_files.h"
#include "project/core/class_tests.h"
#include "project/core/model_names.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/sim_case.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

using pl::objecttree::IsEmpty;

constexpr const char* kStreamFile = "ovrproj";
constexpr const char* kParentSlot = "Type";
constexpr const char* kSimulatorCase = "Process";
constexpr std::size_t kNameSize = 512;
constexpr std::size_t kInheritedTextSize = 256;

// What a copy from another project never takes over; each goes with its
// facet slot.
constexpr const char* kNotCopied[] = {"__CLASS_ID__", "BASE STREAM", "TYPE", "Stream Type", "composition object"};
// Base of a slot name that differs per drawing type; GetDwgSlot turns it into the full name, such
// as "__pl_PFD_Vertex list" for the PFD drawing.
constexpr const char* kVertexListBase = "Vertex list";

// Read with inheritance from the source and written over its own slots.
constexpr const char* kStandardProperties[] = {
    "DESCRIPTION",         "PRIMARY FLUID COMPONENT",
    "TEMPERATURE",         "PRESSURE",
    "MOLECULAR WEIGHT",    "TOTAL MASS FLOW",
    "TOTAL MASS DENSITY",  "LIQUID MASS FLOW",
    "LIQUID MASS DENSITY", "SURFACE TENSION",
    "LIQUID CONDUCTIVITY", "LIQUID VISCOSITY",
    "LIQUID SPECIFIC HEAT CAPACITY", "VAPOR MASS FLOW",
    "VAPOR MASS DENSITY",  "VAPOR CONDUCTIVITY",
    "VAPOR VISCOSITY",     "VAPOR SPECIFIC HEAT CAPACITY",
    "VAPOR FRACTION",      "SOLID MASS FLOW",
    "SOLID MASS DENSITY",  "SOLID SPECIFIC HEAT CAPACITY",
    "SOLID FRACTION"};

struct ParentOf {
  unsigned long stream_class;
  unsigned long parent_class;
};
// A class missing here has no parent object: for 3105 and 3305 getParentInfo answers 0, and a
// value they lack is sought in the simulator files.
constexpr ParentOf kParents[] = {{3005, 705}, {3205, 905}};

void SetFlag(int* inherited) {
  if (inherited != nullptr) *inherited = 1;
}

// The parent named in the stream's parent list: the first that is not an
// object of the stream file itself.
std::string ParentName(const char* file, const char* object) {
  // With the parents "U1" and "SIMB" of a stream "U1", "U1" is skipped because the stream file
  // holds that object, and "SIMB" is returned. A failed read gives the empty name, which the
  // caller takes as no parent.
  const pl::Result<std::vector<std::string>> parents = pl::core::ParentNames(file, object);
  if (!parents.ok()) return {};
  for (const std::string& name : *parents) {
    if (!pl::core::ObjectExists(file, name)) return name;
  }
  return {};
}

// The simulator file that holds the parent's stream, by the stream object
// the stream file keeps for it. It lies beside the stream file: a stream of
// another scenario than the current directory's (the source of an import)
// reads its own scenario's simulator case.
std::optional<std::string> SimulatorFileOf(const char* file, const std::string& parent) {
  const char* name = nullptr;
  // The prefixed object shows which file to read: "__SIMDAT_STREAM__SIMB" in the stream file leads
  // to "SIMB" in "proc". It is tested first, so "proc" wins when both prefixes exist.
  if (pl::core::ObjectExists(file, "__SIMDAT_STREAM__" + parent)) {
    name = "proc";
  } else if (pl::core::ObjectExists(file, "__PREMAP_STREAM__" + parent)) {
    name = "ovrproc";
  } else {
    return std::nullopt;
  }
  const std::string_view path(file);
  const std::size_t separator = path.find_last_of("\\/");
  // A file without a directory gives the bare name, which resolves against the current directory.
  // Otherwise the prefix keeps its separator: "a/b/ovrproj" is split into "a/b/", to which "proc"
  // is joined.
  if (separator == std::string_view::npos) return std::string(name);
  return pl::objecttree::JoinDir(path.substr(0, separator + 1), name);
}

// The result is the validity of `value` on return, so the caller needs to pass a fresh slot: empty
// text and other kinds leave `value` untouched, and an earlier value would then count as found. A
// number is stored without units.
int ReadParentSlot(const std::string& sim_file, const std::string& parent, const char* slot, CplSlot& value) {
  pl::facade::ObjectFileUse session(sim_file, pl::facade::ObjectFileUse::Mode::kRead);
  const pl::Result<pl::core::TypedSlot> read = pl::core::ReadTypedSlot(sim_file, parent, slot);
  if (!read.ok()) return 0;
  if (read->kind == pl::core::TypedSlot::Kind::kNumber) {
    value.SetValue(read->number, nullptr);
  } else if (read->kind == pl::core::TypedSlot::Kind::kText && !read->text.empty()) {
    value.SetValue(read->text.c_str(), PL_SLOT_TYPE_TEXT);
  }
  return value.IsValid();
}

}  // namespace

int GetSimStreamSlotValue(const char* file, const char* object, const char* slot, CplSlot& value) {
  if (IsEmpty(file) || IsEmpty(object) || IsEmpty(slot)) return 0;
  pl::facade::ObjectFileUse session(file, pl::facade::ObjectFileUse::Mode::kRead);
  const std::string parent = ParentName(file, object);
  if (parent.empty()) return 0;
  const std::optional<std::string> sim_file = SimulatorFileOf(file, parent);
  if (!sim_file) return 0;
  return ReadParentSlot(*sim_file, parent, slot, value);
}

CplStream::CplStream(const char* name, unsigned long class_id, CplProject& project, int validate)
    : CplLineBase(name, class_id, project, validate) {
  if (pl::classes::IsStreamClass(class_id) == 0 || project.IsValid() == 0) return;
  NameStream(name, class_id);
  // Needs the internal name: "S1" of class 3005 is kept as "__SIMDAT_STREAM__S1", so validating
  // before NameStream would look for the display name.
  Validate(validate);
}

void CplStream::initValues(const char* name, unsigned long class_id, CplProject& project) {
  CplLineBase::initValues(name, class_id, project);
  NameStream(name, class_id);
}

void CplStream::NameStream(const char* name, unsigned long class_id) {
  SetFn(kStreamFile);
  char internal[kNameSize] = {};
  // An empty name, or one that GetInternalName cannot convert, leaves the object name as it was;
  // the file name is set in any case.
  if (!IsEmpty(name) && GetInternalName(name, class_id, internal) != 0) SetObjectName(internal);
}

int CplStream::IsNonCreateClass(unsigned long) { return ClassId() == 3005 || ClassId() == 3205 ? 1 : 0; }

int CplStream::GetLineName(char* name) {
  if (name == nullptr) return 0;
  return GetDisplayName(ObjectName(), ClassId(), name);
}

int CplStream::getLineFileName(char* file) {
  const std::string name = HasPath() != 0 ? pl::objecttree::JoinDir(Path(), kStreamFile) : kStreamFile;
  return pl::objecttree::PutFileName(name, file) ? 1 : 0;
}

int CplStream::getLineListObject(char* object) {
  return pl::classes::GetStreamsListObject(ClassId(), object) != 0 && object[0] != '\0' ? 1 : 0;
}

int CplStream::GetPrefix(char* prefix) { return pl::classes::GetStreamPrefix(ClassId(), prefix); }

int CplStream::getParentInfo(unsigned long& parent_class, char* name) {
  if (IsValid() == 0) return 0;
  for (const ParentOf& entry : kParents) {
    if (entry.stream_class != ClassId()) continue;
    // Set before the slot is read, so the class is filled in even when GetValue then fails. With a
    // null `name` the class alone decides the result.
    parent_class = entry.parent_class;
    if (name == nullptr) return 1;
    return GetValue(kParentSlot, name, kNameSize);
  }
  return 0;
}

CplSimCaseObject* CplStream::getParentStream() {
  unsigned long parent_class = 0;
  char parent[kNameSize] = {};
  if (getParentInfo(parent_class, parent) == 0) return nullptr;
  CplSimCase sim_case(UserInstance(), kSimulatorCase, ProjectName(), ScenarioName(), 0, PL_SIMULATOR_B);
  if (sim_case.IsValid() == 0) return nullptr;
  // Held by the unique_ptr until it proves valid: an invalid object is deleted here, a valid one
  // passes to the caller, who must delete it.
  auto object = std::make_unique<CplSimCaseObject>(parent, parent_class, sim_case, 0);
  return object->IsValid() != 0 ? object.release() : nullptr;
}

int CplStream::ReadFromSimulatorFiles(const char* slot, CplSlot& value) {
  return GetSimStreamSlotValue(FnWithPath().c_str(), ObjectName(), slot, value);
}

int CplStream::GetValueWithInheritance(const char* slot, CplSlot& value, int* inherited) {
  if (const int own = CplLineBase::GetValueWithInheritance(slot, value, inherited); own != 0) return own;
  if (std::unique_ptr<CplSimCaseObject> parent(getParentStream()); parent) {
    // An existing parent has the last word: when it lacks the value, the simulator files are not
    // tried. It gets a null flag because `inherited` describes this stream, for which even the
    // parent's own value is inherited.
    const int answer = parent->GetValueWithInheritance(slot, value, nullptr);
    if (answer != 0) SetFlag(inherited);
    return answer;
  }
  // A separate slot keeps the caller's `value` unchanged when nothing is found, and gives
  // GetSimStreamSlotValue the fresh slot it relies on.
  CplSlot read;
  const int answer = ReadFromSimulatorFiles(slot, read);
  if (answer == 0) return 0;
  value = read;
  SetFlag(inherited);
  return answer;
}

int CplStream::GetValueWithInheritance(const char* slot, char* text, int* inherited) {
  if (const int own = CplLineBase::GetValueWithInheritance(slot, text, inherited); own != 0) return own;
  if (std::unique_ptr<CplSimCaseObject> parent(getParentStream()); parent) {
    const int answer = parent->GetValueWithInheritance(slot, text, nullptr);
    if (answer != 0) SetFlag(inherited);
    return answer;
  }
  CplSlot read;
  const int answer = ReadFromSimulatorFiles(slot, read);
  if (read.IsValid() == 0 || text == nullptr) return answer;
  CplString value;
  read.GetValue(value);
  // Leaves room for the terminator: a text of 300 characters is cut to 255 and the zero goes to
  // index 255. This limit applies to the simulator files' text; the own and parent lookups above
  // fill `text` themselves.
  const std::size_t length = std::min<std::size_t>(value.str().size(), kInheritedTextSize - 1);
  std::memcpy(text, value.Text(), length);
  text[length] = '\0';
  SetFlag(inherited);
  return 1;
}

int CplStream::GetValueWithInheritance(const char* slot, double& number, char* units, int* inherited) {
  if (const int own = CplLineBase::GetValueWithInheritance(slot, number, units, inherited); own != 0) return own;
  if (std::unique_ptr<CplSimCaseObject> parent(getParentStream()); parent) {
    const int answer = parent->GetValueWithInheritance(slot, number, units, nullptr);
    if (answer != 0) SetFlag(inherited);
    return answer;
  }
  CplSlot read;
  const int answer = ReadFromSimulatorFiles(slot, read);
  // A text answer leaves the number, its units and the flag as they were.
  if (read.IsNumber() == 0) return answer;
  number = read.Number();
  // strncpy writes no terminator when the source fills the buffer, hence the explicit one. A
  // number without units leaves the caller's `units` as it was.
  if (units != nullptr && read.HasUnits() != 0) {
    std::strncpy(units, read.Units(), kUnitsBufferSize - 1);
    units[kUnitsBufferSize - 1] = '\0';
  }
  SetFlag(inherited);
  return 1;
}

int CplStream::CopyStreamInfo(CplStream* source, CplProject* source_project, CplProject* target_project) {
  if (source == nullptr || source_project == nullptr || target_project == nullptr) return 0;
  const std::string file = FnWithPath();
  CplGenericObjectInMemory own_slots(UserInstance(), file.c_str());
  CplGenericObjectInMemory properties(UserInstance(), file.c_str());
  CStrList names;
  if (source->IsValid() == 0 || own_slots.IsValid() == 0 || properties.IsValid() == 0 ||
      source->GetSlots(names, 0, 1) == 0) {
    return 0;
  }

  std::vector<std::string> excluded(std::begin(kNotCopied), std::end(kNotCopied));
  for (const PL_DWG_TYPE kind : {PL_DWG_PFD, PL_DWG_PID}) {
    char slot[kNameSize] = {};
    if (pl::names::GetDwgSlot(kind, kVertexListBase, slot) != 0) excluded.emplace_back(slot);
  }
  for (const std::string& name : excluded) {
    if (names.Delete(name.c_str()) == 0) continue;
    CplString facet_slot;
    if (GetSlotFacetName(name.c_str(), facet_slot) != 0) names.Delete(facet_slot);
  }
  CStrList standard;
  for (const char* property : kStandardProperties) standard.Append(property);

  // Remembered first, because the target's units are unloaded while the source's are in use and
  // are then loaded for writing whatever the state was on entry. The unload near the end undoes
  // that load if the target came in without units.
  const int target_units_loaded = target_project->IsUnitsLoaded();
  if (target_units_loaded != 0) target_project->UnloadUnits();
  source_project->LoadUnits(1);
  pl::objecttree::GetValuesInBaseUOM(source, source_project, names, &own_slots);
  pl::objecttree::GetValuesInBaseUOMWithInheritance(source, source_project, standard, &properties);
  // The source's units go out before the target's come in. They are not restored: a source project
  // loaded on entry ends unloaded.
  source_project->UnloadUnits();
  target_project->LoadUnits(1);

  // The standard properties come last, over same-named own slots.
  for (CplGenericObjectInMemory* values : {&own_slots, &properties}) {
    CStrList written;
    values->GetSlots(written, 0, 0);
    pl::objecttree::SetValuesInUOM(this, source_project, written, values);
  }
  if (target_units_loaded == 0) target_project->UnloadUnits();
  Commit();
  return 1;
}
