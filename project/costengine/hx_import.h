// The exchanger-design results import with its outcome.
#pragma once

#include "platform/status.h"

class CplSimCaseObject;

namespace pl::costengine {

// CplAppTasks::hx_get_zomf_info answering why nothing was written: the
// answer of the last mapping row when the results were taken, else a
// failure naming the file and the reason, which is also shown to the user.
Result<int> ReadInHxResults(CplSimCaseObject& object, const char* project, const char* scenario);

}  // namespace pl::costengine
