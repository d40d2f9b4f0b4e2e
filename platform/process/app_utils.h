// The launcher of the project layer: the cost engine, the scheduler and the
// deck converter are started through it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"

class CplAppUtils {
 public:
  // Starts `program` (full path text, either separator) in the current
  // directory with the arguments of `arguments`, split into an argument
  // vector as in command_line.h (never by a shell), and waits for its end.
  // 1 when the program ran to its end, whatever its exit code; 0 when it
  // could not be started or was stopped at the launch time-out.
  static int LaunchProcessWait(const char* program, const char* arguments);
};

namespace pl::process {

// The time after which LaunchProcessWait stops a program; none (the
// default) waits as long as the program runs. For the host to set.
PL_EXPORT void SetLaunchTimeout(std::optional<std::chrono::milliseconds> timeout);

// LaunchProcessWait with the argument vector given field by field, for
// callers that build it themselves: no text is split, so a field holding a
// blank or a quote stays one argument. The same time-out applies.
PL_EXPORT int LaunchArgumentsWait(const std::string& program, const std::vector<std::string>& arguments);
// The same, the program started in `directory` rather than the current one
// (0, not started, when there is no such directory).
PL_EXPORT int LaunchArgumentsWaitIn(const std::string& directory, const std::string& program,
                                    const std::vector<std::string>& arguments);

}  // namespace pl::process
