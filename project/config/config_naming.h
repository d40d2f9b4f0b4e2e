// How the configuration objects of this folder find their file and object:
// the default object name of a class, the file a class is kept in, and the
// test that an object (and a slot of it) exists.
#pragma once

#include <string>

#include "platform/base/value_object.h"

namespace pl::config {

// The default object name of a class (config_class_names.h); empty for none.
std::string DefaultObjectName(unsigned long class_id);
// Names `object` by the class's default object name when the class has one.
void NameByClass(CplBaseObject& object, unsigned long class_id);
// The object file a class is kept in ("DESIGN", "STD", "SCHD", "OP", ...;
// config_class_names.h); empty for a class not listed.
std::string ConfigFileName(unsigned long class_id);
// The file of a configuration object: as given (under `path` when given),
// else the class's configuration file in the scenario's cache directory; ""
// for none.
std::string FileOf(unsigned long class_id, const char* file, const char* path, const char* project,
                   const char* scenario);
// The object exists in its file and, when `slot` is given, holds that slot.
int ObjectWithSlotExists(CplValueObject& object, const char* slot);
// The object's own file with its path into `file`; 0 (and "") without one.
int OwnFile(const CplBaseObject& object, char* file);
int NoFile(char* file);

}  // namespace pl::config

namespace pl::config {

// The object `object` names, as a plain value object: its own slots, where
// an item's value access reaches only the facets of the item's slot.
CplValueObject PlainObject(const CplBaseObject& object);

}  // namespace pl::config

namespace pl::config {

// Deletes a slot of the object and the facets it carries; 1 when either
// was there and is gone.
int DeleteSlotWithFacets(CplValueObject& object, const char* slot);

}  // namespace pl::config
