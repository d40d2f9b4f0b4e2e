// The project sessions' side of the upgrade's hooks: a scenario without its
// currency list gets one the way a configuration file is applied, and the
// copy the upgrade keeps of a scenario is a copy set aside in a work
// directory beside it (tree_save.h), which the sweeps of the project
// directory put back after a kill.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/fs/path_text.h"
#include "project/api/pl_api.h"
#include "project/session/tree_save.h"
#include "project/upgrade/session_hooks.h"

namespace {

// The directory the work directories of a scenario's copies are confined
// to: the one that holds its project's directory.
std::string CopyRootOf(const std::string& scenario_dir) {
  return pl::fs::ParentPath(pl::fs::ParentPath(pl::fs::NormalizeSeparators(scenario_dir)));
}

class CopySetAside final : public pl::upgrade::ScenarioCopy {
 public:
  CopySetAside(std::string dir, pl::session::SetAsideScenario aside)
      : dir_(std::move(dir)), aside_(std::move(aside)) {}
  ~CopySetAside() override {
    if (!discarded_) pl::session::ReplaceScenarioInUse(dir_, [this] { aside_.reset(); });
  }
  CopySetAside(const CopySetAside&) = delete;
  CopySetAside& operator=(const CopySetAside&) = delete;

  void Discard() override {
    aside_->Discard();
    discarded_ = true;
  }

 private:
  std::string dir_;
  std::optional<pl::session::SetAsideScenario> aside_;
  bool discarded_ = false;
};

pl::Result<std::unique_ptr<pl::upgrade::ScenarioCopy>> KeepCopyAside(const std::string& dir) {
  auto aside = pl::session::SetAsideScenario::Copy(dir, CopyRootOf(dir));
  if (!aside.ok()) return aside.status();
  return std::unique_ptr<pl::upgrade::ScenarioCopy>(std::make_unique<CopySetAside>(dir, std::move(*aside)));
}

bool PutBackCopyLeftBehind(const std::string& dir) {
  return pl::session::PutBackAbandonedCopy(dir, CopyRootOf(dir));
}

const bool kUpgradeHooksSet = [] {
  pl::upgrade::SetConfigFileApplier(&plSetProjectConfig);
  pl::upgrade::SetScenarioCopies({.keep = &KeepCopyAside, .put_back_left = &PutBackCopyLeftBehind});
  return true;
}();

}  // namespace

// Named by pl_session's link option, so that every program linking the
// sessions links this file and sets the functions.
extern "C" const bool* const plSessionUpgradeHooksSet = &kUpgradeHooksSet;
