// What is attached to an item and the files that follow from it, as the
// facade's members of the same names give them. The members hand over to
// these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplProjectObject;

namespace pl::objecttree {

int IsPIDAttached(CplProjectObject* item);
int IsVolModAttached(CplProjectObject* item);
int GetAttachedPID(CplProjectObject* item, CplString& file);
int GetAttachedPIDWithPath(CplProjectObject* item, CplString& path);
int IsSizedwithQXR(CplProjectObject* item, CplString& tool, CplString& temporary_file, CplString& design_file);

}  // namespace pl::objecttree
