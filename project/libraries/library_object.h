// CplLibraryObject: an item taken from a user cost library under an area: a
// unit-cost library item (9001) or an equipment-model library item (9501),
// a project object whose commit writes the item's cards.
//
// Library items open, read and write their slots like other project
// objects; Commit writes no cards and answers 0.
#pragma once

#include "platform/export.h"
#include "project/objecttree/project_object.h"

class PL_EXPORT CplLibraryObject : public CplProjectObject {
 public:
  CplLibraryObject(const char* name, unsigned long class_id, CplProjectObject& area, int validate);

  int Commit() override;
};
