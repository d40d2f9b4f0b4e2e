/*
 * Edits the project object file and leaves loose files in a scenario directory so that it looks
 * like the work of an older build. Counters can be taken out of the project object and written to
 * the file information object instead, and components can lose or gain internal numbers and the
 * attachment flag. Every path starts from the scenario directory, with "proj" inside it as the
 * object file. The writers stop at the first failure and return it, without undoing what was
 * already written.
 */
#include "project/testing/old_scenario_driver.h"


#include "platform/fs/atomic_file.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_slots.h"

namespace pl::project::testing::old_scenario {
namespace {

constexpr const char* kProjectObject = "__PROJECT_OBJECT";

std::string ProjectFile(const std::filesystem::path& scenario) { return (scenario / "proj").string(); }

// Removes the slots of `object` that are there.
Status RemoveSlots(const std::string& file, const std::string& object, const std::vector<std::string>& slots) {
  if (Status open = pl::core::OpenFileForWriting(file); !open.ok()) return open;
  Status outcome = Status::Ok();
  for (const std::string& slot : slots) {
    // A slot that cannot be read counts as absent, so removing the same slots twice still
    // succeeds.
    if (!pl::core::ReadText(file, object, slot).ok()) continue;
    if (Status removed = pl::core::DeleteSlot(file, object, slot); !removed.ok()) {
      outcome = removed;
      break;
    }
  }
  // The file is closed even after a failed deletion, because leaving early would keep it open for
  // the next writer. The deletion's error takes precedence over one from closing.
  const Status closed = pl::core::SaveAndCloseFile(file);
  return outcome.ok() ? closed : outcome;
}

}  // namespace

Status RemoveProjectCounters(const std::filesystem::path& scenario) {
  return RemoveSlots(ProjectFile(scenario), kProjectObject,
                     {"NextNewAreaInternalNumber", "NextNewAreaOrderNumber", "NextNewInternalComponentNumber",
                      "NextNewOrderNumber", "NextNewReportGroupNumber"});
}

Status WriteFileInformationCounters(const std::filesystem::path& scenario, const OldSlots& counters) {
  return WriteSlots(ProjectFile(scenario), pl::core::kProjectFileInformation, counters);
}

Status WriteInternalNumbers(const std::filesystem::path& scenario, const std::vector<OldInternalNumber>& numbers) {
  const std::string file = ProjectFile(scenario);
  for (const OldInternalNumber& entry : numbers) {
    // An entry with no number loses its slot, while an entry holding an empty text still has that
    // text written.
    if (entry.number) {
      if (Status written = WriteComponent(scenario, entry.component, {{"__pl__INTERNAL_NUMBER", *entry.number, ""}});
          !written.ok()) {
        return written;
      }
    } else if (Status cleared = RemoveSlots(file, entry.component, {"__pl__INTERNAL_NUMBER"}); !cleared.ok()) {
      return cleared;
    }
    // The attachment flag is a number, as the system writes it.
    if (entry.pid_attached) {
      if (Status open = pl::core::OpenFileForWriting(file); !open.ok()) return open;
      const Status put = pl::core::PutNumber(file, entry.component, "__pl_PID_Is_Attached", 1);
      // Closing comes before either status is looked at, so a failed put does not leave the file
      // open.
      const Status closed = pl::core::SaveAndCloseFile(file);
      if (!put.ok()) return put;
      if (!closed.ok()) return closed;
    } else if (Status cleared = RemoveSlots(file, entry.component, {"__pl_PID_Is_Attached"}); !cleared.ok()) {
      return cleared;
    }
  }
  return Status::Ok();
}

Status WriteScenarioFiles(const std::filesystem::path& scenario, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Separators and ".." are refused so that the joined path stays in the scenario directory.
    // Names ahead of a refused one have been written by then.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "..") {
      return Status::InvalidArgument("not a file name of the scenario directory: " + name);
    }
    if (Status written = pl::fs::AtomicWriteFile((scenario / name).string(), "old " + name); !written.ok()) {
      return written;
    }
  }
  return Status::Ok();
}

}  // namespace pl::project::testing::old_scenario
