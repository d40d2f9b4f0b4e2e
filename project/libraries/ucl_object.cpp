#include "project/libraries/ucl_object.h"

CplUCLObject::CplUCLObject(const char* name, CplProjectObject& area, int validate)
    : CplLibraryObject(name, 9001, area, validate) {}
