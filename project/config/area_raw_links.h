// Standard-basis items found by number and an area's links made from the
// numbers its slots store, as the facade's members of the same names give
// them. The members hand over to these.
#pragma once

#include <optional>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplObject;
class CplProjectConfigItem;
class CplValueObject;

namespace pl::objecttree {

// A number that ties an area or a basis item to another item, read from its
// text as the C library's atol does (0 for a text without digits); none
// when the slot cannot be read.
std::optional<long> StoredNumber(CplValueObject& object, const char* slot);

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
