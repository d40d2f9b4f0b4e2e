/*
 * Writes named fixture data shares and prints a scenario's process file as text, leaving the
 * actual work to the simimport testing helpers. The handlers turn a failed Status or Result into a
 * message and exit code 1. Writing a share needs no Session, while dumping opens one on the
 * scenario to find its cached directory.
 */
#include "tools/plhost/sim_share_commands.h"

#include <cstdio>
#include <memory>
#include <string>

#include "simimport/testing/dump_proc.h"
#include "simimport/testing/named_shares.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kMakeShareCommand = "import make-share";
constexpr const char* kDumpProcCommand = "import dump-proc";

struct MakeShareOptions {
  std::string fixture;
  std::string file;
};

struct DumpProcOptions {
  std::string project;
  std::string scenario;
};

// The fixture name is not checked against ShareNames() here; whatever status the helper returns
// decides the outcome.
int MakeShare(const MakeShareOptions& options) {
  const pl::Status made = pl::simimport::testing::MakeShare(options.fixture, options.file);
  if (!made.ok()) return Fail(kMakeShareCommand, made.message());
  std::printf("data share %s written to %s\n", options.fixture.c_str(), Shown(options.file).c_str());
  return 0;
}

int DumpProc(const DumpProcOptions& options) {
  Session session(kDumpProcCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::string dir = ScenarioDirectory(options.project, options.scenario, 0);
  // An empty directory must stop here, or the path below would become "/proc".
  if (dir.empty()) {
    return Fail(kDumpProcCommand, "the scenario \"" + options.project + "/" + options.scenario + "\" is not in the cache");
  }
  const pl::Result<std::string> dump = pl::simimport::testing::DumpProc(dir + "/proc");
  if (!dump.ok()) return Fail(kDumpProcCommand, dump.status().message());
  // The dump is written as it is, with no heading or added newline, so the output can be compared
  // with a stored text.
  std::fputs(dump->c_str(), stdout);
  return 0;
}

}  // namespace

void AddSimShareCommands(CLI::App& group, Action& chosen) {
  const auto share = std::make_shared<MakeShareOptions>();
  std::string names;
  // Builds the list for the help text when the command is registered. The separator is left out
  // while names is empty, so "a" and "b" give "a, b".
  for (const std::string& name : pl::simimport::testing::ShareNames()) names += (names.empty() ? "" : ", ") + name;
  CLI::App& make = AddCommand(group, "make-share", "write a named data share of the import's fixtures (" + names + ")",
                              chosen, [share] { return MakeShare(*share); });
  make.add_option("FIXTURE", share->fixture, "the share's name")->required();
  make.add_option("FILE", share->file, "the \".vds\" file to write (must not exist)")
      ->transform(CallersPath())
      ->required();

  // Each command has its own options object, kept alive by the copy in its lambda until the
  // handler runs.
  const auto dump = std::make_shared<DumpProcOptions>();
  CLI::App& dump_proc = AddCommand(group, "dump-proc", "print a scenario's process file object by object, slot by slot",
                                   chosen, [dump] { return DumpProc(*dump); });
  AddProjectOption(dump_proc, dump->project, "the scenario's project")->required();
  AddScenarioOption(dump_proc, dump->scenario, "the scenario (in the cache)")->required();
}

}  // namespace plhost
