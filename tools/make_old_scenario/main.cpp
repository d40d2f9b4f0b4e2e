// make_old_scenario: writes files into a scenario directory as older builds
// of the system left them, for the host's tests of the version upgrade.
//
//   make_old_scenario SCENARIO_DIR WRITER [ARGUMENTS...]
//
// Exit status 0 when written, 1 when the writer failed, 2 for a wrong call.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/make_old_scenario/writers.h"

namespace {

using pl::tools::old_scenario::Writer;

std::vector<Writer> AllWriters() {
  std::vector<Writer> writers = pl::tools::old_scenario::ScenarioFileWriters();
  for (Writer& writer : pl::tools::old_scenario::FlatFileWriters()) writers.push_back(std::move(writer));
  for (Writer& writer : pl::tools::old_scenario::DriverWriters()) writers.push_back(std::move(writer));
  for (Writer& writer : pl::tools::old_scenario::ItemWriters()) writers.push_back(std::move(writer));
  return writers;
}

int Usage(const std::vector<Writer>& writers) {
  std::fprintf(stderr, "usage: make_old_scenario SCENARIO_DIR WRITER [ARGUMENTS...]\nwriters:\n");
  for (const Writer& writer : writers) std::fprintf(stderr, "  %s %s\n", writer.name, writer.arguments);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Writer> writers = AllWriters();
  if (argc < 3) return Usage(writers);
  const std::string name = argv[2];
  for (const Writer& writer : writers) {
    if (name != writer.name) continue;
    const pl::Status written = writer.write(argv[1], std::vector<std::string>(argv + 3, argv + argc));
    if (written.ok()) return 0;
    std::fprintf(stderr, "make_old_scenario %s: %s\n", writer.name, written.message().c_str());
    return written.code() == pl::StatusCode::kInvalidArgument ? 2 : 1;
  }
  std::fprintf(stderr, "make_old_scenario: no writer \"%s\"\n", name.c_str());
  return Usage(writers);
}
