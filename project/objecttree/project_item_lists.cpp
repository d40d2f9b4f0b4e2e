// CplProject: the items of one area or of the whole project, in stored or
// sorted order, and the components with the names they show.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/core/class_ids.h"
#include "project/core/scenario_tests.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/model_key.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_lists.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/slot_numbers.h"

namespace {

using pl::objecttree::kReferenceSlot;
using pl::objecttree::kOrderSlot;
constexpr const char* kDisplayNameSlot = "Display Name";
// The length of the model key that begins a component's name.
using pl::objecttree::kModelKeyLength;
constexpr std::size_t kDisplayNameSize = 512;

}  // namespace

namespace pl::objecttree {

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;

struct Keyed {
  double key;
  unsigned long position;
};

// `keyed` in ascending order of their keys, equal keys in stored order.
std::vector<unsigned long> Positions(std::vector<Keyed> keyed) {
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<unsigned long> order;
  order.reserve(keyed.size());
  for (const Keyed& one : keyed) order.push_back(one.position);
  return order;
}

// The items of the area `name` (class `area_class`) of `project`, appended
// to `out` by the area's own listing; 0 when the area cannot be opened.
template <typename List>
int AreaItems(CplProject& project, const char* name, unsigned long area_class, List& out, int sorted) {
  CplProjectObject area(name, area_class, project, 0);
  return area.IsValid() != 0 ? area.GetEquipment(out, sorted) : 0;
}

// The items of the named area, opened on an accessor of its own for the same
// scenario: the area proper, else, in a pipeline project, the pipeline area.
template <typename List>
int NamedAreaItems(const CplProject& project, const char* name, List& out, int sorted) {
  CplProject own(project.UserInstance(), project.ProjectName(), project.ScenarioName(), 0, nullptr, nullptr, 0);
  if (own.IsValid() == 0) return 0;
  const int listed = AreaItems(own, name, kAreaClass, out, sorted);
  if (listed != 0 || pl::facade::IsPipelineProject(own.ProjectName(), own.ScenarioName()) == 0) return listed;
  return AreaItems(own, name, kPipelineAreaClass, out, sorted);
}

}  // namespace

TList<CplObjectInfoNode> CollectItems(CplProject& project, const TList<CplObjectInfoNode>& areas,
                                      unsigned long area_class, int sorted) {
  TList<CplObjectInfoNode> items;
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    CplObjectInfoNode* info = areas.ItemAt(i);
    if (area_class != 0 && info->ClassId() != area_class) continue;
    const std::unique_ptr<CplProjectObject> area(info->Instantiate(project, 0));
    if (area) area->GetEquipment(&items, sorted);
  }
  return items;
}

std::vector<unsigned long> ItemOrder(CplProject& project, const TList<CplObjectInfoNode>& items, int sorted,
                                     int by_reference) {
  const unsigned long count = items.GetLength();
  std::vector<unsigned long> stored(count);
  for (unsigned long i = 0; i < count; ++i) stored[i] = i;
  if (sorted == 0) return stored;
  std::vector<Keyed> by_number;
  std::vector<Keyed> by_order;
  bool every_order = true;
  for (unsigned long i = 0; i < count; ++i) {
    const std::unique_ptr<CplProjectObject> item(items.ItemAt(i)->Instantiate(project, 0));
    if (!item) continue;
    if (const auto reference = SlotNumber(*item, kReferenceSlot)) by_number.push_back({*reference, i});
    if (const auto order = SlotNumber(*item, kOrderSlot)) {
      by_order.push_back({*order, i});
    } else {
      every_order = false;
    }
  }
  if (by_number.empty()) return stored;
  std::vector<Keyed>& chosen = every_order && by_reference == 0 ? by_order : by_number;
  // A key list that misses an item would drop it: the stored order stands.
  if (chosen.size() != count) return stored;
  return Positions(std::move(chosen));
}

}  // namespace pl::objecttree

int CplProject::GetEquipment(CStrList& names, const char* area, int sorted) {
  if (IsValid() == 0) return 0;
  if (area != nullptr && *area != '\0') return pl::objecttree::NamedAreaItems(*this, area, names, sorted);
  return getEquipment(names, sorted);
}

int CplProject::GetEquipment(TList<CplObjectInfoNode>* list, const char* area, int sorted, int by_reference) {
  if (IsValid() == 0) return 0;
  if (area != nullptr && *area != '\0') return pl::objecttree::NamedAreaItems(*this, area, list, sorted);
  return getEquipment(list, sorted, by_reference);
}

int CplProject::getEquipment(CStrList& names, int sorted) {
  const auto areas = pl::objecttree::CollectAreas(*this);
  if (!areas) return 1;
  const TList<CplObjectInfoNode> items = pl::objecttree::CollectItems(*this, *areas, 0, sorted);
  for (const unsigned long i : pl::objecttree::ItemOrder(*this, items, sorted, 0)) {
    names.Append(items.ItemAt(i)->ObjectName(), 0);
  }
  return 1;
}

int CplProject::getEquipment(TList<CplObjectInfoNode>* list, int sorted, int by_reference) {
  if (list == nullptr) return 1;
  const auto areas = pl::objecttree::CollectAreas(*this);
  if (!areas) return 1;
  const TList<CplObjectInfoNode> items = pl::objecttree::CollectItems(*this, *areas, pl::classes::kAreaClass, sorted);
  for (const unsigned long i : pl::objecttree::ItemOrder(*this, items, sorted, by_reference)) {
    list->Append(*items.ItemAt(i));
  }
  return 1;
}

int CplProject::GetEquipmentWithDisplayName(CStrList& names, CStrList& display_names) {
  const auto areas = pl::objecttree::CollectAreas(*this);
  if (!areas) return 1;
  const TList<CplObjectInfoNode> items = pl::objecttree::CollectItems(*this, *areas, pl::classes::kAreaClass, 0);
  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> item(items.ItemAt(i)->Instantiate(*this, 0));
    if (!item || item->ClassId() != pl::classes::kComponentClass) continue;
    char shown[kDisplayNameSize] = {};
    if (item->GetValue(kDisplayNameSlot, shown, sizeof shown) == 0) shown[0] = '\0';
    const std::size_t length = std::strlen(shown);
    display_names.Append(length > kModelKeyLength ? shown + kModelKeyLength : shown, 0);
    names.Append(item->ObjectName(), 0);
  }
  return 1;
}
