// Many slots of an object into base units in an in-memory object, and back
// from an in-memory object into another object in project units: the copies
// of components, streams, areas and bulks between projects.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "platform/lists/str_list.h"

class CplGenericObjectInMemory;
class CplProject;
class CplValueObject;

namespace pl::project_units {

int GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* target);
int GetValuesInBaseUOMWithInheritance(CplValueObject* object, CplProject* project, CStrList names,
                                      CplGenericObjectInMemory* target);
int SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* source);
int GetAreaValuesInBaseUOM(CplValueObject* area, CplProject* project, CStrList names, CplGenericObjectInMemory* target);
int SetAreaValuesInUOM(CplValueObject* area, CplProject* project, CStrList names, CplGenericObjectInMemory* source);

}  // namespace pl::project_units
