// CplUCLObject: a unit-cost library item (class 9001) of that name under an area.
#pragma once

#include "platform/export.h"
#include "project/libraries/library_object.h"

class PL_EXPORT CplUCLObject : public CplLibraryObject {
 public:
  CplUCLObject(const char* name, CplProjectObject& area, int validate);

  // "LIB ", the category of every unit-cost library item; 1.
  int GetCategoryCode(char* code) override;
};
