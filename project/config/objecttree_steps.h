// What the object tree asks of the configuration about links, areas and
// grouped cards: the configuration object a link names, the slot of a
// configuration item, the index cards of an area's X groups, an area's
// configuration objects, and the handling of the project-level card groups
// of a standard-basis file. The configuration sets them as the object tree's
// hooks.
#pragma once

#include <memory>

#include "project/core/pl_types.h"

class CplODB;
class CplObject;
class CplProjectObject;

namespace pl::config {

// The valid object a link of `holder` names, for the caller to delete, or
// null (so for an empty name or a class that takes no links): from an area,
// an item of the project's standard basis; from a configuration object, an
// item beside it or one of the project's areas.
CplObject* LinkedObjectOf(CplObject& holder, const char* name, unsigned long class_id, const char* entry);
// The slot of a configuration item, or null for another object.
const char* SlotNameOfItem(CplObject& object);
// Adds the index cards of X group `group` of `file` to the area's material
// and man-hour index sets as new entries, emptying a set first unless its
// flag says it was, commits the sets and deletes the group; 0 when the group
// cannot be read.
int MoveAreaXGroupCards(CplProjectObject& area, const char* group, CplODB* file, bool& material_emptied,
                        bool& manhour_emptied);
// The area's configuration object of `class_id` when it is valid.
std::unique_ptr<CplObject> OpenAreaConfigObject(CplProjectObject& area, unsigned long class_id);
// The work of CplProject::CleanGroupedCards and ProcessGroupedCards.
int CleanGroupedCards(CplODB* file);
int ProcessGroupedCards(CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                        const char* scenario);

}  // namespace pl::config
