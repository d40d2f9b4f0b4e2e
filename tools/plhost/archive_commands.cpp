/*
 * Adds the two archive subcommands and runs them as thin wrappers over the project library's zip
 * calls. The command line fills one shared options object, and the lambda of the chosen command
 * passes its strings on to Pack or Unpack. Both treat an answer of 1 from the library as success,
 * print a line and return 0; any other answer becomes a reported failure.
 */
#include "tools/plhost/archive_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "project/api/pl_api.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

int Pack(const std::string& directory, const std::string& project, const std::string& scenario) {
  if (CorePlZip(directory.c_str(), project.c_str(), scenario.c_str(), 3) != 1) {
    return Fail("pack", "the scenario " + Shown(directory + "/" + project + "/" + scenario) + " could not be packed");
  }
  // Both files are reported under the scenario's name alone: packing P1/S2 names S2.pzp and
  // S2.szp.
  std::printf("packed %s/%s/%s into %s.pzp and %s.szp\n", directory.c_str(), project.c_str(), scenario.c_str(),
              scenario.c_str(), scenario.c_str());
  return 0;
}

int Unpack(const std::string& directory, const std::string& scenario) {
  // The directory is both source and target. An empty scenario goes in as null, since --scenario
  // is optional here. The open check runs only after the unzip has answered 1, so success means
  // that both passed.
  if (CorePlUnzip(directory.c_str(), scenario.empty() ? nullptr : scenario.c_str(), directory.c_str()) != 1 ||
      Pre_OpenCheck(directory.c_str()) != 1) {
    return Fail("unpack", "no scenario ready to open in " + directory);
  }
  std::printf("unpacked into %s\n", directory.c_str());
  return 0;
}

struct ArchiveOptions {
  std::string directory;
  std::string project;
  std::string scenario;
};

}  // namespace

void AddArchiveCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "archive", "pack and unpack a scenario's archive files");
  // Held by shared pointer because the parser and the lambdas use it after this function has
  // returned.
  const auto options = std::make_shared<ArchiveOptions>();

  CLI::App& pack = AddCommand(group, "pack", "pack a scenario directory into its archive files", chosen,
                              [options] { return Pack(options->directory, options->project, options->scenario); });
  pack.add_option("DIRECTORY", options->directory, "the directory that holds PROJECT/SCENARIO")
      ->required()
      ->type_name("")
      ->transform(CallersPath());
  AddProjectOption(pack, options->project, "the project directory under DIRECTORY")->required();
  AddScenarioOption(pack, options->scenario, "the scenario directory under the project's")->required();

  CLI::App& unpack = AddCommand(group, "unpack", "unpack a scenario's archive files in a directory", chosen,
                                [options] { return Unpack(options->directory, options->scenario); });
  unpack.add_option("DIRECTORY", options->directory, "the directory that holds the archive files")
      ->required()
      ->type_name("")
      ->transform(CallersPath());
  AddScenarioOption(unpack, options->scenario, "the scenario whose archive files to unpack");
}

}  // namespace plhost
