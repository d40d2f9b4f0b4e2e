/*
 * Builds one ordered item list for a whole project. Each area of the plain area class is opened,
 * its items are collected, and each item is opened just long enough to read its order and
 * reference numbers. Sorting waits until all areas are read, because the choice of sort key
 * depends on every item.
 */
#include "project/objecttree/multiple_component_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

namespace pl::objecttree {

namespace {

using pl::classes::kAreaClass;
constexpr std::size_t kTextSize = 2048;

std::optional<std::string> TextOf(CplProjectObject& object, const char* slot) {
  std::string text(kTextSize, '\0');
  if (object.GetValue(slot, text.data(), text.size()) == 0) return std::nullopt;
  text.resize(text.find('\0'));
  return text;
}

// An item's number from a slot; nothing when it has none.
std::optional<double> NumberOf(CplProjectObject& item, const char* slot) {
  // A slot that cannot be read and a blank one both count as having no number. Otherwise the
  // leading number is taken: "12A" gives 12, and text without one gives 0.
  const auto text = TextOf(item, slot);
  if (!text || CplString(text->c_str()).IsBlank() != 0) return std::nullopt;
  return std::strtod(text->c_str(), nullptr);
}

struct Item {
  CplObjectInfoNode info;
  std::optional<double> order;
  std::optional<double> reference;
};

}  // namespace

int GetProjectEquipment(CplProject& project, TList<CplObjectInfoNode>& list) {
  if (project.IsValid() == 0) return 0;
  TList<CplObjectInfoNode> areas;
  project.GetAreas(&areas, 0);
  std::vector<Item> items;
  for (unsigned long a = 0; a < areas.GetLength(); ++a) {
    if (areas.ItemAt(a)->ClassId() != kAreaClass) continue;
    std::unique_ptr<CplProjectObject> area(areas.ItemAt(a)->Instantiate(project, 0));
    TList<CplObjectInfoNode> found;
    if (!area || area->GetEquipment(&found, 0) == 0) continue;
    for (unsigned long i = 0; i < found.GetLength(); ++i) {
      // The node is copied because `found` ends with this area. An item that cannot be opened
      // stays in the list without numbers.
      Item item{*found.ItemAt(i), std::nullopt, std::nullopt};
      if (std::unique_ptr<CplProjectObject> object(item.info.Instantiate(*area, 0)); object) {
        item.order = NumberOf(*object, "__pl__ORDER_NUMBER");
        item.reference = NumberOf(*object, "__pl__REFERENCE_NUMBER");
      }
      items.push_back(std::move(item));
    }
  }
  // One item without an order number moves the whole list to reference numbers, where a missing
  // one counts as 0. Equal numbers keep the order of collection.
  const bool by_order = std::all_of(items.begin(), items.end(), [](const Item& item) { return item.order; });
  std::stable_sort(items.begin(), items.end(), [by_order](const Item& a, const Item& b) {
    return by_order ? *a.order < *b.order : a.reference.value_or(0) < b.reference.value_or(0);
  });
  for (Item& item : items) list.Append(item.info);
  return 1;
}

}  // namespace pl::objecttree
