// The settings of the stand-in cost engine, kept in "standin.ini" beside the
// program: which fixture set its files come from and how a run behaves.
//
//   fixture=engine-basic
//   mode=ok
//   file=costs
//   value=inf
//
// Without a fixture the engine derives its results from the reference cross
// file "ZPROJID" of the current directory. Modes: "ok" (the default); "fail"
// (first error count 1, one fatal message, exit code 3); "hang" (sleeps until
// killed); "crash" (half a cost file, then an abort); "bad-counts" (a first
// error count beyond an int); "damaged-costs" (a cost file of random bytes);
// "bad-number" (the text of "value" where the file named by "file" holds a
// number: "counts" the first error count, "costs" each direct cost,
// "weights" each total weight).
// The last three finish as "ok" does otherwise, for the readers' refusals.
#pragma once

#include <filesystem>
#include <string>

namespace pl::costengine {

inline constexpr const char* kSettingsFile = "standin.ini";
inline constexpr const char* kFixturesDir = "fixtures";

struct StandinSettings {
  std::string fixture;  // empty: derived results
  std::string mode = "ok";
  std::string file;   // the file of a bad number: "counts", "costs" or "weights"
  std::string value;  // the text written in place of its number
};

// The settings in `program_dir`; the defaults when there is no settings file.
StandinSettings ReadSettings(const std::filesystem::path& program_dir);

// The text of a settings file holding `settings`.
inline std::string SettingsText(const StandinSettings& settings) {
  return "fixture=" + settings.fixture + "\nmode=" + settings.mode + "\nfile=" + settings.file +
         "\nvalue=" + settings.value + "\n";
}

}  // namespace pl::costengine
