#include "project/libraries/library_object.h"

CplLibraryObject::CplLibraryObject(const char* name, unsigned long class_id, CplProjectObject& area, int validate)
    : CplProjectObject(name, class_id, area, validate) {}

int CplLibraryObject::Commit() { return 0; }
