// CplProject: the areas of a project in stored or sorted order. Areas proper
// (class 155) come first, then the pipeline areas (165), each in the order of
// the project's children relation. Sorted, they follow the area sort key,
// report group x 100000 + reference number.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_lists.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/slot_numbers.h"

namespace pl::objecttree {

namespace {

constexpr const char* kReportGroupSlot = "ArReportGroupNumber";

// The area's sort key, computed as 32-bit integers (wrapping as they do). A
// missing report group counts as 1 and is written back as "1" (the area is
// not committed); a missing reference number counts as 1.
std::int32_t AreaSortKey(CplProjectObject& area) {
  std::optional<int> group = SlotTextAsInteger(area, kReportGroupSlot);
  if (!group) {
    area.SetValue(kReportGroupSlot, "1", 0);
    group = 1;
  }
  const int reference = SlotTextAsInteger(area, kReferenceSlot).value_or(1);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(*group) * 100000 + reference);
}

}  // namespace

std::unique_ptr<TList<CplObjectInfoNode>> CollectAreas(CplProject& project) {
  using pl::relation_types::kChildrenRelation;
  std::unique_ptr<TList<CplObjectInfoNode>> areas(project.GetRelatives(kChildrenRelation, pl::classes::kAreaClass));
  const std::unique_ptr<TList<CplObjectInfoNode>> pipelines(
      project.GetRelatives(kChildrenRelation, pl::classes::kPipelineAreaClass));
  if (!areas) return nullptr;
  if (pipelines) areas->AppendList(*pipelines, 0);
  return areas;
}

std::vector<unsigned long> AreaOrder(CplProject& project, const TList<CplObjectInfoNode>& areas, int sorted) {
  const unsigned long count = areas.GetLength();
  std::vector<unsigned long> order(count);
  for (unsigned long i = 0; i < count; ++i) order[i] = i;
  if (sorted == 0) return order;
  struct Keyed {
    std::int32_t key;
    unsigned long position;
  };
  std::vector<Keyed> keyed;
  for (unsigned long i = 0; i < count; ++i) {
    const std::unique_ptr<CplProjectObject> area(areas.ItemAt(i)->Instantiate(project, 0));
    if (area) keyed.push_back({AreaSortKey(*area), i});
  }
  // Every area must have opened; one that did not leaves the stored order.
  if (keyed.empty() || keyed.size() != count) return order;
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  for (unsigned long i = 0; i < count; ++i) order[i] = keyed[i].position;
  return order;
}

}  // namespace pl::objecttree

int CplProject::GetAreas(CStrList& names, int sorted) { return IsValid() != 0 ? getAreas(names, sorted) : 0; }

int CplProject::GetAreas(TList<CplObjectInfoNode>* list, int sorted) {
  return IsValid() != 0 ? getAreas(list, sorted) : 0;
}

int CplProject::getAreas(CStrList& names, int sorted) {
  const auto areas = pl::objecttree::CollectAreas(*this);
  if (!areas) return 0;
  for (const unsigned long i : pl::objecttree::AreaOrder(*this, *areas, sorted)) {
    names.Append(areas->ItemAt(i)->ObjectName(), 0);
  }
  return 1;
}

int CplProject::getAreas(TList<CplObjectInfoNode>* list, int sorted) {
  if (list == nullptr) return 0;
  const auto areas = pl::objecttree::CollectAreas(*this);
  if (!areas) return 0;
  for (const unsigned long i : pl::objecttree::AreaOrder(*this, *areas, sorted)) list->Append(*areas->ItemAt(i));
  return 1;
}
