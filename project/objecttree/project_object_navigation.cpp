// CplProjectObject: the items of an area, the parent area of a component,
// and the small tests other members ask of an object (module area, units).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objstore/loader.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/core/object_file_slots.h"
#include "project/core/relation_types.h"
#include "project/core/unit_system.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kEmlItemClass;
using pl::classes::kListedItemClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kUclItemClass;
using pl::facade::ObjectFileUse;
using pl::relation_types::kChildrenRelation;
using pl::relation_types::kParentRelation;

// The item classes of an area, in the order they are listed.
constexpr unsigned long kItemClasses[] = {kComponentClass, kListedItemClass, kUclItemClass, kEmlItemClass};

bool IsComponent(unsigned long class_id) { return pl::classes::IsProjectComponentClass(class_id) != 0; }

// A number slot of an item of `file` (open): nothing when the item or the
// slot is missing or the text holds no number.
std::optional<double> ItemNumber(const std::string& file, const char* item, const char* slot) {
  char text[64] = {};
  if (pl::objstore::ReadSlotText(file.c_str(), item, slot, text, sizeof text, "") == 0) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text, &end);
  if (end == text) return std::nullopt;
  return number;
}

struct Numbered {
  const CplObjectInfoNode* item;
  double number;
};

void SortByNumber(std::vector<Numbered>& items) {
  std::stable_sort(items.begin(), items.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
}

// The children of the four item classes, class by class, each in relation
// order; null when the area has no children at all.
std::unique_ptr<TList<CplObjectInfoNode>> CollectItems(CplProjectObject& area) {
  const std::unique_ptr<TList<CplObjectInfoNode>> children(area.GetRelatives(kChildrenRelation, 0));
  if (!children) return nullptr;
  auto items = std::make_unique<TList<CplObjectInfoNode>>();
  for (const unsigned long class_id : kItemClasses) {
    for (unsigned long i = 0; i < children->GetLength(); ++i) {
      if (children->ItemAt(i)->ClassId() == class_id) items->Append(*children->ItemAt(i));
    }
  }
  return items;
}

// The first parent area, else the first parent pipeline area.
std::unique_ptr<CplObjectInfoNode> ParentArea(CplProjectObject& item) {
  for (const unsigned long area_class : {kAreaClass, kPipelineAreaClass}) {
    const std::unique_ptr<TList<CplObjectInfoNode>> parents(item.GetRelatives(kParentRelation, area_class));
    if (parents && parents->GetLength() != 0) return std::make_unique<CplObjectInfoNode>(*parents->ItemAt(0));
  }
  return nullptr;
}

}  // namespace

int CplProjectObject::GetEquipment(CStrList& names, int sorted) {
  return IsValid() != 0 ? getEquipment(names, sorted) : 0;
}

int CplProjectObject::GetEquipment(TList<CplObjectInfoNode>* list, int sorted) {
  return IsValid() != 0 ? getEquipment(list, sorted) : 0;
}

int CplProjectObject::getEquipment(CStrList& names, int sorted) {
  if (!IsArea()) return 0;
  const auto items = CollectItems(*this);
  if (!items) return 0;
  std::vector<const CplObjectInfoNode*> listed;
  if (sorted == 0) {
    for (unsigned long i = 0; i < items->GetLength(); ++i) listed.push_back(items->ItemAt(i));
  } else {
    // Only components with an order number take part in a sorted listing.
    const std::string file = FnWithPath();
    ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
    std::vector<Numbered> numbered;
    for (unsigned long i = 0; i < items->GetLength(); ++i) {
      const CplObjectInfoNode* item = items->ItemAt(i);
      if (!IsComponent(item->ClassId()) || item->ObjectName() == nullptr) continue;
      if (const auto order = ItemNumber(file, item->ObjectName(), "__pl__ORDER_NUMBER")) {
        numbered.push_back({item, *order});
      }
    }
    SortByNumber(numbered);
    for (const Numbered& one : numbered) listed.push_back(one.item);
  }
  for (const CplObjectInfoNode* item : listed) names.Append(item->ObjectName(), item->ClassId());
  return 1;
}

int CplProjectObject::getEquipment(TList<CplObjectInfoNode>* list, int sorted) {
  if (list == nullptr || !IsArea()) return 0;
  const auto items = CollectItems(*this);
  if (!items) return 0;
  std::vector<Numbered> by_order;
  std::vector<Numbered> by_reference;
  bool every_order = true;
  if (sorted != 0) {
    const std::string file = FnWithPath();
    ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
    std::vector<const CplObjectInfoNode*> stored;
    for (unsigned long i = 0; i < items->GetLength(); ++i) {
      const CplObjectInfoNode* item = items->ItemAt(i);
      if (item->ObjectName() == nullptr) continue;
      // An order number is read from the object itself: only an item without
      // one needs the look that it exists.
      const auto order = ItemNumber(file, item->ObjectName(), "__pl__ORDER_NUMBER");
      if (!order && !pl::core::ObjectExists(file, item->ObjectName())) continue;
      stored.push_back(item);
      if (order) by_order.push_back({item, *order});
      every_order = every_order && order.has_value();
    }
    // The reference numbers order the items only when an order number is
    // missing; otherwise the first one found shows that the items are numbered.
    for (const CplObjectInfoNode* item : stored) {
      const auto reference = ItemNumber(file, item->ObjectName(), "__pl__REFERENCE_NUMBER");
      if (!reference) continue;
      by_reference.push_back({item, *reference});
      if (every_order) break;
    }
  }
  if (sorted == 0 || by_reference.empty()) {
    for (unsigned long i = 0; i < items->GetLength(); ++i) list->Append(*items->ItemAt(i));
    return 1;
  }
  std::vector<Numbered>& chosen = every_order ? by_order : by_reference;
  SortByNumber(chosen);
  for (const Numbered& one : chosen) list->Append(*one.item);
  return 1;
}

int CplProjectObject::IsAreaModule() {
  if (ClassId() != kAreaClass) return 0;
  CplSlot type;
  const char* text = GetValue("ArAreaType", type) != 0 ? type.Text() : nullptr;
  return text != nullptr && CplString(text).Compare("MODULE", 1) == 0 ? 1 : 0;
}

int CplProjectObject::IsUnitMetric() {
  int metric = 0;
  if (pl::facade::GetProjFileUnits(FnWithPath().c_str(), metric) == 0) return 0;
  return metric != 0 ? 1 : 0;
}

int CplProjectObject::GetParentAreaObject(CplProjectObject** area) {
  if (area == nullptr || IsValid() == 0 || !IsComponent(ClassId())) return 0;
  return getParentAreaObject(area);
}

int CplProjectObject::getParentAreaObject(CplProjectObject** area) {
  const auto parent = ParentArea(*this);
  if (!parent || parent->ObjectName() == nullptr) return 0;
  // The area is opened in the component's own project, never the current
  // one: in a merge or an import the two differ.
  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return 0;
  auto opened = std::make_unique<CplProjectObject>(parent->ObjectName(), parent->ClassId(), project, 0);
  if (opened->IsValid() == 0) return 0;
  *area = opened.release();
  return 1;
}

int CplProjectObject::GetParentAreaName(char* name) {
  if (name == nullptr || IsValid() == 0 || !IsComponent(ClassId())) return 0;
  return getParentAreaName(name);
}

int CplProjectObject::getParentAreaName(char* name) {
  CplProjectObject* opened = nullptr;
  if (getParentAreaObject(&opened) == 0) return 0;
  const std::unique_ptr<CplProjectObject> area(opened);
  return area->GetDisplayName(name);
}

int CplProjectObject::GetParentAreaObjectName(char* name) {
  if (name == nullptr || IsValid() == 0 || !IsComponent(ClassId())) return 0;
  const auto parent = ParentArea(*this);
  if (!parent || parent->ObjectName() == nullptr) return 0;
  return pl::facade::CopyOut(parent->ObjectName(), name, pl::facade::kNameBufferSize) ? 1 : 0;
}
