/*
 * Moves the build stamp of a schedule-basis file to the program's build. One accessor is opened
 * before the stamp is read and stays open through the warning, the update step and the writing of
 * the new stamp. It is closed again only when this call was the one that opened it, so a caller's
 * open file stays open. The update step changes no data, so the stamp is what an upgrade changes.
 */
#include "project/upgrade/schedule_upgrade.h"

#include <new>

#include "platform/base/odb.h"
#include "platform/ui/progress.h"
#include "project/core/build_stamps.h"
#include "project/upgrade/file_stamps.h"
#include "project/upgrade/newer_file_warning.h"

namespace pl::upgrade {

int UpdateSCHDToCurVer(unsigned long user_instance, const char* schedule_file, const char* project,
                       const char* scenario) {
  if (schedule_file == nullptr || *schedule_file == '\0') return 0;
  CplODB schedule(user_instance, schedule_file);
  if (schedule.IsValid() == 0) return 0;
  // A file that cannot be repaired (or is open already) is read as it is.
  schedule.Fix();
  const bool was_open = schedule.IsOpen() != 0;
  if (schedule.Open(0) == 0) return 0;

  const std::optional<int> stamped =
      StampedBuild(schedule_file, pl::core::kScheduleFileInformation, "the schedule basis is not upgraded");
  // Without a stamp to compare there is no update and no new stamp, but the file must still be
  // closed here if this call opened it.
  if (!stamped) {
    if (!was_open) schedule.Close(0);
    return 0;
  }
  const int stamp = *stamped;
  if (project == nullptr || *project == '\0') {
    WarnOfNewerFile(stamp, "Schedule Basis Warning",
                    "This schedule basis has been updated by a newer version of this software. Therefore, this "
                    "standard basis may not function properly.  ",
                    "Additionally, if you decide to save this standard basis in this version, the schedule basis "
                    "may become permanently corrupted.");
  }
  // A file stamped with the program's own build skips the step, yet its stamp is written again
  // below.
  if (stamp < pl::core::GetProgramBuild().number) {
    status_init("Updating schedule file");
    DoSCHDUpdate(static_cast<unsigned long>(stamp), user_instance, schedule_file, project, scenario);
    status_close();
  }
  // The result rests on this write alone, as the answer of DoSCHDUpdate is not used.
  const int written = pl::core::WriteBuildStamp(schedule_file, pl::core::kScheduleFileInformation).ok() ? 1 : 0;
  if (!was_open) schedule.Close(1);
  return written;
}

int DoSCHDUpdate(unsigned long /*build*/, unsigned long /*user_instance*/, const char* /*schedule_file*/,
                 const char* /*project*/, const char* /*scenario*/) {
  return 1;
}

CplODB* CreateSCHDFile(unsigned long user_instance, const char* schedule_file) {
  // A failed allocation gives null instead of an exception, so callers have to test the pointer.
  return new (std::nothrow) CplODB(user_instance, schedule_file, 1);
}

}  // namespace pl::upgrade
