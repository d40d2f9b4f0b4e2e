#include "project/upgrade/std_update.h"

#include <memory>
#include <string>

#include "platform/base/odb.h"
#include "platform/fs/output_file.h"
#include "platform/fs/path_text.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "platform/ui/progress.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_use.h"
#include "project/upgrade/file_stamps.h"
#include "project/upgrade/newer_file_warning.h"
#include "project/upgrade/schedule_upgrade.h"
#include "project/upgrade/std_links.h"

namespace pl::upgrade {
namespace {

// Standard bases of builds up to this one came without a schedule file.
constexpr int kLastBuildWithoutSchedule = 1600;

bool InProject(const char* project) { return project != nullptr && *project != '\0'; }

// "SCHD" in the directory of the basis file.
std::string SchedulePath(const std::string& basis_file) {
  const std::string dir = pl::fs::ParentPath(basis_file);
  return dir.empty() ? "SCHD" : pl::fs::Join(dir, "SCHD");
}

// The schedule file beside the basis, stamped with the basis's own stamp.
void CreateScheduleFile(unsigned long user_instance, const std::string& basis_file, const std::string& stamp) {
  const std::unique_ptr<CplODB> schedule(CreateSCHDFile(user_instance, SchedulePath(basis_file).c_str()));
  if (schedule == nullptr || schedule->IsValid() == 0) return;
  if (schedule->IsOpen() == 0 && schedule->Open(1) == 0) return;
  schedule->CreateObject(pl::core::kScheduleFileInformation);
  schedule->SetValue(pl::core::kScheduleFileInformation, pl::core::kBuildStampSlot, stamp.c_str());
  schedule->Close(1);
}

}  // namespace

int UpdateSTDToCurVer(unsigned long user_instance, const char* file, const char* project, const char* scenario) {
  if (file == nullptr || *file == '\0') return 0;
  if (!InProject(project)) {
    // A basis outside a project is the caller's to name; one in the folders
    // of the scenarios changes only with its scenario, under its lock.
    const auto located = pl::objstore::OpenFiles::LocateExisting(file);
    if (located.ok()) {
      if (const Status where = pl::fs::CheckObjectFileOutput(located->string()); !where.ok()) {
        pl::ui::WriteText(where.message() + "\n");
        return 0;
      }
    }
  }
  CplODB basis(user_instance, file);
  if (basis.IsValid() == 0) return 0;
  const bool opened = basis.IsOpen() == 0 && basis.Open(0) != 0;

  const pl::core::ProgramBuild program = pl::core::GetProgramBuild();
  const std::string stamp_text =
      pl::core::ReadTextOr(file, pl::core::kStandardBasisFileInformation, pl::core::kBuildStampSlot, "");
  const std::optional<int> stamped =
      StampedBuild(file, pl::core::kStandardBasisFileInformation, "the standard basis is not upgraded");
  if (!stamped) {
    if (opened) basis.Close(0);
    return 0;
  }
  const int stamp = *stamped;
  if (!InProject(project)) {
    WarnOfNewerFile(stamp, "Standard Basis Warning",
                    "This standard basis has been updated by a newer version of this software. Therefore, this "
                    "standard basis may not function properly.  ",
                    "Additionally, if you decide to save this standard basis in this version, the standard basis "
                    "may become permanently corrupted.");
  }
  if (stamp > 0 && stamp <= kLastBuildWithoutSchedule) CreateScheduleFile(user_instance, file, stamp_text);
  if (stamp < program.number) {
    status_init("Updating basis file");
    DoSTDUpdate(static_cast<unsigned long>(stamp), user_instance, file, project, scenario);
    status_close();
    CreateSTDLinksFromRaw(user_instance, file, project, scenario);
  }
  int written = 0;
  {
    // The steps above open and close the file for themselves.
    const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kWrite);
    written = use.ok() && pl::core::WriteBuildStamp(file, pl::core::kStandardBasisFileInformation).ok() ? 1 : 0;
  }
  if (opened) basis.Close(0);
  return written;
}

}  // namespace pl::upgrade
