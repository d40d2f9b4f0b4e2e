// Inside the object tree: what the spreadsheet sets ask of project objects,
// projects and areas: the area module and metric tests of a project object,
// the items of every area of a project in table order, and an area's
// configuration item of a class.
#pragma once


#include "platform/lists/tlist.h"
#include "project/objecttree/object_info_node.h"

class CplProject;
class CplProjectObject;

namespace pl::objecttree {

// 1 for an area (155) whose "ArAreaType" is "MODULE" (any case).
int IsAreaModule(CplProjectObject& object);
// The metric flag of the project file that holds the object (0: inch-pound,
// also when it cannot be read).
int IsUnitMetric(CplProjectObject& object);
// Appends the items of every area (class 155) of the project, ordered by
// "__pl__ORDER_NUMBER", or by "__pl__REFERENCE_NUMBER" when an item lacks
// an order number; 0 for a project that is not valid.
int GetProjectEquipment(CplProject& project, TList<CplObjectInfoNode>& list);

}  // namespace pl::objecttree
