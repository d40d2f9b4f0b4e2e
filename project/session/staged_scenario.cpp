/*
 * Stages a change to a scenario by copying its cache directory, letting the copy stand in for it,
 * and exchanging the two on request. Begin runs the steps that can fail with a Status, then hands
 * their results to the private constructor. PutInPlace sets in_place_ only once the exchange has
 * succeeded, and the destructor reads that flag to tell whether there is still a copy to discard.
 */
#include "project/session/staged_scenario.h"

#include <utility>

#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/tree.h"
#include "platform/objstore/open_files.h"
#include "project/session/archive_paths.h"
#include "project/session/work_file.h"

namespace pl::session {

using pl::objstore::OpenFiles;

Result<std::unique_ptr<StagedScenario>> StagedScenario::Begin(const char* project, const char* scenario,
                                                              pl::core::ScenarioWriteGuard& guard) {
  const auto root = CacheRoot();
  if (!root.ok()) return root.status();
  const auto named_dir = CacheScenarioDirectory(project, scenario);
  if (!named_dir.ok()) return named_dir.status();
  const auto scenario_dir = pl::fs::ResolveExisting(*named_dir);
  if (!scenario_dir.ok()) return scenario_dir.status();
  // The work directory is made under this parent, which puts the copy beside the scenario.
  const std::string project_dir = scenario_dir->parent_path().string();
  RemoveAbandonedSaveWork(project_dir, *root);
  // Nothing of this process stays open on the files the exchange replaces.
  if (Status closed = OpenFiles::Instance().CloseUnder(*scenario_dir, OpenFiles::Ending::kCommit); !closed.ok()) {
    return closed;
  }
  auto work = SaveWorkDirectory::Create(project_dir, *root);
  if (!work.ok()) return work.status();
  if (Status copied = pl::fs::CopyTree(scenario_dir->string(), work->ScenarioPath(), *root); !copied.ok()) {
    return copied;
  }
  const std::string work_file = pl::fs::FileName(WorkFilePath(scenario_dir->string(), project));
  std::unique_ptr<StagedScenario> staged(
      new StagedScenario(std::move(*work), scenario_dir->string(), work_file, project, scenario, guard));
  if (!staged->stand_in_.IsSet()) return Status::InvalidArgument("another scenario is being staged");
  return staged;
}

StagedScenario::StagedScenario(SaveWorkDirectory work, std::string scenario_dir, std::string work_file,
                               const char* project, const char* scenario, pl::core::ScenarioWriteGuard& guard)
    : work_(std::move(work)),
      scenario_dir_(std::move(scenario_dir)),
      work_file_(std::move(work_file)),
      guard_(guard),
      stand_in_(project, scenario, work_.ScenarioPath()) {}

StagedScenario::~StagedScenario() {
  if (in_place_) return;
  // The copy goes with its work directory, with nothing committed into it.
  pl::IgnoreFailure(OpenFiles::Instance().CloseUnder(work_.ScenarioPath(), OpenFiles::Ending::kDiscard),
                    "files closed without committing");
}

Status StagedScenario::PutInPlace() {
  const std::string copy = work_.ScenarioPath();
  // An early return from here on leaves in_place_ false, so the destructor still discards the
  // copy.
  if (Status closed = OpenFiles::Instance().CloseUnder(copy, OpenFiles::Ending::kCommit); !closed.ok()) return closed;
  if (Status held = guard_.HoldReplacement(copy); !held.ok()) return held;
  if (Status put = PutCopyInPlace(copy, scenario_dir_, {work_file_}); !put.ok()) return put;
  in_place_ = true;
  return Status::Ok();
}

}  // namespace pl::session
