/*
 * Builds the host's full set of commands on one CLI11 app and runs a single command line against
 * it. The adders hang their groups and commands on the app and share one `chosen` slot, which
 * parsing fills and RunCommand then calls.
 */
#include "tools/plhost/command_tree.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

#include "tools/plhost/archive_commands.h"
#include "tools/plhost/config_commands.h"
#include "tools/plhost/cost_commands.h"
#include "tools/plhost/deck_commands.h"
#include "tools/plhost/host_commands.h"
#include "tools/plhost/import_commands.h"
#include "tools/plhost/library_commands.h"
#include "tools/plhost/main_road.h"
#include "tools/plhost/project_commands.h"
#include "tools/plhost/scenario_commands.h"
#include "tools/plhost/upgrade_commands.h"

namespace plhost {

void AddAllCommands(CLI::App& app, Action& chosen) {
  AddProjectCommands(app, chosen);
  AddScenarioCommands(app, chosen);
  AddConfigCommands(app, chosen);
  AddCostCommands(app, chosen);
  AddDeckCommands(app, chosen);
  AddImportCommands(app, chosen);
  AddLibraryCommands(app, chosen);
  AddUpgradeCommands(app, chosen);
  AddArchiveCommands(app, chosen);
  AddMainRoadCommand(app, chosen);
  AddHostCommands(app, chosen);
}

int RunCommand(const std::vector<std::string>& words) {
  CLI::App app("plhost");
  // Set before the commands are added, since a CLI11 subcommand copies this setting from its
  // parent when it is created.
  app.fallthrough();
  app.require_subcommand(1, 1);
  Action chosen;
  AddAllCommands(app, chosen);
  // CLI11 takes the words last to first.
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "plhost: %s\n", error.what());
    return 2;
  }
  // AddGroup gives a group no callback, so a group named alone can leave `chosen` empty. The
  // action points into `app`, so it has to run before this function returns.
  return chosen ? chosen() : 2;
}

}  // namespace plhost
