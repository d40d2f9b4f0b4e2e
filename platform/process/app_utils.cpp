#include "platform/process/app_utils.h"

#include <mutex>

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

}  // namespace

void SetLaunchTimeout(std::optional<std::chrono::milliseconds> timeout) {
  std::lock_guard<std::mutex> guard(TimeoutMutex());
  LaunchTimeout() = timeout;
}

}  // namespace pl::process

int CplAppUtils::LaunchProcessWait(const char* program, const char* arguments) {
  if (program == nullptr || *program == '\0') return 0;
  pl::process::LaunchRequest request;
  request.program = program;
  request.arguments = pl::process::SplitCommandLine(arguments != nullptr ? arguments : "");
  {
    std::lock_guard<std::mutex> guard(pl::process::TimeoutMutex());
    request.timeout = pl::process::LaunchTimeout();
  }
  const auto outcome = pl::process::Launch(request);
  return outcome.ok() && !outcome->timed_out ? 1 : 0;
}
