/*
 * Answers C callers' questions about scenario locks, turning each failed status into a plain 0.
 * Two calls add or remove a lock file's record in the session file. The other two read the holder
 * out of a lock file, one to compare it with this process's user and computer, the other to copy
 * it into the caller's buffers.
 */
#include "project/api/pl_api.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/resolve.h"
#include "platform/process/identity.h"
#include "project/core/current_project.h"
#include "project/core/text_tests.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_lock.h"

namespace {

using pl::core::IsEmptyText;

// Cuts the text to size - 1 characters and ends it with a NUL: "ADMIN" into 4 bytes gives "ADM".
// `size` must not be 0, as size - 1 would wrap round to the largest unsigned value.
void CopyOut(const std::string& text, char* buffer, unsigned int size) {
  const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

int plCacheSessionLock(const char* lock_file) {
  if (IsEmptyText(lock_file)) return 0;
  // Only a regular file is read for the current project: anything else of
  // that name (a FIFO above all) could hold the read forever.
  if (!pl::fs::RegularFile::Open(lock_file, O_RDONLY).ok()) return 0;
  // The scenario becomes current before its record is added, and stays so when adding fails and
  // the answer is 0.
  pl::facade::SetCurrentProjectScenario(lock_file);
  return pl::session::AddSessionRecord(lock_file).ok() ? 1 : 0;
}

int plCacheSessionUnlock(const char* lock_file) {
  if (IsEmptyText(lock_file)) return 0;
  return pl::session::RemoveSessionRecord(lock_file).ok() ? 1 : 0;
}

int DidILockTheProjectScenario(const char* project, const char* scenario, const char* location) {
  if (IsEmptyText(project) || IsEmptyText(scenario)) return 0;
  const auto lock_path = pl::session::ScenarioLockPath(project, scenario, location);
  // A live lock answers 0 even when this user holds it, since the question is about a lock left
  // behind.
  if (!lock_path.ok() || !pl::fs::Exists(*lock_path) || pl::session::IsLockFileLive(*lock_path)) return 0;
  const auto holder = pl::session::ReadLockHolder(*lock_path);
  if (!holder.ok() || holder->user.empty() || holder->computer.empty()) return 0;
  const std::string user = pl::process::CurrentUserName();
  const std::string computer = pl::process::ComputerName();
  // Empty names are ruled out first: two unknown users would otherwise compare equal and pass for
  // the same one.
  return !user.empty() && !computer.empty() && pl::fs::EqualsIgnoreCase(user, holder->user) &&
                 pl::fs::EqualsIgnoreCase(computer, holder->computer)
             ? 1
             : 0;
}

int GetLockedProjectInfo(const char* lock_file, char* user, unsigned int user_size, char* computer,
                         unsigned int computer_size, char* time, unsigned int time_size) {
  // A size of 0 leaves no room for the closing NUL that CopyOut writes.
  if (lock_file == nullptr || user == nullptr || computer == nullptr || time == nullptr || user_size == 0 ||
      computer_size == 0 || time_size == 0) {
    return 0;
  }
  const auto path = pl::fs::ResolveExisting(lock_file);
  if (!path.ok()) return 0;
  const auto holder = pl::session::ReadLockHolder(path->string());
  if (!holder.ok()) return 0;
  // Cleared once the holder is known, so an answer of 0 leaves the buffers untouched. The time
  // stays empty when no write time is known.
  std::memset(user, 0, user_size);
  std::memset(computer, 0, computer_size);
  std::memset(time, 0, time_size);
  CopyOut(holder->user, user, user_size);
  CopyOut(holder->computer, computer, computer_size);
  std::tm local{};
  // tm counts months from 0 and years from 1900: month 2 and year 124 on day 5 at 9:07 give
  // "05/03/2024  09:07".
  if (holder->written && ::localtime_r(&*holder->written, &local) != nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%d  %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    CopyOut(text, time, time_size);
  }
  return 1;
}
