// The private working directory of one legacy import: a copy of the source
// ("source"), the converters' outputs ("out"), and the flat files that are
// to reach the scenario once the import has done its work.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/fs/temp.h"
#include "platform/status.h"
#include "project/config/legacy_import.h"

namespace pl::decks {

class LegacyWorkArea {
 public:
  static Result<LegacyWorkArea> Create();

  const std::filesystem::path& Source() const { return source_; }
  const std::filesystem::path& Out() const { return out_; }
  // A file of Out() by name.
  std::string OutFile(const char* name) const { return (out_ / name).string(); }

  // Runs the converter with Out() as the current directory, so that its side
  // files land there; the current directory is put back afterwards.
  Status Convert(const DeckConverter& converter, const std::string& input, const std::string& output,
                 const std::string& units) const;

  // Marks `from` to be copied into the scenario as `name`; a later mark of
  // the same name (any letter case) wins.
  void Bring(const std::string& name, const std::string& from);
  // Marks every flat file ("*.dat", a regular file) directly in `dir`.
  void BringFlatFilesOf(const std::filesystem::path& dir);
  // Copies the marked files into `scenario_dir`, each replacing its file
  // whole; the first failure is answered, the other files still copied.
  Status ApplyTo(const std::string& scenario_dir);

 private:
  explicit LegacyWorkArea(pl::fs::TempDirectory dir);

  pl::fs::TempDirectory dir_;
  std::filesystem::path source_;
  std::filesystem::path out_;
  std::map<std::string, std::pair<std::string, std::string>> marked_;  // folded name -> (name, from)
};

}  // namespace pl::decks
