// A scenario of the cache changed by a long operation (a simulator load) as
// one step: its directory is copied into a work directory beside it, the
// copy stands in for the scenario while the operation runs (every road to the
// scenario's directory leads there, project/core/staged_directory.h), and
// PutInPlace exchanges the copy, its object files committed, with the
// scenario's directory in one rename. Killed, out of disk or failing before
// that, the operation leaves the scenario as it was; a kill leaves the copy
// in its work directory, which the next sweep of the project's cache
// directory removes (tree_save.h).
//
// REQUIRES: the caller holds the scenario's write guard from Begin until the
// stage ends; the stage holds the copy under it before the exchange, so the
// scenario stays held through it.
#pragma once

#include <memory>
#include <string>

#include "platform/fs/files.h"
#include "platform/status.h"
#include "project/core/scenario_write_guard.h"
#include "project/core/staged_directory.h"
#include "project/session/tree_save.h"

namespace pl::session {

class StagedScenario {
 public:
  // Sweeps the work left by killed operations in the project's cache
  // directory, ends this process's use of the scenario's object files (its
  // changes to them committed, for the copy to take) and makes the copy.
  static Result<std::unique_ptr<StagedScenario>> Begin(const char* project, const char* scenario,
                                                       pl::core::ScenarioWriteGuard& guard);

  StagedScenario(const StagedScenario&) = delete;
  StagedScenario& operator=(const StagedScenario&) = delete;
  // Without PutInPlace: drops the copy with what its files held uncommitted.
  ~StagedScenario();

  // Commits and closes the copy's object files and puts the copy in place of
  // the scenario's directory (a work file held there stays held). On failure
  // the scenario's directory is as it was before Begin.
  Status PutInPlace();

 private:
  StagedScenario(SaveWorkDirectory work, std::string scenario_dir, std::string work_file, const char* project,
                 const char* scenario, pl::core::ScenarioWriteGuard& guard);

  SaveWorkDirectory work_;
  std::string scenario_dir_;
  std::string work_file_;  // the name of the host's work file of the scenario
  pl::core::ScenarioWriteGuard& guard_;
  bool in_place_ = false;
  // The current directory goes back to what it was (the scenario's, as a
  // rule) whatever the stage left it in.
  pl::fs::CurrentDirectoryGuard current_directory_;
  pl::facade::StagedDirectory stand_in_;
};

}  // namespace pl::session
