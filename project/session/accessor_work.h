// Inside the project sessions: the work of the project accessor's members
// that needs the parts above the object tree. The object tree's CplProject
// hands its members of the same names over to these (accessor_hooks.cpp).
#pragma once

#include "project/core/pl_types.h"

class CplProject;

namespace pl::session {

int CreateStreamsInfo(CplProject& project);
int ImportSpecs(CplProject& project, const char* deck, PL_SPECS_TYPE type, int update_mode, int with_project_cards);
int FindItemFromCurrencyDat(CplProject& project, const char* base, const char* currency);
int AppendProjCurrencyToCurrencyDat(CplProject& project);

}  // namespace pl::session
