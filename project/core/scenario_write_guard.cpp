/*
 * Turns a scenario into a held directory lock wrapped in a guard, or into a status that says why
 * it could not be held. TryAcquire finds the directory and passes the present moment as deadline
 * to Acquire, which does the locking for both.
 */
#include "project/core/scenario_write_guard.h"

#include <optional>
#include <utility>

#include "project/core/project_dirs.h"

namespace pl::core {

Result<ScenarioWriteGuard> ScenarioWriteGuard::TryAcquire(const char* project, const char* scenario) {
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return dir.status();
  return Acquire(*dir, std::chrono::steady_clock::now());
}

Result<ScenarioWriteGuard> ScenarioWriteGuard::Acquire(const std::string& dir,
                                                       std::chrono::steady_clock::time_point deadline) {
  auto lock = pl::fs::DirectoryLock::TakeBefore(dir, deadline);
  if (!lock.ok()) return lock.status();
  // An empty optional is no lock error: the deadline passed while another process held the
  // directory.
  if (!lock->has_value()) {
    return Status::IoError("the scenario " + dir +
                           " is being changed by another process; try again when it has finished");
  }
  return ScenarioWriteGuard(std::move(**lock));
}

}  // namespace pl::core
