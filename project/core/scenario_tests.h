// Inside the project layer: the tests of a cache scenario (a null scenario
// means the current one), as the facade's members of the same names answer.
// The members hand over to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

namespace pl::facade {

int IsSimProject(const char* project, const char* scenario);
int IsSimCaseExploded(const char* project, const char* scenario);
int IsProjectExploded(const char* project, const char* scenario);
int ExplodeProject(const char* project, const char* scenario);
int IsPipelineProject(const char* project, const char* scenario);
int IsBulksSuppressed(const char* project, const char* scenario);
int IsNoBulksOption(const char* project, const char* scenario);
int ExplodeSimCase(const char* project, const char* scenario);

}  // namespace pl::facade
