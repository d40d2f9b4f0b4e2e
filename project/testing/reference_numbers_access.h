// For tests, benchmarks and the host's raw engine runs: the reference-number
// file "ZPROJID" of every component of a project, file only, as a scan
// writes it, without writing the project's deck first. The writer is a
// protected member of the accessor, reached through a derived accessor.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace pl::project::testing {

class ReferenceNumbersAccess : public CplProject {
 public:
  using CplProject::CplProject;
  using CplProject::GenerateNumbersRef;

  // The components of the object list with their reference numbers and
  // display names into "ZPROJID"; GenerateNumbersRef's answer.
  int WriteAllReferenceNumbers() {
    if (InitObjectList() == 0) return 0;
    CStrList names;
    CStrList display_names;
    TList<CplObjectInfoNode>* list = GetObjList();
    for (unsigned long i = 0; list != nullptr && i < list->GetLength(); ++i) {
      const unsigned long class_id = list->ItemAt(i)->ClassId();
      if (class_id == pl::classes::kAreaClass || class_id == pl::classes::kPipelineAreaClass) continue;
      const std::unique_ptr<CplProjectObject> item(list->ItemAt(i)->Instantiate(*this, 0));
      if (!item) continue;
      char text[512] = {};
      const auto number = static_cast<std::uint64_t>(
          item->GetValue("__pl__REFERENCE_NUMBER", text, sizeof text) != 0 ? std::atol(text) : 0);
      char display[512] = {};
      const bool named = item->GetDisplayName(display) != 0 && display[0] != '\0';
      names.Append(item->ObjectName(), number);
      display_names.Append(named ? display : "   ", number);
    }
    return GenerateNumbersRef("ZPROJID", names, display_names, true);
  }
};

}  // namespace pl::project::testing
