// The message report of a run built in the directory the engine ran in.
#pragma once

#include <string>

namespace pl::costengine {

// CplAppTasks::GenerateErrorMessageFile with the run's files (the message,
// report and echo files, and a relative work name) in `directory`; an empty
// directory is the current one.
int GenerateErrorMessageFileIn(const std::string& directory, const char* work_name);

}  // namespace pl::costengine
