// CplProjectObject: an item of a project (area, pipeline area, component,
// library item) in the project's object file.
//
// NOTE: a declaration-level stand-in until the object tree is built: it
// opens and tests the object and reads and writes its slots; relations are
// not read yet, so GetEquipment lists nothing (answers 0).
#pragma once

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/tlist.h"

class CplObjectInfoNode;
class CplProject;

class PL_EXPORT CplProjectObject : public CplValueObject {
 public:
  // The item of that name and class in the project's object file; with
  // `create` not 0 a missing item is made.
  CplProjectObject(const char* name, unsigned long class_id, CplProject& project, int create);
  // The item in the parent's object file.
  CplProjectObject(const char* name, unsigned long class_id, CplProjectObject& parent, int create);

  // The object infos of an area's items (classes 1705, 2000000, 9001, 9501).
  int GetEquipment(TList<CplObjectInfoNode>* list, int sorted);
};
