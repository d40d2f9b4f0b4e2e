/*
 * Moves scenarios between the archive and the cache, with a lock held in between, and reports or
 * renumbers them. Each command opens its own session and stops with exit code 1 when that is not
 * ready; the checkout and the save themselves are separate functions that expect the caller's
 * session, so that other commands can use them as steps. All the commands registered here fill one
 * shared options object, which their actions read after the parse.
 */
#include "tools/plhost/scenario_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/session/scenario_checkout.h"
#include "project/session/scenario_lock.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/scenario_merge_commands.h"
#include "tools/plhost/stream_report_command.h"

namespace plhost {

// Works in three steps: the scenario must be in the archive, an unfinished checkout's lock is
// cleared, then the module locks and copies. Any other standing of the lock is left for the
// checkout itself to judge.
int CheckOutInSession(const char* command, const std::string& project, const std::string& scenario) {
  if (!IsArchived(project, scenario)) return Fail(command, project + "/" + scenario + " is not in the archive");
  // A checkout of this installation that ended before its copy was whole
  // holds nothing of anyone's: its lock goes, and the checkout is made again.
  if (pl::session::StandingOfScenarioLock(project.c_str(), scenario.c_str(), InstallationLockNumber()) ==
      pl::session::ScenarioLockStanding::kUnfinished) {
    // The result is not looked at here; the checkout that follows decides whether the command
    // succeeds.
    ovrlock_unlock_project(project.c_str(), scenario.c_str(), nullptr);
  }
  if (const pl::Status checked_out =
          pl::session::CheckOutArchivedScenario(project.c_str(), scenario.c_str(), InstallationLockNumber());
      !checked_out.ok()) {
    return Fail(command, checked_out.message());
  }
  std::printf("checked out %s/%s into %s\n", project.c_str(), scenario.c_str(),
              Shown(ScenarioDirectory(project, scenario, 0)).c_str());
  return 0;
}

// The order is pack, save, unlock. A failed pack or save returns before the unlock, so the
// scenario stays checked out and the command can be repeated.
int SaveToArchiveInSession(const char* command, const std::string& project_name, const std::string& scenario_name,
                           bool tree, bool keep_lock) {
  const char* project = project_name.c_str();
  const char* scenario = scenario_name.c_str();
  char cache_root[kPathSize] = {};
  if (PlRegGetInstallDir("ProjectsDir", cache_root, sizeof cache_root) != 1) {
    return Fail(command, "the installation names no project cache");
  }
  // Both conditions must hold: with --tree the archive format is not even asked, and without it
  // the scenario is still saved as a tree when archives are not in zip format. The same value
  // later picks the word in the printed line.
  const bool packed = !tree && Archive_InZipFormat() != 0;
  if (packed && CorePlZip(cache_root, project, scenario, 3) != 1) {
    return Fail(command, "the cached scenario could not be packed");
  }
  // Runs after the packing, because it is the cached scenario as it then stands that is saved. The
  // tree argument carries only the caller's wish, not the value of `packed`.
  if (plCacheArchiveProject(project, project, scenario, scenario, nullptr, tree ? 1 : 0, InstallationLockNumber()) !=
      1) {
    return Fail(command, "the scenario could not be saved into the archive");
  }
  std::printf("archived %s/%s %s into %s\n", project, scenario, packed ? "compressed" : "as a tree",
              Shown(ScenarioDirectory(project_name, scenario_name, 1)).c_str());
  // A failed unlock gives exit code 1 although the save is already done and printed; only the lock
  // is then left to release.
  if (!keep_lock) {
    if (ovrlock_unlock_project(project, scenario, nullptr) != 1) return Fail(command, "the lock was not released");
    std::printf("released %s/%s\n", project, scenario);
  }
  return 0;
}

namespace {

int CheckOut(const std::string& project, const std::string& scenario) {
  Session session("checkout", project, scenario);
  if (!session.ready()) return 1;
  return CheckOutInSession("checkout", project, scenario);
}

// Adds to the shared save the question it leaves to its callers, whether this installation holds
// the checkout. It is asked in the same session as the save, so the lock cannot change hands in
// between.
int Archive(const std::string& project, const std::string& scenario, bool tree, bool keep_lock) {
  Session session("archive", project, scenario);
  if (!session.ready()) return 1;
  // Only a scenario this installation checked out is saved over the archive.
  if (!CheckedOutByMe(project, scenario)) {
    return Fail("archive", NotCheckedOutByYou(project, scenario));
  }
  return SaveToArchiveInSession("archive", project, scenario, tree, keep_lock);
}

// Gives up only the lock: nothing is saved to the archive first, so changes in the cached copy are
// not carried over by this command.
int Release(const std::string& project, const std::string& scenario) {
  Session session("release", project, scenario);
  if (!session.ready()) return 1;
  if (ovrlock_unlock_project(project.c_str(), scenario.c_str(), nullptr) != 1) {
    return Fail("release", project + "/" + scenario + " is not locked by you, or not locked");
  }
  std::printf("released %s/%s\n", project.c_str(), scenario.c_str());
  return 0;
}

// Combines two sources: the lock file in the archive gives the user, computer and time, and the
// lock's standing for this installation adds the remark at the end of the line.
int LockStatus(const std::string& project, const std::string& scenario) {
  Session session("lock-status", project, scenario);
  if (!session.ready()) return 1;
  const std::string lock = Shown(ScenarioDirectory(project, scenario, 1)) + "/PROJECT.LCK";
  char user[256] = {};
  char computer[256] = {};
  char time[64] = {};
  if (GetLockedProjectInfo(lock.c_str(), user, sizeof user, computer, sizeof computer, time, sizeof time) != 1) {
    // Being unlocked is an answer and not a failure, hence exit code 0.
    std::printf("%s/%s is not locked\n", project.c_str(), scenario.c_str());
    return 0;
  }
  const char* whose = "";
  switch (pl::session::StandingOfScenarioLock(project.c_str(), scenario.c_str(), InstallationLockNumber())) {
    case pl::session::ScenarioLockStanding::kCheckedOut:
      whose = " (you; \"scenario release\" or \"scenario archive\" lets it go)";
      break;
    case pl::session::ScenarioLockStanding::kBusy:
      whose = " (you; busy with another command of this installation)";
      break;
    case pl::session::ScenarioLockStanding::kUnfinished:
      whose =
          " (a checkout of this installation that ended before its copy was whole; \"scenario checkout\" "
          "completes it)";
      break;
    // For any other standing the remark stays empty, and the line ends after the time.
    default:
      break;
  }
  std::printf("%s/%s is locked by %s on computer %s since %s%s\n", project.c_str(), scenario.c_str(), user, computer,
              time, whose);
  return 0;
}

// Asks for at least one of the two flags before the scenario is looked at, then for the right to
// write, and changes numbers only after both.
int Renumber(const std::string& project, const std::string& scenario, bool areas, bool components) {
  Session session("renumber", project, scenario);
  if (!session.ready()) return 1;
  if (!areas && !components) return Fail("renumber", "nothing to renumber: give --areas, --components or both");
  // The function returns the reason as text; an empty text means that writing is allowed.
  if (const std::string why = WhyNotWritable(project, scenario); !why.empty()) return Fail("renumber", why);
  if (plRenumberProject(project.c_str(), scenario.c_str(), areas ? 1 : 0, components ? 1 : 0) != 1) {
    return Fail("renumber", project + "/" + scenario + " was not renumbered whole (is it in the cache?)");
  }
  // With --components alone this prints "renumbered the components of P/S"; with both flags,
  // "areas and components".
  std::printf("renumbered the %s of %s/%s\n",
              areas && components ? "areas and components" : (areas ? "areas" : "components"), project.c_str(),
              scenario.c_str());
  return 0;
}

// Holds the values of all the commands here. Each flag is offered by one command only and stays
// false when another one runs.
struct ScenarioOptions {
  std::string project;
  std::string scenario;
  bool tree = false;
  bool keep_lock = false;
  bool areas = false;
  bool components = false;
};

// A command of the group on the scenario that --project and --scenario name.
CLI::App& AddScenarioCommand(CLI::App& group, const std::string& name, const std::string& summary, Action& chosen,
                             const std::shared_ptr<ScenarioOptions>& options, Action action) {
  CLI::App& command = AddCommand(group, name, summary, chosen, std::move(action));
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  return command;
}

}  // namespace

void AddScenarioCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "scenario", "check scenarios out and back in under their locks");
  // The actions capture this pointer by value, which keeps the options alive after this function
  // returns; the parse writes into them later, and the action runs after that.
  const auto options = std::make_shared<ScenarioOptions>();

  AddScenarioCommand(group, "checkout", "lock an archived scenario and copy it into the cache", chosen, options,
                     [options] { return CheckOut(options->project, options->scenario); });

  CLI::App& archive = AddScenarioCommand(
      group, "archive", "save a checked-out scenario into the archive and release it", chosen, options,
      [options] { return Archive(options->project, options->scenario, options->tree, options->keep_lock); });
  archive.add_flag("--tree", options->tree, "save the scenario as a tree of files, not packed");
  archive.add_flag("--keep-lock", options->keep_lock, "keep the scenario checked out");

  AddScenarioCommand(group, "release", "release your lock of a scenario", chosen, options,
                     [options] { return Release(options->project, options->scenario); });
  AddScenarioCommand(group, "lock-status", "show who holds a scenario's lock", chosen, options,
                     [options] { return LockStatus(options->project, options->scenario); });

  CLI::App& renumber = AddScenarioCommand(
      group, "renumber", "number a cached scenario's areas or components anew in their present order", chosen, options,
      [options] { return Renumber(options->project, options->scenario, options->areas, options->components); });
  renumber.add_flag("--areas", options->areas, "report groups and reference numbers of the areas");
  renumber.add_flag("--components", options->components, "reference numbers of the components, by order number");
  // These two add further commands to the same group and keep their options to themselves, as they
  // are handed only the group and the chosen action.
  AddStreamReportCommand(group, chosen);
  AddScenarioMergeCommands(group, chosen);
}

}  // namespace plhost
