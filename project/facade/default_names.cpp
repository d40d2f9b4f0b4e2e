// The default object name of a configuration class, as the configuration
// object of the class carries it when built in memory.
#include "project/config/project_config.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/facade/cpl_ovr_lib.h"

namespace {

using pl::classes::kInputUnitsClass;
using pl::classes::kOutputUnitsClass;
// Defaults are asked with this user instance.
constexpr unsigned long kDefaultUser = 1;

// Returns 0 for a null or empty object name without touching the buffer, so the empty string set
// by GetDefaultObjectNameByClass stays there. A CopyOut that reports false also gives 0.
int NameOf(const CplValueObject& object, char* name) {
  const char* object_name = object.ObjectName();
  if (object_name == nullptr || *object_name == '\0') return 0;
  return pl::facade::CopyOut(object_name, name, pl::facade::kNameBufferSize) ? 1 : 0;
}

int ConfigName(unsigned long id, char* name) {
  const CplProjectConfig config(kDefaultUser, id, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
  return NameOf(config, name);
}

}  // namespace

// The tests run from items to configurations to sets, and the first match decides; a class that
// none of them claims gives 0 and an empty name.
int CplOVRLib::GetDefaultObjectNameByClass(unsigned long id, char* name) {
  if (name == nullptr) return 0;
  name[0] = '\0';
  if (IsProjectConfigItemClass(id)) {
    // All units classes share two names: the id is replaced by the input or output units class
    // before the object is built.
    if (IsUnitsType(id)) return ConfigName(IsInputUnitsType(id) ? kInputUnitsClass : kOutputUnitsClass, name);
    if (IsProjectConfigSetEntryClass(id)) {
      // An entry carries the name of its set, so the set's class is looked up and the question
      // asked again with it.
      unsigned long set = 0;
      if (GetProjConfSetClassFromEntryClass(id, set) == 0) return 0;
      return GetDefaultObjectNameByClass(set, name);
    }
    const CplProjectConfigItem item(kDefaultUser, id, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    return NameOf(item, name);
  }
  if (IsProjectConfigClass(id) || IsDesignCriteriaClass(id)) return ConfigName(id, name);
  if (IsProjectConfigItemSetClass(id)) {
    const CplProjectConfigItemSet set(kDefaultUser, id, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    return NameOf(set, name);
  }
  if (IsTextFileSetClass(id)) {
    const CplProjectConfigItemSetInMemory set(id, nullptr, nullptr);
    return NameOf(set, name);
  }
  return 0;
}
