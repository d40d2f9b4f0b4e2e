// Inside the object tree: what the spreadsheet sets ask of projects: the
// items of every area of a project in table order.
#pragma once

#include "platform/lists/tlist.h"
#include "project/objecttree/object_info_node.h"

class CplProject;

namespace pl::objecttree {

// Appends the items of every area (class 155) of the project, ordered by
// "__pl__ORDER_NUMBER", or by "__pl__REFERENCE_NUMBER" when an item lacks
// an order number; 0 for a project that is not valid.
int GetProjectEquipment(CplProject& project, TList<CplObjectInfoNode>& list);

}  // namespace pl::objecttree
