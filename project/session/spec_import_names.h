// Inside the project sessions: the names a deck import gives what it reads.
// An area or item keeps its deck name when the project does not hold it
// yet, else takes the first free one of "#1#name", "#2#name", ... (cut to
// 25 characters, up to "#999#"). Items are looked for by their object name,
// the item code padded to 14 characters followed by the name: object names
// are unique within a project file, so an item of another area takes the
// name too.
#pragma once

#include <string>

#include "platform/lists/str_list.h"

class CplProject;
class CplProjectObject;

namespace pl::session {

// `name` (155 areas only) made free in the project: 1 when it had to be
// changed (and then is), 0 when it is free as it is, or for an empty name,
// an invalid project, another class or no free candidate (unchanged).
int GetUniqueImportAreaName(std::string& name, unsigned long class_id, CplProject& project);

// The same for an item of `class_id` (1705 component, 9501 equipment-model
// or 9001 unit-cost library item) under the valid area `area`.
int GetUniqueImportItemName(std::string& name, unsigned long class_id, CplProjectObject& area,
                            const std::string& code);

// Whether the project of `area` holds an item of `class_id` (as above) with
// the object name `object` (model key and name), under any of its areas.
bool ProjectHoldsItem(CplProjectObject& area, unsigned long class_id, const std::string& object);

// For each component (1705) of `area`: its display name (from its 15th
// character when it is 15 or longer) into `user_names` and its object name
// into `object_names`, at the same position. 0 when the area has none.
int GetAreaComponentNames(CplProject& project, CplProjectObject& area, CStrList& user_names,
                          CStrList& object_names);

}  // namespace pl::session
