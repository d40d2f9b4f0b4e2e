// The one hold of a scenario of the cache that an operation takes when it
// makes the scenario's next state beside it and puts it in place whole (a
// simulator load, an upgrade): while it lives no other process writes the
// scenario, whose changes the exchange would drop, and none begins another
// such operation. Every write of an object file or a file replaced whole in
// the scenario's directory holds the directory for changes in place
// (platform/fs/directory_holds.h): such a write is refused while another
// process holds the guard, and the guard is refused while another process
// has written the scenario and still runs. After the guard, its process
// keeps the scenario held for changes in place until it ends, so that its
// later writes of the scenario are not replaced under it either.
#pragma once

#include <chrono>
#include <string>

#include "platform/fs/directory_holds.h"
#include "platform/status.h"

namespace pl::core {

class ScenarioWriteGuard {
 public:
  // The scenario's cache directory held without waiting; refused, with the
  // reason, while another process changes it.
  static Result<ScenarioWriteGuard> TryAcquire(const char* project, const char* scenario);
  // The scenario at `dir` held, waiting until `deadline` at most for another
  // process that changes it; refused, with the reason, when it still does.
  static Result<ScenarioWriteGuard> Acquire(const std::string& dir, std::chrono::steady_clock::time_point deadline);

  // The directory `copy`, which is to be exchanged with the scenario's, is
  // held as the scenario is, so that the scenario stays held through the
  // exchange.
  Status HoldReplacement(const std::string& copy) { return lock_.HoldReplacement(copy); }

 private:
  explicit ScenarioWriteGuard(pl::fs::DirectoryLock lock) : lock_(std::move(lock)) {}

  pl::fs::DirectoryLock lock_;
};

}  // namespace pl::core
