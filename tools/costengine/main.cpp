// The stand-in of the cost engine and the scheduler, installed under the
// names "PLCOST.EXE" (current and older-generation engine), "plcost.exe"
// (older-generation P&ID sizing scan) and "ZYRSPAN.EXE" (scheduler). It
// tells the programs apart by the name it runs under and its argument count,
// appends every command line to "calls.log" beside itself and writes what
// its callers read (engine_files.h); its settings are in standin_settings.h.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/costengine/engine_files.h"
#include "tools/costengine/standin_settings.h"

namespace {

namespace stdfs = std::filesystem;
using pl::costengine::StandinSettings;

constexpr int kFailedRunExit = 3;
constexpr int kUsageExit = 2;

// A field of the call log: tabs, line breaks and backslashes escaped.
std::string Escaped(std::string_view field) {
  std::string out;
  for (const char c : field) {
    // The backslash is escaped too, or a field holding a backslash and a 't' would look like an
    // escaped tab.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Appends one line per call, with tabs between the fields; a current directory that cannot be read
// leaves its field empty.
void LogCall(const stdfs::path& program, const std::vector<std::string>& arguments) {
  std::error_code error;
  std::string line = Escaped(program.filename().string()) + "\t" + Escaped(stdfs::current_path(error).string());
  for (const std::string& argument : arguments) line += "\t" + Escaped(argument);
  std::ofstream log(program.parent_path() / "calls.log", std::ios::app);
  log << line << "\n";
}

// The name is joined to the fixtures directory as a single path component, so a separator, "." or
// ".." would point somewhere else.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// pause returns after a handled signal, hence the loop.
[[noreturn]] void HangUntilKilled() {
  while (true) ::pause();
}

// Uses the first three arguments: card file, work name and mode. Exits with 3 for a failing run,
// whose files are still written, and with 1 when a file cannot be written.
int RunCurrentEngine(const stdfs::path& program_dir, const StandinSettings& settings,
                     const std::vector<std::string>& arguments) {
  pl::costengine::EngineRun run;
  run.card_file = arguments[0];
  run.base = pl::costengine::BaseName(arguments[1]);
  run.mode = arguments[2];
  if (!settings.fixture.empty()) run.fixture_dir = program_dir / pl::costengine::kFixturesDir / settings.fixture;
  run.failing = settings.mode == "fail";
  run.bad_counts = settings.mode == "bad-counts";
  run.damaged_costs = settings.mode == "damaged-costs";
  // In other modes bad_number_file stays empty and so matches none of the files that ask for a bad
  // number.
  if (settings.mode == "bad-number") {
    run.bad_number_file = settings.file;
    run.bad_number = settings.value;
  }
  // Leaves half a cost file and none of the run's other files, then ends by the abort signal
  // instead of an exit code.
  if (settings.mode == "crash") {
    pl::costengine::WriteHalfCostFile(run);
    std::abort();
  }
  if (!pl::costengine::WriteRunFiles(run)) {
    std::cerr << "stand-in engine: cannot write the run's files\n";
    return 1;
  }
  return run.failing ? kFailedRunExit : 0;
}

int RunScheduler(const std::vector<std::string>& arguments) {
  std::ofstream out(arguments[1], std::ios::trunc);
  out << "stand-in schedule of " << arguments[0] << "\n";
  return out.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code error;
  // The link leads to the executable itself, so settings, fixtures and log are found beside it
  // whatever the current directory or argv[0]. A symbolic link would be resolved to its target's
  // name, so each program name needs a file of its own.
  const stdfs::path program = stdfs::read_symlink("/proc/self/exe", error);
  if (error) return 1;
  const stdfs::path program_dir = program.parent_path();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Logged before the settings are read, so that a hanging or rejected call leaves its line too.
  LogCall(program, arguments);

  StandinSettings settings = pl::costengine::ReadSettings(program_dir);
  if (!settings.fixture.empty() && !IsPlainName(settings.fixture)) {
    std::cerr << "stand-in engine: the fixture '" << settings.fixture << "' is no plain name\n";
    return kUsageExit;
  }
  if (settings.mode == "hang") HangUntilKilled();

  const std::string name = program.filename().string();
  if (name == "PLCOST.EXE" && arguments.size() == 8) return RunCurrentEngine(program_dir, settings, arguments);
  if (name == "ZYRSPAN.EXE" && arguments.size() == 3) {
    // In the "fail" mode the scheduler leaves its output file untouched.
    return settings.mode == "fail" ? kFailedRunExit : RunScheduler(arguments);
  }
  const bool older_engine = name == "PLCOST.EXE" && arguments.size() == 2;
  const bool older_scan = name == "plcost.exe" && arguments.size() == 4 && arguments[2] == "PL2S";
  // The older programs write nothing but their log line; callers get just the exit code.
  if (older_engine || older_scan) return settings.mode == "fail" ? kFailedRunExit : 0;
  std::cerr << "stand-in engine: no program '" << name << "' with " << arguments.size() << " arguments\n";
  return kUsageExit;
}
