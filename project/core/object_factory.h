// Project objects made by class number, for the classes that derive from
// the object tree's own but belong to a part above it: the equipment-model
// and unit-cost library items (classes 9501 and 9001). Each such part
// registers a maker for its classes at start-up; the object tree asks here
// instead of naming those classes. A class without a maker is not made:
// the caller answers as for an object it could not open.
#pragma once

#include <memory>

class CplProjectObject;

namespace pl::core {

// A new object `name` of the maker's class beside `parent` (a library item
// beside its area, in the area's project and scenario), opened as the
// class's constructors open it (`create` 1 makes a missing object). The
// object is answered whether or not it is valid.
using ProjectObjectMaker = std::unique_ptr<CplProjectObject> (*)(const char* name, CplProjectObject& parent,
                                                                 int create);

// Registers the maker of `class_id`, replacing any registered before.
// REQUIRES: called during start-up, before objects are made.
void RegisterProjectObjectMaker(unsigned long class_id, ProjectObjectMaker maker);

// The maker registered for `class_id`, or null.
ProjectObjectMaker FindProjectObjectMaker(unsigned long class_id);

}  // namespace pl::core
