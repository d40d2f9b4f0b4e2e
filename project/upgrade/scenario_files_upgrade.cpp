#include "project/upgrade/scenario_files_upgrade.h"

#include <array>
#include <filesystem>
#include <optional>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/rename.h"
#include "platform/fs/resolve.h"
#include "platform/settings/registry.h"
#include "project/upgrade/database_files.h"
#include "project/upgrade/newer_file_warning.h"

namespace pl::upgrade {
namespace {

constexpr int kFirstBuildWithoutOvrwbBackup = 1650;
constexpr int kRegistryDirSize = 512;

// The entry a name of the scenario directory stands for, when it exists.
std::optional<std::string> Existing(const std::string& dir, const char* name) {
  auto found = pl::fs::ResolveExisting(pl::fs::Join(dir, name));
  if (!found.ok()) return std::nullopt;
  return found->string();
}

void RemoveIfThere(const std::string& dir, const char* name) {
  if (const auto file = Existing(dir, name)) {
    pl::IgnoreFailure(pl::fs::RemoveFile(*file), "a file that cannot go is left, as before");
  }
}

// Moves an earlier backup `backup` of the directory to a free name of its
// own, its stem followed by "_1", "_2", ... ("AEM.BAK" to "AEM_1.BAK");
// whether it moved. One of as many names as the directory holds entries,
// and one more, is free.
bool KeepEarlierBackup(const std::string& dir, const std::filesystem::path& earlier, const std::string& backup) {
  const auto entries = pl::fs::ListDirectory(dir);
  if (!entries.ok()) return false;
  for (std::size_t n = 1; n <= entries->size() + 1; ++n) {
    const std::string name = pl::fs::Stem(backup) + "_" + std::to_string(n) + pl::fs::Extension(backup);
    if (Existing(dir, name.c_str())) continue;
    const auto target = pl::fs::ResolveForWrite(pl::fs::Join(dir, name));
    return target.ok() && pl::fs::RenamePath(earlier, *target).ok();
  }
  return false;
}

// Copies `file` to `backup` in the directory; whether the copy was written.
// A file already under the backup's name is the user's own, which an
// earlier upgrade left or the user made: it is kept under a name of its own
// first. Anything else under that name keeps the backup from being written.
bool BackUp(const std::string& dir, const std::string& file, const std::string& backup) {
  if (const auto earlier = pl::fs::ResolveExistingEntry(pl::fs::Join(dir, backup)); earlier.ok()) {
    if (earlier->type != std::filesystem::file_type::regular || !KeepEarlierBackup(dir, earlier->path, backup)) {
      return false;
    }
  }
  return pl::fs::CopyFile(file, pl::fs::Join(dir, backup)).ok();
}

void BackUpAndRemove(const std::string& dir, const char* name, const std::string& backup) {
  const auto file = Existing(dir, name);
  if (file && BackUp(dir, *file, backup)) {
    pl::IgnoreFailure(pl::fs::RemoveFile(*file), "the backup holds it either way");
  }
}

// The reference copy `reference` of "PLSRefDir" over `name`; an existing
// `name` is backed up first, and kept when its backup cannot be written.
// With `only_when_there`, nothing happens unless `name` exists.
void TakeReference(const std::string& dir, const std::string& reference_dir, const char* name,
                   const char* reference, const char* backup, bool only_when_there) {
  const auto file = Existing(dir, name);
  if (!file && only_when_there) return;
  if (file && !BackUp(dir, *file, backup)) return;
  const std::string target = file ? *file : pl::fs::Join(dir, name);
  pl::IgnoreFailure(pl::fs::CopyFile(pl::fs::Join(reference_dir, reference), target),
                    "a missing reference workbook leaves the scenario's as it was");
}

bool AnyWorkbook(const std::string& dir) {
  static constexpr std::array kWorkbooks = {"ECOSYS.XLS", "ECO_U.XLS",   "AEM.xls",  "AEM1.xls",       "AEM2.xls",
                                            "SPECS.xls",  "RESULTS.xls", "OVRWB.XLS", "RiskReport.xlsm"};
  for (const char* name : kWorkbooks) {
    if (Existing(dir, name)) return true;
  }
  return false;
}

}  // namespace

void RemoveBasisInformationFile(const std::string& dir) { RemoveIfThere(dir, "STD.STD"); }

void RemoveReportAndDatabaseFiles(const std::string& dir) {
  for (const char* name : {"Reporter.xml", "Reports.accdb", "Reports.mdb"}) RemoveIfThere(dir, name);
  for (const char* extension : {"log", "mdf", "ldf"}) DeleteDatabaseFiles(dir.c_str(), extension);
}

void UpgradeWorkbooks(const std::string& dir, int project_build) {
  char reference_dir[kRegistryDirSize] = {};
  if (PlRegGetInstallDir("PLSRefDir", reference_dir, sizeof reference_dir) == 0) return;
  if (!AnyWorkbook(dir)) return;

  if (project_build < kFirstBuildWithoutOvrwbBackup) {
    BackUpAndRemove(dir, "OVRWB.XLS", "OVRWB_" + std::to_string(project_build) + ".BAK");
  }
  BackUpAndRemove(dir, "ECOSYS.XLS", "ECOSYS.BAK");
  BackUpAndRemove(dir, "ECO_U.XLS", "ECO_U.BAK");
  TakeReference(dir, reference_dir, "AEM.xls", "AEM.XLS", "AEM.BAK", true);
  TakeReference(dir, reference_dir, "AEM1.xls", "AEM1.XLS", "AEM1.BAK", true);
  TakeReference(dir, reference_dir, "AEM2.xls", "AEM2.XLS", "AEM2.BAK", true);
  TakeReference(dir, reference_dir, "SPECS.xls", "SPECS.XLS", "SPECS.BAK", false);
  TakeReference(dir, reference_dir, "RESULTS.xls", "RESULTS.XLS", "RESULTS.BAK", false);
  if (project_build < kFirstNewerBuild) {
    if (const auto risk = Existing(dir, "RiskReport.xlsm")) {
      const auto target = pl::fs::ResolveForWrite(pl::fs::Join(dir, "CostRiskReport.xlsm"));
      if (target.ok()) pl::IgnoreFailure(pl::fs::RenamePath(*risk, *target), "the report stays under its old name");
    }
  }
  pl::IgnoreFailure(pl::fs::AtomicWriteFile(pl::fs::Join(dir, "Flag.txt"), ""), "the marker is not examined");
}

}  // namespace pl::upgrade
