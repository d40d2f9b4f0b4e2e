// Inside the object tree and the tasks above it: a project accessor handed in
// by a caller, which may be null.
#pragma once

#include "project/objecttree/cpl_project.h"

namespace pl::objecttree {

inline bool IsValidProject(CplProject* project) { return project != nullptr && project->IsValid() != 0; }

}  // namespace pl::objecttree
