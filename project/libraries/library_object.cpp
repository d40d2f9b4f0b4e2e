/*
 * Hands each way of naming a library item to the matching CplProjectObject constructor and adds no
 * state of its own. Commit saves nothing here, so a derived item that must be stored has to
 * override it.
 */
#include "project/libraries/library_object.h"

CplLibraryObject::CplLibraryObject(const char* name, unsigned long class_id, CplProject& project, int create)
    : CplProjectObject(name, class_id, project, create) {}

CplLibraryObject::CplLibraryObject(const char* name, unsigned long class_id, CplProjectObject& parent, int create)
    : CplProjectObject(name, class_id, parent, create) {}

CplLibraryObject::CplLibraryObject(const char* name, unsigned long class_id, const char* model,
                                   CplProjectObject& parent, int create)
    : CplProjectObject(name, class_id, model, parent, create) {}

CplLibraryObject::~CplLibraryObject() = default;

int CplLibraryObject::Commit() { return 0; }
