// Standard-basis items found by number and an area's links made from the
// numbers its slots store, as the facade's members of the same names give
// them. The members hand over to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplObject;
class CplProjectConfigItem;

namespace pl::objecttree {

CplProjectConfigItem* FindPDItem(int id, int subordinate, unsigned long user_instance, const char* file,
                                 const char* project, const char* scenario);
CplProjectConfigItem* FindPCItem(int id, unsigned long user_instance, const char* file, const char* project,
                                 const char* scenario);
CplProjectConfigItem* FindPBItem(int id, unsigned long user_instance, const char* file, const char* project,
                                 const char* scenario);
int SetLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                       const char* scenario);
int DeleteLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                          const char* scenario);

}  // namespace pl::objecttree
