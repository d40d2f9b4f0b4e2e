// The project accessor's areas, read from the project's relations on each
// call and never sorted (the `sorted` flag is not used).
#include <memory>

#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"

namespace {
using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::relation_types::kChildrenRelation;
}  // namespace

int CplProject::GetAreas(TList<CplObjectInfoNode>* list, int /*sorted*/) {
  if (list == nullptr || IsValid() == 0) return 0;
  const unsigned long before = list->GetLength();
  for (const unsigned long area_class : {kAreaClass, kPipelineAreaClass}) {
    const std::unique_ptr<TList<CplObjectInfoNode>> areas(GetRelatives(kChildrenRelation, area_class));
    if (areas) list->AppendList(*areas, 0);
  }
  return list->GetLength() > before ? 1 : 0;
}
