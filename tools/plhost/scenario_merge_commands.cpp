/*
 * Merges areas of one scenario into another, and opens an archived scenario with the project
 * dialog's answer supplied beforehand. Both handlers work on one parsed MergeOptions object and
 * turn a failure into exit code 1 with a message under the command's name. Merge checks the
 * source, checks out the target, opens both as CplProject objects and commits after the merge
 * itself has succeeded. Guard objects undo the process-wide merge flag and a source lock taken on
 * the way, so early returns need no cleanup code. Open sets the dialog's answer just before
 * Open_Project and clears it straight after.
 */
#include "tools/plhost/scenario_merge_commands.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/ui/project_dialog.h"
#include "project/api/pl_api.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/scenario_lock.h"
#include "tools/plhost/cost_commands.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/scenario_files_check.h"

namespace plhost {
namespace {

constexpr const char* kMergeCommand = "scenario merge";
constexpr const char* kOpenCommand = "scenario open";

// Merge reads project, scenario, from and areas; Open reads project, scenario and choose. Empty
// areas stand for the whole source project, and an empty choose leaves the dialog without an
// answer.
struct MergeOptions {
  std::string project;
  std::string scenario;
  std::string from;
  std::vector<std::string> areas;
  std::string choose;
};

// "P/S" split at its first '/'.
std::optional<std::pair<std::string, std::string>> ProjectAndScenario(const std::string& text) {
  // Both halves must be non-empty: "P/S" gives P and S, while "P", "/S" and "P/" give nullopt.
  // Later slashes stay in the second half, so "P/S/T" gives P and "S/T".
  const auto slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) return std::nullopt;
  return std::make_pair(text.substr(0, slash), text.substr(slash + 1));
}

// Called back by the target during the merge. A reason other than PL_API_CALLBACK_AREA is printed
// as a component.
void TellMerged(const char* name, enumPlAPICallbackReason reason) {
  std::printf("merged %s \"%s\"\n", reason == PL_API_CALLBACK_AREA ? "area" : "component", name);
}

// Sets the merge flag for the life of the object.
class MergeFlag {
 public:
  // The flag is static in CplProject, not part of one project object. The destructor writes 0
  // rather than the earlier value, so a nested MergeFlag would end the outer one's effect too.
  MergeFlag() { CplProject::SetMergeParameter(1); }
  ~MergeFlag() { CplProject::SetMergeParameter(0); }
  MergeFlag(const MergeFlag&) = delete;
  MergeFlag& operator=(const MergeFlag&) = delete;
};

// Releases, when it goes, the lock of a merge's source when reading the
// source took it; a lock held before stays.
class SourceLockRelease {
 public:
  SourceLockRelease(const std::string& project, const std::string& scenario)
      : project_(project), scenario_(scenario), note_(project.c_str(), scenario.c_str()) {}
  ~SourceLockRelease() {
    // The lock is given back only if note_ reports it taken since this object was built, which
    // keeps a user's own earlier checkout of the source intact.
    if (note_.TakenSince()) ovrlock_unlock_project(project_.c_str(), scenario_.c_str(), nullptr);
  }
  SourceLockRelease(const SourceLockRelease&) = delete;
  SourceLockRelease& operator=(const SourceLockRelease&) = delete;

 private:
  std::string project_;
  std::string scenario_;
  pl::session::ScenarioLockNote note_;
};

int Merge(const MergeOptions& options) {
  const auto from = ProjectAndScenario(options.from);
  if (!from) return Fail(kMergeCommand, "--from takes PROJECT/SCENARIO, not \"" + options.from + "\"");
  Session session(kMergeCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // The source is examined before the target is checked out, so a source that cannot be read fails
  // without this command having checked out the target.
  if (const std::string why = WhySourceUnreadable(from->first, from->second); !why.empty()) {
    return Fail(kMergeCommand, why);
  }
  if (const std::string why = CheckOutScenario(options.project, options.scenario); !why.empty()) {
    return Fail(kMergeCommand, why);
  }
  // The source is read as this installation's cache holds it while anyone
  // holds its lock, this installation's own checkout included; one that no
  // one holds is copied in from the archive under its lock for the read,
  // and that lock, the merge's own, goes again afterwards.
  const bool copy_source =
      IsArchived(from->first, from->second) &&
      pl::session::StandingOfScenarioLock(from->first.c_str(), from->second.c_str(), InstallationLockNumber()) ==
          pl::session::ScenarioLockStanding::kUnlocked;
  // Must stand before the source project: its note then precedes any lock the opening takes, and
  // because locals go in reverse order, the lock is released after source is destroyed.
  const SourceLockRelease source_lock(from->first, from->second);
  CplProject source(0, from->first.c_str(), from->second.c_str(), 0, nullptr, nullptr, copy_source ? 1 : 0);
  // Runs after the constructor above, which is what brings the files into the cache when
  // copy_source is set. It returns 0 for a scenario with no cache directory, so the IsValid test
  // below is still needed. It prints its own message.
  if (RefuseUnreadableScenario(kMergeCommand, from->first, from->second) != 0) return 1;
  if (source.IsValid() == 0) return Fail(kMergeCommand, "the scenario " + options.from + " does not open");
  CplProject target(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (target.IsValid() == 0) {
    return Fail(kMergeCommand, "the scenario " + options.project + "/" + options.scenario + " does not open");
  }
  target.SetCallback(&TellMerged);
  {
    // The inner scope clears the merge flag before the commit, and the early return clears it as
    // well.
    const MergeFlag merging;
    if (options.areas.empty()) {
      if (target.MergeProject(&source) == 0) return Fail(kMergeCommand, "the merge was refused");
    } else {
      CStrList areas;
      for (const std::string& area : options.areas) areas.Append(area.c_str());
      target.MergeAreas(areas, &source);
    }
  }
  // A refused merge has already returned, so its changes never reach this commit.
  if (l_obj_commit() == 0) return Fail(kMergeCommand, "the merged scenario could not be saved");
  std::printf("merged %s into %s/%s\n", options.from.c_str(), options.project.c_str(), options.scenario.c_str());
  return 0;
}

int Open(const MergeOptions& options) {
  std::optional<pl::ui::ProjectChoice> choice;
  // A malformed --choose is rejected here, before a Session is made.
  if (!options.choose.empty()) {
    const auto chosen = ProjectAndScenario(options.choose);
    if (!chosen) return Fail(kOpenCommand, "--choose takes PROJECT/SCENARIO, not \"" + options.choose + "\"");
    choice = pl::ui::ProjectChoice{chosen->first, chosen->second};
  }
  // Without a project the dialog chooses one; a project named must exist.
  std::optional<Session> session;
  if (options.project.empty()) {
    session.emplace(kOpenCommand);
  } else {
    session.emplace(kOpenCommand, options.project, options.scenario);
  }
  if (!session->ready()) return 1;
  // A nullopt choice is set too, which makes the dialog count as cancelled.
  pl::ui::SetProjectChoice(choice);
  // The location may be null, and a std::string must not be built from a null pointer, so null
  // becomes an empty string.
  const std::string location = CplProjectPath::GetArchiveLocation() != nullptr ? CplProjectPath::GetArchiveLocation() : "";
  CplArchivedScenario scenario(nullptr, nullptr);
  const int opened = scenario.Open_Project(location.c_str(), options.project.c_str(),
                                           options.scenario.empty() ? nullptr : options.scenario.c_str());
  // Cleared before the result is looked at, so the answer does not outlast this call whether it
  // succeeded or not.
  pl::ui::SetProjectChoice(std::nullopt);
  if (opened == 0) return Fail(kOpenCommand, "no scenario was opened");
  // The names come from the opened scenario, since options.project and options.scenario may be
  // empty when the dialog made the choice.
  std::printf("opened %s/%s\n", scenario.ProjectName(), scenario.ScenarioName());
  return 0;
}

}  // namespace

// The options are shared because the parser writes into them and the handlers read them after this
// function has returned; each lambda's copy of the pointer keeps them alive.
void AddScenarioMergeCommands(CLI::App& group, Action& chosen) {
  const auto options = std::make_shared<MergeOptions>();
  CLI::App& merge = AddCommand(group, "merge", "merge the areas of another scenario, with their components", chosen,
                               [options] { return Merge(*options); });
  AddProjectOption(merge, options->project, "the project merged into")->required();
  AddScenarioOption(merge, options->scenario, "the scenario merged into")->required();
  merge.add_option("--from", options->from, "the scenario whose areas are merged")
      ->type_name("PROJECT/SCENARIO")
      ->required();
  merge.add_option("--area", options->areas, "merge only this area of it (repeatable)")->type_name("NAME");

  CLI::App& open = AddCommand(group, "open", "open an archived scenario: lock it, copy it into the cache, unpack it",
                              chosen, [options] { return Open(*options); });
  AddProjectOption(open, options->project, "the project (none: the project dialog chooses)");
  AddScenarioOption(open, options->scenario, "the scenario");
  open.add_option("--choose", options->choose, "what the project dialog answers (none: it is cancelled)")
      ->type_name("PROJECT/SCENARIO");
}

}  // namespace plhost
