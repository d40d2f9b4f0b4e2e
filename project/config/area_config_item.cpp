/*
 * Presents an area's slots as a configuration object by giving the base object the area's own file
 * and object name. The constructors settle that identity, from a live area or from plain names,
 * and the slot calls then work on it. For an area in memory they work on a copy of its pairs,
 * which is lost with the item unless write-back was asked for.
 */
#include "project/config/area_config_item.h"

#include <string>

#include "project/config/set_value_check.h"
#include "project/core/buffers.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/unit_system.h"
#include "project/decks/set_value_cards.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;

}  // namespace

CplAreaConfigItem::CplAreaConfigItem(CplProjectObject& area, unsigned long class_id, int validate)
    : CplProjectConfig(0, class_id, nullptr, nullptr) {
  // Cleared ahead of the validity test, so the item of an invalid area is left without an object
  // name.
  SetObjectName("");
  if (area.IsValid() == 0) return;
  // Assigns the CplBaseObject part alone, which is why the project, scenario and area names are
  // set separately after it.
  CplBaseObject::operator=(CplBaseObject(area.UserInstance(), area.FnWithPath().c_str(), area.ObjectName(), class_id));
  SetProjectName(area.ProjectName());
  SetScenarioName(area.ScenarioName());
  char display[pl::facade::kNameBufferSize] = {};
  // When the area gives no display name, the area name stays unset and IsArea answers 0.
  if (area.GetDisplayName(display) != 0) SetAreaName(display);
  Validate(validate);
  // The item reads and writes what the area holds in memory, in a copy.
  if (area.InMemory()) CopyInMemoryPairs(area);
}

CplAreaConfigItem::CplAreaConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                                     const char* object, const char* area, const char* project, const char* scenario,
                                     int validate)
    : CplProjectConfig(user_instance, class_id, project, scenario) {
  // Passes on the object name the item already has, so this changes the file but not the object; a
  // given `object` replaces it below.
  if (!IsEmpty(file)) CplBaseObject::operator=(CplBaseObject(user_instance, file, ObjectName(), class_id));
  SetAreaName(area);
  if (!IsEmpty(object)) SetObjectName(object);
  Validate(validate);
}

CplAreaConfigItem::~CplAreaConfigItem() {
  // A failed write-back has no one to report to; the area keeps its own copy.
  if (InMemory() && WritesBack() != 0) UnLoadObject();
}

int CplAreaConfigItem::Exists() {
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  // Opened for writing although this is a query, because EnsureObject makes the object when it is
  // missing.
  ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  return pl::core::EnsureObject(file, ObjectName()).ok() ? 1 : 0;
}

int CplAreaConfigItem::Create() {
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  {
    // This use of the file ends with the block, before Exists begins its own.
    ObjectFileUse use(file, ObjectFileUse::Mode::kWriteOrCreate);
    if (!use.ok() || !pl::core::EnsureObject(file, ObjectName()).ok()) return 0;
  }
  return Exists();
}

int CplAreaConfigItem::Commit() {
  int metric = 0;
  // The units are not used here; GetUnits serves as the test for a project, since it answers 0
  // without one.
  if (GetUnits(metric) == 0 || IsArea() == 0) return 0;
  return 1;
}

int CplAreaConfigItem::SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units,
                                CStrList* /*optional*/) {
  if (mode != 1) return 0;
  // A value its card would not read back is refused before anything is written.
  if (pl::decks::RefusedAsMisread(pl::config::ConfigValuesMisread(*this, names, values, units), ObjectName())) {
    return 0;
  }
  return UnLoadAllSlots(names, values, units, 0, 0);
}

int CplAreaConfigItem::GetData(unsigned long& changed, CStrList& names, CStrList& values, CStrList& units,
                               CStrList* /*optional*/) {
  changed = 1;
  return LoadAllSlots(names, values, units, 0, 0);
}

int CplAreaConfigItem::GetUnits(int& metric) {
  if (IsEmpty(ProjectName())) {
    metric = 0;
    return 0;
  }
  return pl::facade::GetProjectUnits(ProjectName(), ScenarioName(), metric);
}
