/*
 * Works out which file and object name belong to a configuration class, and tests, copies or trims
 * the objects found there. Class lookups that find nothing become empty strings, so callers test
 * for emptiness instead of null. File names come from the caller first and from the class and
 * project second, and existence is tested while the file is held open for reading.
 */
#include "project/config/config_naming.h"

#include "platform/base/slot.h"
#include "project/config/config_class_names.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/objecttree/object_files.h"

namespace pl::config {

using pl::objecttree::IsEmpty;

std::string DefaultObjectName(unsigned long class_id) {
  const char* name = DefaultObjectNameOf(class_id);
  return name != nullptr ? name : "";
}

// A class without a default name leaves the object's present name as it is.
void NameByClass(CplBaseObject& object, unsigned long class_id) {
  if (const char* name = DefaultObjectNameOf(class_id); name != nullptr) object.SetObjectName(name);
}

std::string ConfigFileName(unsigned long class_id) {
  const char* file = ConfigFileNameOf(class_id);
  return file != nullptr ? file : "";
}

std::string FileOf(unsigned long class_id, const char* file, const char* path, const char* project,
                   const char* scenario) {
  // A file named with its directory stands as given.
  if (!IsEmpty(file)) return IsEmpty(path) ? file : pl::objecttree::BesideThis(path, file);
  // Without a file name, the project, a file listed for the class and the cache directory are all
  // needed; the lack of any one gives an empty string.
  if (IsEmpty(project)) return {};
  const std::string kept_in = ConfigFileName(class_id);
  if (kept_in.empty()) return {};
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  return dir.ok() ? pl::facade::JoinPath(*dir, kept_in) : std::string();
}

int ObjectWithSlotExists(CplValueObject& object, const char* slot) {
  if (*object.Fn() == '\0' || *object.ObjectName() == '\0') return 0;
  const std::string file = object.FnWithPath();
  // The session lives until the function returns, so the object test and the slot read both happen
  // while it holds the file.
  pl::facade::ObjectFileUse session(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!session.ok() || !pl::core::ObjectExists(file, object.ObjectName())) return 0;
  if (slot == nullptr) return 1;
  CplSlot value;
  return object.GetValue(slot, value);
}

// Empties a non-null buffer and returns 0, so a caller can fail in one statement.
int NoFile(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

int OwnFile(const CplBaseObject& object, char* file) {
  if (file == nullptr || *object.Fn() == '\0') return NoFile(file);
  return pl::objecttree::PutFileName(object.FnWithPath(), file) ? 1 : 0;
}

}  // namespace pl::config

namespace pl::config {

CplValueObject PlainObject(const CplBaseObject& object) {
  return CplValueObject(object.UserInstance(), object.FnWithPath().c_str(), object.ObjectName(), object.ClassId());
}

}  // namespace pl::config

namespace pl::config {

int DeleteSlotWithFacets(CplValueObject& object, const char* slot) {
  CplString facet_slot;
  object.GetSlotFacetName(slot, facet_slot);
  const int removed_slot = object.DeleteAttribute(slot);
  // Runs whether or not the slot itself was deleted, so facets left without their slot are removed
  // too.
  const int removed_facets = object.DeleteAttribute(facet_slot);
  return removed_slot != 0 || removed_facets != 0 ? 1 : 0;
}

}  // namespace pl::config
