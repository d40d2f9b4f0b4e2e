#include "project/upgrade/scenario_files_upgrade.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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

// Copies `file` to `backup` in the directory. A file already under the
// backup's name is the user's own, which an earlier upgrade left or the
// user made: it is kept under a name of its own first. Anything else under
// that name (a directory, a device) is refused with its name, and no backup
// is written. Files are named as they stand in the scenario's directory,
// wherever the upgrade works on it.
Status BackUp(const std::string& dir, const std::string& file, const std::string& backup) {
  const std::string name = "\"" + pl::fs::FileName(file) + "\"";
  if (const auto earlier = pl::fs::ResolveExistingEntry(pl::fs::Join(dir, backup)); earlier.ok()) {
    const std::string earlier_name = "\"" + earlier->path.filename().string() + "\"";
    if (earlier->type != std::filesystem::file_type::regular) {
      return Status::InvalidArgument(earlier_name + " is not a file, so " + name + " cannot be backed up under its name");
    }
    if (!KeepEarlierBackup(dir, earlier->path, backup)) {
      return Status::IoError("the earlier backup " + earlier_name + " cannot be kept under a name of its own");
    }
  }
  if (Status copied = pl::fs::CopyFile(file, pl::fs::Join(dir, backup)); !copied.ok()) {
    return Status::IoError("cannot back " + name + " up as \"" + backup + "\"");
  }
  return Status::Ok();
}

// An original goes only once its backup was written.
Status BackUpAndRemove(const std::string& dir, const char* name, const std::string& backup) {
  const auto file = Existing(dir, name);
  if (!file) return Status::Ok();
  if (Status backed_up = BackUp(dir, *file, backup); !backed_up.ok()) return backed_up;
  pl::IgnoreFailure(pl::fs::RemoveFile(*file), "the backup holds it either way");
  return Status::Ok();
}

// The reference copy `reference` of "PLSRefDir" over `name`; an existing
// `name` is backed up first, and kept when its backup cannot be written.
// With `only_when_there`, nothing happens unless `name` exists.
Status TakeReference(const std::string& dir, const std::string& reference_dir, const char* name,
                     const char* reference, const char* backup, bool only_when_there) {
  const auto file = Existing(dir, name);
  if (!file && only_when_there) return Status::Ok();
  if (file) {
    if (Status backed_up = BackUp(dir, *file, backup); !backed_up.ok()) return backed_up;
  }
  const std::string target = file ? *file : pl::fs::Join(dir, name);
  pl::IgnoreFailure(pl::fs::CopyFile(pl::fs::Join(reference_dir, reference), target),
                    "a missing reference workbook leaves the scenario's as it was");
  return Status::Ok();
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

Status UpgradeWorkbooks(const std::string& dir, int project_build) {
  char reference_dir[kRegistryDirSize] = {};
  if (PlRegGetInstallDir("PLSRefDir", reference_dir, sizeof reference_dir) == 0) return Status::Ok();
  if (!AnyWorkbook(dir)) return Status::Ok();

  if (project_build < kFirstBuildWithoutOvrwbBackup) {
    const std::string backup = "OVRWB_" + std::to_string(project_build) + ".BAK";
    if (Status done = BackUpAndRemove(dir, "OVRWB.XLS", backup); !done.ok()) return done;
  }
  const std::pair<const char*, const char*> removed[] = {{"ECOSYS.XLS", "ECOSYS.BAK"}, {"ECO_U.XLS", "ECO_U.BAK"}};
  for (const auto& [name, backup] : removed) {
    if (Status done = BackUpAndRemove(dir, name, backup); !done.ok()) return done;
  }
  const struct {
    const char* name;
    const char* reference;
    const char* backup;
    bool only_when_there;
  } references[] = {
      {"AEM.xls", "AEM.XLS", "AEM.BAK", true},          {"AEM1.xls", "AEM1.XLS", "AEM1.BAK", true},
      {"AEM2.xls", "AEM2.XLS", "AEM2.BAK", true},       {"SPECS.xls", "SPECS.XLS", "SPECS.BAK", false},
      {"RESULTS.xls", "RESULTS.XLS", "RESULTS.BAK", false},
  };
  for (const auto& r : references) {
    if (Status done = TakeReference(dir, reference_dir, r.name, r.reference, r.backup, r.only_when_there); !done.ok()) {
      return done;
    }
  }
  if (project_build < kFirstNewerBuild) {
    if (const auto risk = Existing(dir, "RiskReport.xlsm")) {
      const auto target = pl::fs::ResolveForWrite(pl::fs::Join(dir, "CostRiskReport.xlsm"));
      if (target.ok()) pl::IgnoreFailure(pl::fs::RenamePath(*risk, *target), "the report stays under its old name");
    }
  }
  pl::IgnoreFailure(pl::fs::AtomicWriteFile(pl::fs::Join(dir, "Flag.txt"), ""), "the marker is not examined");
  return Status::Ok();
}

}  // namespace pl::upgrade
