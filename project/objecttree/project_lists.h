// Inside the object tree: the walks the project's area and item lists
// share (CplProject::GetAreas, GetEquipment, InitObjectList).
#pragma once

#include <memory>
#include <vector>

#include "platform/lists/tlist.h"
#include "project/objecttree/object_info_node.h"

class CplProject;

namespace pl::objecttree {

// The slots of an item's reference number and order number.
inline constexpr const char* kReferenceSlot = "__pl__REFERENCE_NUMBER";
inline constexpr const char* kOrderSlot = "__pl__ORDER_NUMBER";

// The project's areas (155) in relation order, then its pipeline areas
// (165); null when the project's children of class 155 cannot be read.
std::unique_ptr<TList<CplObjectInfoNode>> CollectAreas(CplProject& project);

// The positions of `areas` in listing order: with `sorted` by the area sort
// key (report group x 100000 + reference number; a missing report group is
// written as "1"), when every area opens; else in stored order.
std::vector<unsigned long> AreaOrder(CplProject& project, const TList<CplObjectInfoNode>& areas, int sorted);

// The items of `areas` of class `area_class` (0: every area), area after
// area, each area's items as the area lists them with `sorted`.
TList<CplObjectInfoNode> CollectItems(CplProject& project, const TList<CplObjectInfoNode>& areas,
                                      unsigned long area_class, int sorted);

// The positions of `items` in listing order. With `sorted`, and when some
// item has a reference number: by order number when every item has one and
// `by_reference` is 0, else by reference number, provided every item has
// the number chosen (and opens); otherwise, and without `sorted`, stored order.
std::vector<unsigned long> ItemOrder(CplProject& project, const TList<CplObjectInfoNode>& items, int sorted,
                                     int by_reference);

}  // namespace pl::objecttree
