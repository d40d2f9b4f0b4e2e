/*
 * Goes through the project's equipment and has each component that opens as valid drop its old
 * connections, passing over blank names.
 */
#include "project/upgrade/equipment_connectivity.h"

#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/class_files.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace pl::upgrade {

int RemoveEquipmentConnectivity(CplProject* project) {
  if (project == nullptr || project->IsValid() == 0) return 0;
  constexpr unsigned long kComponentClass = 1705;
  CStrList names;
  project->GetEquipment(names, nullptr, 1);
  const std::string file = project->FnWithPath();
  for (const std::string& name : names.Texts()) {
    if (CplString(name.c_str()).IsBlank() != 0) continue;
    // GetClassId takes a writable buffer, so it is given a copy of the name. When it answers 0,
    // the general component class 1705 is used instead.
    std::string object = name;
    unsigned long class_id = pl::classes::GetClassId(file.c_str(), object.data());
    if (class_id == 0) class_id = kComponentClass;
    CplProjectObject component(name.c_str(), class_id, *project, 0);
    if (component.IsValid() != 0) component.RemoveOldConnectivity(project);
  }
  return 1;
}

}  // namespace pl::upgrade
