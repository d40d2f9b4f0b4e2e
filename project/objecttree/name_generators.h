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
// NamesGenerateNewCompName outside a merge, given the names it would list
// (`taken`: the name parts or the display names of GetComponentNameLists),
// for a caller that asks for many names of one project and keeps that list
// itself as it adds components.
int NamesGenerateNewCompNameAmong(char* name, const CStrList& taken);
int NamesGenerateNewAreaName(char* name, CplProject* project, int display);
int NamesGenerateNewStreamName(char* name, CplProject* project);
// The line names NamesGenerateNewStreamName tries a name against: those of
// every stream of the project that opens; 0 for an invalid project.
int GetStreamLineNames(CplProject* project, CStrList& names);
// NamesGenerateNewStreamName given those line names (`taken`).
int NamesGenerateNewStreamNameAmong(char* name, const CStrList& taken);

}  // namespace pl::objecttree
