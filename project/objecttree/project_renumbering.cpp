// Renumbering a project's areas and items in their present order, and the
// project counters new objects take their numbers from.
//
// Each operation first gives every object that opens a key (the key pass),
// sorts the keys, then opens the objects again in key order and writes their
// new numbers (the writing pass). An object that did not open in the key
// pass has no key: the writing pass never reads past the keys it has, and
// counts each position without a key as a failure, so that a project whose
// numbers could not all be given keeps its counters.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/tlist.h"
#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_files_held.h"
#include "project/objecttree/project_lists.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::relation_types::kChildrenRelation;

using pl::objecttree::kReferenceSlot;
using pl::objecttree::kOrderSlot;
// The report group of pipeline areas: kept by renumbering and never counted.
constexpr unsigned long kPipelineGroup = 91;
// An area's sort key is its report group times this plus its reference number.
constexpr unsigned long kGroupFactor = 100000;

// A number slot, or a text that begins with a number (numbers kept as
// texts by older projects); nothing when missing or not a number.
std::optional<double> NumberIn(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return std::nullopt;
  if (value.IsNumber()) return value.Number();
  CplString text;
  if (value.GetValue(text) == 0) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text.Text(), &end);
  if (end == text.Text()) return std::nullopt;
  return number;
}

// The text of a slot converted as atoi does; nothing when missing.
std::optional<int> IntegerTextIn(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return std::nullopt;
  CplString text;
  value.GetValue(text);
  return std::atoi(text.Text());
}

// The project's areas (class 155 in relation order, then pipeline areas
// 165), or nothing when the relations cannot be read.
std::optional<TList<CplObjectInfoNode>> CollectAreas(CplProject& project, bool with_pipeline_areas) {
  TList<CplObjectInfoNode> areas;
  bool read = false;
  for (const unsigned long area_class : {kAreaClass, kPipelineAreaClass}) {
    if (area_class == kPipelineAreaClass && !with_pipeline_areas) break;
    const std::unique_ptr<TList<CplObjectInfoNode>> found(project.GetRelatives(kChildrenRelation, area_class));
    if (!found) continue;
    read = true;
    areas.AppendList(*found, 0);
  }
  if (!read) return std::nullopt;
  return areas;
}

// The items of the areas that open, each area's in its sorted order.
TList<CplObjectInfoNode> CollectItems(CplProject& project, bool with_pipeline_areas) {
  TList<CplObjectInfoNode> items;
  const auto areas = CollectAreas(project, with_pipeline_areas);
  if (!areas) return items;
  for (unsigned long i = 0; i < areas->GetLength(); ++i) {
    const CplObjectInfoNode* node = areas->ItemAt(i);
    CplProjectObject area(node->ObjectName(), node->ClassId(), project, 0);
    if (area.IsValid() == 0) continue;
    TList<CplObjectInfoNode> area_items;
    if (area.GetEquipment(&area_items, 1) != 0) items.AppendList(area_items, 0);
  }
  return items;
}

std::unique_ptr<CplProjectObject> OpenItem(CplProject& project, const CplObjectInfoNode& node) {
  std::unique_ptr<CplProjectObject> item(const_cast<CplObjectInfoNode&>(node).Instantiate(project, 0));
  if (item && item->IsValid() == 0) item.reset();
  return item;
}

struct Key {
  double number;
  unsigned long position;
};

void SortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.number < b.number; });
}

// The key pass over items: each item that opens is keyed by its order
// number, which a missing one first takes from the reference number; an
// item with neither gets no key.
std::vector<Key> OrderKeys(CplProject& project, const TList<CplObjectInfoNode>& items) {
  std::vector<Key> keys;
  for (unsigned long j = 0; j < items.GetLength(); ++j) {
    const auto item = OpenItem(project, *items.ItemAt(j));
    if (!item) continue;
    std::optional<double> order = NumberIn(*item, kOrderSlot);
    if (!order) {
      order = NumberIn(*item, kReferenceSlot);
      if (!order) continue;
      item->SetValue(kOrderSlot, *order, "", 0);
    }
    keys.push_back({*order, j});
  }
  SortKeys(keys);
  return keys;
}

// Gives the item of each sorted key, in key order, the number 1, 2, ... in
// `slot` and commits it; an item `keeps(key, number)` tells to keep its
// own is not opened. A position without a key (an item that did not open
// in the key pass) or an item that does not open now is a failure: 0.
template <typename Keeps>
int NumberInKeyOrder(CplProject& project, const TList<CplObjectInfoNode>& items, const std::vector<Key>& keys,
                     const char* slot, Keeps keeps) {
  int result = 1;
  for (unsigned long k = 0; k < items.GetLength(); ++k) {
    const unsigned long number = k + 1;
    if (k >= keys.size()) {
      result = 0;
      continue;
    }
    if (keeps(keys[k], number)) continue;
    const auto item = OpenItem(project, *items.ItemAt(keys[k].position));
    if (!item) {
      result = 0;
      continue;
    }
    if (item->SetValue(slot, static_cast<double>(number), "", 0) != 0) item->Commit();
  }
  return result;
}

int SetCounter(CplProject& project, const char* counter, unsigned long value) {
  return project.SetValue(counter, static_cast<double>(value), "", 0);
}

}  // namespace

int CplProject::RenumberAreas() {
  const pl::objecttree::ProjectFilesHeld held(*this);
  const auto areas = CollectAreas(*this, true);
  if (!areas) return 1;

  int result = 1;
  std::vector<Key> keys;
  for (unsigned long i = 0; i < areas->GetLength(); ++i) {
    const CplObjectInfoNode* node = areas->ItemAt(i);
    CplProjectObject area(node->ObjectName(), node->ClassId(), *this, 0);
    if (area.IsValid() == 0) continue;
    std::optional<int> group = IntegerTextIn(area, "ArReportGroupNumber");
    if (!group) {
      area.SetValue("ArReportGroupNumber", "1", 0);
      group = 1;
    }
    const int reference = IntegerTextIn(area, kReferenceSlot).value_or(1);
    const long key = static_cast<long>(*group) * static_cast<long>(kGroupFactor) + reference;
    keys.push_back({static_cast<double>(key), i});
  }
  SortKeys(keys);

  unsigned long new_group = 1;
  unsigned long in_group = 1;
  unsigned long current_group = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const auto key = static_cast<unsigned long>(static_cast<long>(keys[k].number));
    const unsigned long group = key < kGroupFactor ? 1 : key / kGroupFactor;
    if (k == 0) {
      current_group = group;
      in_group = 1;
    } else if (group != current_group) {
      current_group = group;
      in_group = 1;
      if (group != kPipelineGroup) ++new_group;
    }
    const CplObjectInfoNode* node = areas->ItemAt(keys[k].position);
    CplProjectObject area(node->ObjectName(), node->ClassId(), *this, 0);
    if (area.IsValid() == 0) {
      result = 0;
    } else {
      if (group != kPipelineGroup) area.SetValue("ArReportGroupNumber", std::to_string(new_group).c_str(), 0);
      area.SetValue("ArAreaReferenceNumber", std::to_string(in_group).c_str(), 0);
      area.SetValue(kReferenceSlot, std::to_string(k + 1).c_str(), 0);
      area.Commit();
    }
    ++in_group;
  }
  if (result == 1) {
    SetCounter(*this, "NextNewReportGroupNumber", new_group + 1);
    SetCounter(*this, "NextNewAreaInternalNumber", keys.size() + 1);
  }
  return result;
}

int CplProject::RenumberEquipment() {
  const pl::objecttree::ProjectFilesHeld held(*this);
  const TList<CplObjectInfoNode> items = CollectItems(*this, true);
  const std::vector<Key> keys = OrderKeys(*this, items);
  const int result =
      NumberInKeyOrder(*this, items, keys, kReferenceSlot, [](const Key&, unsigned long) { return false; });
  if (result == 1) SetCounter(*this, "NextNewComponentNumber", items.GetLength() + 1);
  return result;
}

int CplProject::RenumberAll() {
  const int areas = RenumberAreas();
  const int items = RenumberEquipment();
  return areas == 1 && items == 1 ? 1 : 0;
}

int CplProject::ReorderEquipment() {
  const pl::objecttree::ProjectFilesHeld held(*this);
  const TList<CplObjectInfoNode> items = CollectItems(*this, false);
  const std::vector<Key> keys = OrderKeys(*this, items);
  // An order number whose integer part is already its place stays.
  const int result = NumberInKeyOrder(*this, items, keys, kOrderSlot, [](const Key& key, unsigned long order) {
    return static_cast<long>(key.number) == static_cast<long>(order);
  });
  if (result == 1) SetCounter(*this, "NextNewOrderNumber", items.GetLength() + 1);
  return result;
}

int CplProject::ReorderAll() { return ReorderEquipment() != 0 ? 1 : 0; }
