#include "project/upgrade/scenario_files_upgrade.h"

#include <array>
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

// Copies `file` to `backup` in the directory; whether the copy was written.
// A backup that exists is never written over: it may hold the only copy of
// what an earlier, interrupted upgrade replaced.
bool BackUp(const std::string& dir, const std::string& file, const std::string& backup) {
  if (Existing(dir, backup.c_str())) return false;
  return pl::fs::CopyFile(file, pl::fs::Join(dir, backup)).ok();
}

bool SameContent(const std::string& a, const std::string& b) {
  const Result<std::string> first = pl::fs::ReadFile(a);
  const Result<std::string> second = pl::fs::ReadFile(b);
  return first.ok() && second.ok() && *first == *second;
}

void BackUpAndRemove(const std::string& dir, const char* name, const std::string& backup) {
  const auto file = Existing(dir, name);
  if (file && BackUp(dir, *file, backup)) {
    pl::IgnoreFailure(pl::fs::RemoveFile(*file), "the backup holds it either way");
  }
}

// The reference copy `reference` of "PLSRefDir" over `name`; an existing
// `name` is backed up first, and kept when its backup fails or a backup
// exists. With `only_when_there`, nothing happens unless `name` exists.
void TakeReference(const std::string& dir, const std::string& reference_dir, const char* name,
                   const char* reference, const char* backup, bool only_when_there) {
  const auto file = Existing(dir, name);
  if (!file && only_when_there) return;
  const std::string reference_copy = pl::fs::Join(reference_dir, reference);
  // An earlier run that was interrupted may have replaced it already.
  if (file && SameContent(*file, reference_copy)) return;
  if (file && !BackUp(dir, *file, backup)) return;
  const std::string target = file ? *file : pl::fs::Join(dir, name);
  pl::IgnoreFailure(pl::fs::CopyFile(reference_copy, target),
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
