// Unique names of components, areas and streams (in and out, 512 bytes), as
// the facade's members of the same names give them. The members hand over to
// these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplProject;

namespace pl::objecttree {

int GetComponentNameLists(const char* file, const char* area, CStrList& names, CStrList& display_names,
                          CplProject* project);
int NamesGenerateNewCompName(const char* file, const char* area, char* name, int display, CplProject* project);
int NamesGenerateNewAreaName(char* name, CplProject* project, int display);
int NamesGenerateNewStreamName(char* name, CplProject* project);

}  // namespace pl::objecttree
