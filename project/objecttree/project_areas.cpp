// The project accessor's areas, read from the project's relations on each
// call (the info list never sorted, the name list by reference number), and
// the components of one or every area.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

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

namespace {

// The reference number of each named object of the project file, in the
// names' order; a missing number counts as 0.
std::vector<long> ReferenceNumbers(const std::string& file, const std::vector<std::string>& names) {
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kRead);
  std::vector<long> numbers;
  numbers.reserve(names.size());
  for (const std::string& name : names) {
    numbers.push_back(std::atol(pl::core::ReadTextOr(file, name, "__pl__REFERENCE_NUMBER", "0").c_str()));
  }
  return numbers;
}

// Appends `names` to `out`, with `sorted` by reference number (stable).
void AppendByReference(const std::string& file, std::vector<std::string> names, int sorted, CStrList& out) {
  if (sorted != 0) {
    const std::vector<long> numbers = ReferenceNumbers(file, names);
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
    std::vector<std::string> sorted_names;
    sorted_names.reserve(names.size());
    for (const std::size_t i : order) sorted_names.push_back(std::move(names[i]));
    names = std::move(sorted_names);
  }
  for (const std::string& name : names) out.Append(name.c_str());
}

}  // namespace

int CplProject::GetAreas(CStrList& names, int sorted) {
  TList<CplObjectInfoNode> areas;
  if (GetAreas(&areas, 0) == 0) return 0;
  std::vector<std::string> found;
  for (unsigned long i = 0; i < areas.GetLength(); ++i) found.emplace_back(areas.ItemAt(i)->ObjectName());
  AppendByReference(FnWithPath(), std::move(found), sorted, names);
  return 1;
}

int CplProject::GetEquipment(CStrList& names, const char* area, int sorted) {
  if (IsValid() == 0) return 0;
  TList<CplObjectInfoNode> areas;
  if (area != nullptr && *area != '\0') {
    CplProjectObject one(area, kAreaClass, *this, 0);
    if (one.IsValid() == 0) return 0;
    areas.Append(CplObjectInfoNode(one.ObjectName(), nullptr, nullptr, UserInstance(), kAreaClass, nullptr));
  } else {
    GetAreas(&areas, 0);
  }
  std::vector<std::string> found;
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    const CplObjectInfoNode* node = areas.ItemAt(i);
    CplProjectObject one(node->ObjectName(), node->ClassId(), *this, 0);
    TList<CplObjectInfoNode> items;
    if (one.IsValid() == 0 || one.GetEquipment(&items, 0) == 0) continue;
    for (unsigned long j = 0; j < items.GetLength(); ++j) found.emplace_back(items.ItemAt(j)->ObjectName());
  }
  AppendByReference(FnWithPath(), std::move(found), sorted, names);
  return 1;
}
