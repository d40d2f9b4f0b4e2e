/*
 * Runs two operations on a scenario in the cache: importing a deck's project-level cards into the
 * standard basis, and exploding the cards of its areas and components. Both take the same path:
 * open a session for the scenario, ask whether it may be written, resolve its directory, and only
 * then call the library. The import afterwards walks the item sets to report what they hold, while
 * the explosion reports whether the build stamp matched beforehand.
 */
#include "tools/plhost/card_file_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/project_path.h"
#include "platform/services/version_info.h"
#include "project/config/config_item_set.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kImportStdCommand = "import std";
constexpr const char* kExplodeCommand = "deck explode";

// The item sets of a standard basis that its project-level cards fill.
constexpr unsigned long kStandardBasisSets[] = {2300, 2301, 2355, 2314, 2302, 2303, 2304, 2306, 2313,
                                                2311, 2312, 2307, 2308, 2309, 2310, 2317, 2318, 2319,
                                                2320, 2321, 2322, 2323, 2315, 2324, 2325, 2316, 2387};

// Shared by both commands; deck stays empty for the explode command, which has no such option.
struct CardFileOptions {
  std::string project;
  std::string scenario;
  std::string deck;
};

// Serves both for a directory that cannot be resolved and for a project that does not open.
std::string Missing(const CardFileOptions& options) {
  return "the scenario \"" + options.project + "/" + options.scenario + "\" is not in the cache";
}

int ImportStd(const CardFileOptions& options) {
  Session session(kImportStdCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  if (const std::string why = WhyNotWritable(options.project, options.scenario); !why.empty()) {
    return Fail(kImportStdCommand, why);
  }
  const std::string dir = ScenarioDirectory(options.project, options.scenario, 0);
  if (dir.empty()) return Fail(kImportStdCommand, Missing(options));
  // The import is given this path, and the loop below opens the item sets from the same one, so
  // the counts are those of the basis just filled.
  const std::string file = dir + "\\STD";
  if (CplOVRLib::ImportSTDSpecs(options.deck.c_str(), PL_SPECS_CST, file.c_str(), options.project.c_str(),
                                options.scenario.c_str()) == 0) {
    return Fail(kImportStdCommand, "no project-level card of \"" + options.deck + "\" was imported");
  }
  for (unsigned long class_id : kStandardBasisSets) {
    CplProjectConfigItemSet set(0, class_id, file.c_str(), nullptr, nullptr, options.project.c_str(),
                                options.scenario.c_str(), 0, dir.c_str());
    CStrList entries;
    // A set that does not exist or gives no entry list is left out of the report. That is no
    // error, so the command can succeed with nothing printed.
    if (set.IsValid() == 0 || set.GetEntries(entries) == 0) continue;
    std::printf("%s: %lu\n", set.ObjectName(), entries.GetLength());
  }
  return 0;
}

// True when the build number stamped in the scenario's "proj" file equals this build's. If the
// version, the file or the stamp cannot be had, the answer is false. The texts are compared as
// numbers, so "0120" and "120" match.
bool UpToDate(const std::string& dir) {
  OVR_VERSION_INFO version{};
  CplGenericObject information(0, (dir + "\\proj").c_str(), "Project File Information");
  char stamp[64] = {};
  return ovr_dlgs_GetVersionInfo(&version) != 0 && information.IsValid() != 0 &&
         information.GetValue("Explosion Build Number", stamp, sizeof stamp) != 0 &&
         std::atol(stamp) == std::atol(version.szBuildNumber);
}

int Explode(const CardFileOptions& options) {
  Session session(kExplodeCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  if (const std::string why = WhyNotWritable(options.project, options.scenario); !why.empty()) {
    return Fail(kExplodeCommand, why);
  }
  const std::string dir = ScenarioDirectory(options.project, options.scenario, 0);
  if (dir.empty()) return Fail(kExplodeCommand, Missing(options));
  // Must be read before the explosion, so that the answer describes the scenario as it was found.
  const bool up_to_date = UpToDate(dir);
  CplProject project(0, options.project.c_str(), options.scenario.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return Fail(kExplodeCommand, Missing(options));
  // Runs even when the stamp matches; up_to_date only chooses the word printed at the end.
  if (project.ExplodeProject() == 0) return Fail(kExplodeCommand, "no area with components was exploded");
  std::printf("%s\n", up_to_date ? "up to date" : "exploded");
  return 0;
}

}  // namespace

void AddImportStdCommand(CLI::App& import_group, Action& chosen) {
  const auto options = std::make_shared<CardFileOptions>();
  CLI::App& command = AddCommand(import_group, "std", "import a deck's project-level cards into the standard basis",
                                 chosen, [options] { return ImportStd(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario (in the cache)")->required();
  command.add_option("--deck", options->deck, "the text specification deck")
      ->required()
      ->type_name("FILE")
      ->transform(CallersPath());
}

void AddDeckExplodeCommand(CLI::App& deck_group, Action& chosen) {
  const auto options = std::make_shared<CardFileOptions>();
  CLI::App& command = AddCommand(deck_group, "explode", "explode the cards of a scenario's areas and components",
                                 chosen, [options] { return Explode(*options); });
  AddProjectOption(command, options->project, "the scenario's project")->required();
  AddScenarioOption(command, options->scenario, "the scenario (in the cache)")->required();
}

}  // namespace plhost
