// The project sessions' side of the upgrade's hooks: a scenario without its
// currency list gets one the way a configuration file is applied, and the
// upgrade changes a staged copy of the scenario (staged_scenario.h). A copy
// that an earlier build's upgrade set aside in a work directory beside the
// scenario (tree_save.h) before it was killed is put back.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/fs/path_text.h"
#include "project/api/pl_api.h"
#include "project/session/staged_scenario.h"
#include "project/session/tree_save.h"
#include "project/upgrade/session_hooks.h"

namespace {

// The directory the work directories of a scenario's copies are confined
// to: the one that holds its project's directory.
std::string CopyRootOf(const std::string& scenario_dir) {
  return pl::fs::ParentPath(pl::fs::ParentPath(pl::fs::NormalizeSeparators(scenario_dir)));
}

class StagedUpgrade final : public pl::upgrade::ScenarioStage {
 public:
  explicit StagedUpgrade(std::unique_ptr<pl::session::StagedScenario> staged) : staged_(std::move(staged)) {}

  pl::Status PutInPlace() override { return staged_->PutInPlace(); }

 private:
  std::unique_ptr<pl::session::StagedScenario> staged_;
};

pl::Result<std::unique_ptr<pl::upgrade::ScenarioStage>> StageForUpgrade(const char* project, const char* scenario,
                                                                        pl::core::ScenarioWriteGuard& guard) {
  auto staged = pl::session::StagedScenario::Begin(project, scenario, guard);
  if (!staged.ok()) return staged.status();
  return std::unique_ptr<pl::upgrade::ScenarioStage>(std::make_unique<StagedUpgrade>(std::move(*staged)));
}

bool PutBackCopyLeftBehind(const std::string& dir) {
  return pl::session::PutBackAbandonedCopy(dir, CopyRootOf(dir));
}

const bool kUpgradeHooksSet = [] {
  pl::upgrade::SetConfigFileApplier(&plSetProjectConfig);
  pl::upgrade::SetScenarioCopies({.stage = &StageForUpgrade, .put_back_left = &PutBackCopyLeftBehind});
  return true;
}();

}  // namespace

// Named by pl_session's link option, so that every program linking the
// sessions links this file and sets the functions.
extern "C" const bool* const plSessionUpgradeHooksSet = &kUpgradeHooksSet;
