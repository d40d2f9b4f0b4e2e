/*
 * Works out where a line is stored, how it is named and how its vertices are read and written. The
 * kind's overrides supply the line file, the list object and the prefix; the methods here combine
 * them into file names, list entries and names. Each text buffer is zeroed before an override
 * fills it, so one left untouched reads as empty. Creating and deleting are passed on to the item
 * class, and vertices travel through a slot whose name depends on the drawing kind.
 */
#include "project/objecttree/line_base.h"

#include <string>
#include <string_view>

#include "platform/base/slot.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "project/core/model_names.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::kFileNameSize;
using pl::objecttree::PutFileName;

constexpr const char* kVertexListBase = "Vertex list";
constexpr std::size_t kNameSize = 512;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && pl::fs::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// While a constructor of this class runs, the call reaches CplLineBase's own Init and not an
// override in a kind.
CplLineBase::CplLineBase() { Init(); }

CplLineBase::CplLineBase(const char* name, unsigned long class_id, CplProject& project, int flag)
    : CplItemObject(name, class_id, &project, flag) {
  Init();
  TakeNames(project);
}

// An invalid project changes nothing, so the names set earlier stay.
void CplLineBase::TakeNames(CplProject& project) {
  if (project.IsValid() == 0) return;
  SetProjectName(project.ProjectName());
  SetScenarioName(project.ScenarioName());
}

// The object's own values are set first; the project and scenario names are then laid over them.
void CplLineBase::initValues(const char* name, unsigned long class_id, CplProject& project) {
  CplObject::initValues(name, class_id, &project);
  TakeNames(project);
}

int CplLineBase::Create() {
  if (IsNonCreateClass(ClassId()) != 0) return 0;
  return CplItemObject::Create();
}

int CplLineBase::Delete() { return CplItemObject::Delete(); }

// The suffix goes straight on the end of the line file's name: "lines" with "CN" gives "linesCN".
// The line's directory is put in front only when the line has a path and the name holds no
// backslash, so a name that brings its own directory keeps it. 0 when the kind has no line file or
// the name cannot be put into `file`.
int CplLineBase::FileOfLine(const char* suffix, char* file) {
  char line_file[kFileNameSize] = {};
  if (getLineFileName(line_file) == 0) return 0;
  std::string name = std::string(line_file) + suffix;
  if (HasPath() != 0 && name.find('\\') == std::string::npos) name = pl::objecttree::JoinDir(Path(), name);
  return PutFileName(name, file) ? 1 : 0;
}

int CplLineBase::GetCF(char* file) { return FileOfLine("CN", file); }
int CplLineBase::GetRF(char* file) { return FileOfLine("AZ", file); }

// The buffer is emptied as well, so a caller that ignores the 0 finds no name in it.
int CplLineBase::GetLF(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

// Appends without clearing `vertices`, and returns what GetValue answered, so 0 covers both a
// drawing kind without a slot name and a slot that could not be read.
int CplLineBase::GetDwgLine(PL_DWG_TYPE kind, CStrList& vertices) {
  char slot[kNameSize] = {};
  if (pl::names::GetDwgSlot(kind, kVertexListBase, slot) == 0) return 0;
  CplSlot value;
  const int read = GetValue(slot, value);
  if (read == 0) return 0;
  if (value.IsList() != 0) {
    const CStrList entries = value.List();
    for (unsigned long i = 0; i < entries.GetLength(); ++i) vertices.Append(entries.GetTextAt(i));
  } else {
    // A value that is not a list is taken as one text with a vertex on each line.
    CplString text;
    value.GetValue(text);
    vertices.AddTextList(text, '\n');
  }
  return read;
}

// Uses the same slot name as GetDwgLine, so the two must keep building it the same way.
int CplLineBase::SetDwgLine(PL_DWG_TYPE kind, CStrList& vertices) {
  char slot[kNameSize] = {};
  if (pl::names::GetDwgSlot(kind, kVertexListBase, slot) == 0) return 0;
  return SetValue(slot, vertices, 0);
}

int CplLineBase::IsNonCreateClass(unsigned long) { return 0; }

// Empty port names are dropped for every direction. The filter text plays no part for lines.
int CplLineBase::FilterPortsList(CStrList& ports, CStrList& out, const char*, PL_DIRECTION_TYPE direction) {
  for (unsigned long i = 0; i < ports.GetLength(); ++i) {
    const char* port = ports.GetTextAt(i);
    if (IsEmpty(port)) continue;
    const bool keep = direction == PL_DIRECTION_IN    ? pl::fs::EqualsIgnoreCase(port, "Inlet")
                      : direction == PL_DIRECTION_OUT ? pl::fs::EqualsIgnoreCase(port, "Outlet")
                                                      : true;
    if (keep) out.Append(port);
  }
  return 1;
}

// 0 only when the kind gives no list object; after that the answer is 1 whether or not the entry
// was written.
int CplLineBase::AddToParent() {
  char list_object[kNameSize] = {};
  if (getLineListObject(list_object) == 0 || list_object[0] == '\0') return 0;
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kWrite);
  pl::IgnoreFailure(pl::core::AddListEntry(file, list_object, ObjectName()), "the creation does not use the answer");
  return 1;
}

// The counterpart of AddToParent: same file, same list object, same entry name. The two must
// agree, or a deleted line stays listed.
int CplLineBase::DeleteFromParent() {
  char list_object[kNameSize] = {};
  if (getLineListObject(list_object) == 0 || list_object[0] == '\0') return 0;
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kWrite);
  pl::IgnoreFailure(pl::core::RemoveListEntry(file, list_object, ObjectName()),
                    "a line missing from its list is withdrawn already");
  return 1;
}

int CplLineBase::AddToObject() { return 1; }

// With prefix "S_", "s_Feed" becomes "Feed", and a name without the prefix is copied whole.
// `display` must have room for kNameSize characters.
int CplLineBase::GetDisplayName(const char* internal, unsigned long, char* display) {
  if (IsEmpty(internal) || display == nullptr) return 0;
  char prefix[kNameSize] = {};
  // A kind without a prefix gets an empty one here, so the name is shown unchanged instead of
  // failing.
  if (GetPrefix(prefix) == 0) prefix[0] = '\0';
  std::string_view name(internal);
  if (StartsWithIgnoringCase(name, prefix)) name.remove_prefix(std::string_view(prefix).size());
  return pl::objstore::CopyText(name, display, kNameSize) ? 1 : 0;
}

// Goes the other way: with prefix "S_", "Feed" becomes "S_Feed", while "s_Feed" is refused because
// the prefix test ignores case. Unlike GetDisplayName, this fails when the kind has no prefix.
// `internal` needs room for kNameSize characters.
int CplLineBase::GetInternalName(const char* display, unsigned long, char* internal) {
  if (IsEmpty(display) || internal == nullptr) return 0;
  char prefix[kNameSize] = {};
  if (GetPrefix(prefix) == 0) return 0;
  if (StartsWithIgnoringCase(display, prefix)) return 0;
  return pl::objstore::CopyText(std::string(prefix) + display, internal, kNameSize) ? 1 : 0;
}
