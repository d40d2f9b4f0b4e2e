// CplEMLObject: an equipment-model library item (class 9501) of that name under an area.
#pragma once

#include "platform/export.h"
#include "project/libraries/library_object.h"

class PL_EXPORT CplEMLObject : public CplLibraryObject {
 public:
  CplEMLObject(const char* name, CplProjectObject& area, int validate);
};
