/*
 * Runs a program to its end and reduces the outcome to 1 or 0. The launching functions all end in
 * LaunchAndWait, which adds the time-out shared by the whole process to the request.
 * SetLaunchTimeout changes that time-out under the same mutex.
 */
#include "platform/process/app_utils.h"

#include <mutex>
#include <utility>

#include "platform/process/command_line.h"
#include "platform/process/launch.h"

namespace pl::process {
namespace {

std::mutex& TimeoutMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<std::chrono::milliseconds>& LaunchTimeout() {
  static std::optional<std::chrono::milliseconds> timeout;
  return timeout;
}

// 1 when the program ran to its end, 0 when it could not be started or was
// stopped at the time-out.
int LaunchAndWait(LaunchRequest request) {
  if (request.program.empty()) return 0;
  {
    // The lock covers only the copy: a long run does not hold up SetLaunchTimeout, and a program
    // already started keeps the limit it began with.
    std::lock_guard<std::mutex> guard(TimeoutMutex());
    request.timeout = LaunchTimeout();
  }
  const auto outcome = Launch(request);
  // Exit code 3 gives 1, and so does an end by a signal before the time-out.
  return outcome.ok() && !outcome->timed_out ? 1 : 0;
}

}  // namespace

int LaunchArgumentsWait(const std::string& program, const std::vector<std::string>& arguments) {
  LaunchRequest request;
  request.program = program;
  request.arguments = arguments;
  return LaunchAndWait(std::move(request));
}

int LaunchArgumentsWaitIn(const std::string& directory, const std::string& program,
                          const std::vector<std::string>& arguments) {
  LaunchRequest request;
  request.program = program;
  request.arguments = arguments;
  request.working_directory = directory;
  return LaunchAndWait(std::move(request));
}

void SetLaunchTimeout(std::optional<std::chrono::milliseconds> timeout) {
  std::lock_guard<std::mutex> guard(TimeoutMutex());
  LaunchTimeout() = timeout;
}

}  // namespace pl::process

int CplAppUtils::LaunchProcessWait(const char* program, const char* arguments) {
  if (program == nullptr) return 0;
  return pl::process::LaunchArgumentsWait(program, pl::process::SplitCommandLine(arguments != nullptr ? arguments : ""));
}
