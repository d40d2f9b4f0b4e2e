#include "project/libraries/eml_object.h"

CplEMLObject::CplEMLObject(const char* name, CplProjectObject& area, int validate)
    : CplLibraryObject(name, 9501, area, validate) {}
