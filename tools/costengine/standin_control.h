// Test helper: sets up the stand-in engine of an installation laid out under
// a home (its program directory, "WorkingDir"): the fixture set and the mode
// (standin_settings.h), whether the programs may be executed ("cannot
// start"), and the command lines the programs were called with.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/costengine/standin_settings.h"

namespace pl::costengine::testing {

inline constexpr const char* kEngineNames[] = {"PLCOST.EXE", "plcost.exe", "ZYRSPAN.EXE"};

// Writes the settings file; an empty fixture means derived results.
inline bool SetStandin(const std::filesystem::path& program_dir, const std::string& fixture,
                       const std::string& mode = "ok") {
  std::ofstream out(program_dir / kSettingsFile, std::ios::trunc);
  out << SettingsText(StandinSettings{fixture, mode, "", ""});
  return static_cast<bool>(out.flush());
}

// Gives or takes the execute bits of the three programs.
inline bool SetExecutable(const std::filesystem::path& program_dir, bool executable) {
  for (const char* name : kEngineNames) {
    const mode_t mode = executable ? 0755 : 0644;
    if (::chmod((program_dir / name).c_str(), mode) != 0) return false;
  }
  return true;
}

// The logged calls, each as its fields: program name, current directory,
// then the arguments (escapes left as they are in the log).
inline std::vector<std::vector<std::string>> LoggedCalls(const std::filesystem::path& program_dir) {
  std::vector<std::vector<std::string>> calls;
  std::ifstream log(program_dir / "calls.log");
  for (std::string line; std::getline(log, line);) {
    std::vector<std::string> fields;
    std::istringstream cut(line);
    for (std::string field; std::getline(cut, field, '\t');) fields.push_back(field);
    calls.push_back(fields);
  }
  return calls;
}

inline void ClearLoggedCalls(const std::filesystem::path& program_dir) {
  std::error_code error;
  std::filesystem::remove(program_dir / "calls.log", error);
}

}  // namespace pl::costengine::testing
