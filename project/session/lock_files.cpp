#include "project/session/lock_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/fd_io.h"
#include "platform/fs/file_lock.h"
#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/pending_file.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/sync.h"
#include "platform/process/identity.h"
#include "project/core/project_dirs.h"

namespace pl::session {
namespace {

using pl::fs::IsOpenFileAt;
using pl::fs::LockMode;
using pl::fs::ReadUpTo;
using pl::fs::WriteAll;
using pl::process::ComputerName;
using pl::process::CurrentUserName;

constexpr const char* kUnreadableName = "[ERROR]";
// Session records are read in lines of at most this many characters.
constexpr std::size_t kSessionLineLength = 259;
// A lock record is read up to this many bytes.
constexpr std::size_t kRecordReadLength = 519;
// How long a change of the session file waits for another one to end.
constexpr std::chrono::seconds kSessionWait{10};

// The lock files this process holds, by path; each descriptor carries the
// exclusive flock that makes the lock live. A child made by fork inherits
// the table but holds nothing: only the process that took a lock owns it.
struct HeldLock {
  pl::fs::UniqueFd fd;
  pid_t owner;
};
std::map<std::string, HeldLock>& HeldLocks() {
  static std::map<std::string, HeldLock> held;
  return held;
}

std::string OrError(std::string_view name) { return name.empty() ? kUnreadableName : std::string(name); }

std::string FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  return std::string(text.substr(0, end));
}

// The record's fields after the lock number: user, then computer.
std::pair<std::string, std::string> UserAndComputer(std::string_view record) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < 3) {
    const std::size_t bar = record.find('|', start);
    fields.push_back(record.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return {fields.size() > 1 ? std::string(fields[1]) : std::string(),
          fields.size() > 2 ? std::string(fields[2]) : std::string()};
}

// Whether the open file's exclusive lock was taken at once; false also when
// it could not be tried.
bool TookExclusiveLock(int fd, const std::filesystem::path& path) {
  const auto locked = pl::fs::TryLockFile(fd, LockMode::kExclusive, path);
  return locked.ok() && *locked;
}

// The lock this process took at `path`, while the file bearing the name is
// still that one: a lock whose file was removed behind this process, the
// name perhaps taken since by someone else, is no longer held.
std::map<std::string, HeldLock>::iterator FindMine(const std::string& path) {
  auto& held = HeldLocks();
  const auto found = held.find(path);
  return found != held.end() && found->second.owner == ::getpid() && IsOpenFileAt(found->second.fd.get(), path)
             ? found
             : held.end();
}

Result<std::string> SessionRoot(bool create_root) {
  auto root = pl::facade::InstallDirectory("ProjectsDir");
  if (!root.ok()) return root.status();
  if (create_root) {
    if (Status made = pl::fs::MakeDirectories(*root); !made.ok()) return made;
  }
  return root;
}

// The lock file's first line, cut to the session file's line length.
Result<std::string> SessionLineOf(const std::string& lock_path) {
  auto file = pl::fs::RegularFile::Open(lock_path, O_RDONLY);
  if (!file.ok()) return file.status();
  std::string line = FirstLine(ReadUpTo(file->fd(), kSessionLineLength));
  if (line.empty()) return Status::InvalidArgument("the lock file " + lock_path + " is empty");
  return line;
}

// Exclusive hold, for as long as the object lives, of the guard file beside
// the session file; every read-change-write of the session file happens
// under it, so that processes adding and removing records at once lose
// none. The guard file is deleted only by its holder, as the last thing it
// does, once the session file is gone; whoever then gets hold of the
// deleted file sees that it no longer bears the name and takes the new one.
class SessionFileLock {
 public:
  static Result<SessionFileLock> Take(const std::string& root) {
    const std::string path = pl::fs::Join(root, kSessionGuardFileName);
    const auto deadline = std::chrono::steady_clock::now() + kSessionWait;
    for (;;) {
      auto file = pl::fs::RegularFile::Open(path, O_RDWR | O_CREAT, 0644);
      if (!file.ok()) return file.status();
      // A holder that never lets go costs a caller kSessionWait and not its life.
      const auto locked = pl::fs::LockFileBefore(file->fd(), LockMode::kExclusive, deadline, file->path());
      if (!locked.ok()) return locked.status();
      if (!*locked) return Status::IoError(path + " stays locked");
      if (IsOpenFileAt(file->fd(), path)) return SessionFileLock(std::move(*file), path);
    }
  }

  // Deletes the guard file. REQUIRES: the last use of the lock, with no
  // session file left.
  void Retire() && { pl::IgnoreFailure(pl::fs::RemoveFile(path_), "a guard file left behind is taken again"); }

 private:
  SessionFileLock(pl::fs::RegularFile file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

  pl::fs::RegularFile file_;
  std::string path_;
};

}  // namespace

std::string FormatLockRecord(std::uintptr_t lock_number, std::string_view user, std::string_view computer,
                             std::string_view path) {
  char number[16];
  std::snprintf(number, sizeof number, "%8X", static_cast<unsigned int>(lock_number & 0xFFFFFFFFu));
  return std::string(number) + "|" + OrError(user) + "|" + OrError(computer) + "|" + std::string(path);
}

std::vector<std::string> SessionRecords(std::string_view text) {
  std::vector<std::string> records;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    records.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return records;
}

Status TakeLockFile(const std::string& path, std::uintptr_t lock_number) {
  // An existing lock refuses at once, before a record is written for nothing;
  // the publish below is what decides.
  if (pl::fs::Exists(path)) return Status::IoError("the lock file " + path + " exists");
  auto file = pl::fs::PendingFile::Create(path, 0644);
  if (!file.ok()) return Status::IoError("cannot create the lock file " + path + ": " + file.status().message());
  // Locked before it bears the name, so that no one ever finds it unheld
  // and takes it for stale.
  const std::string record = FormatLockRecord(lock_number, CurrentUserName(), ComputerName(), path);
  if (!TookExclusiveLock(file->fd(), file->path()) || !WriteAll(file->fd(), record) ||
      !pl::fs::SyncFile(file->fd())) {
    return Status::IoError("cannot write the lock file " + path);
  }
  if (Status published = file->Publish(); !published.ok()) {
    return Status::IoError("cannot create the lock file " + path + ": " + published.message());
  }
  HeldLocks().erase(path);
  HeldLocks().emplace(path, HeldLock{std::move(*file).TakeDescriptor(), ::getpid()});
  return Status::Ok();
}

Status ReleaseLockFile(const std::string& path) {
  auto& held = HeldLocks();
  if (const auto mine = FindMine(path); mine != held.end()) {
    // Unlinked while still held, so no other process can take the name
    // over a file it believes stale.
    const bool removed = pl::fs::RemoveFile(path).ok();
    held.erase(mine);
    return removed ? Status::Ok() : Status::IoError("cannot delete the lock file " + path);
  }
  // A lock taken there whose file has gone is let go all the same; the file
  // now bearing the name, if any, is judged as anyone's would be.
  if (const auto gone = held.find(path); gone != held.end() && gone->second.owner == ::getpid()) held.erase(gone);
  const auto file = pl::fs::RegularFile::Open(path, O_RDONLY);
  if (!file.ok()) return Status::NotFound("no lock file " + path + ": " + file.status().message());
  if (!TookExclusiveLock(file->fd(), file->path())) {
    return Status::InvalidArgument("the lock file " + path + " is held by a running process");
  }
  const auto [user, computer] = UserAndComputer(FirstLine(ReadUpTo(file->fd(), kRecordReadLength)));
  if (user.empty() || computer.empty() || !pl::fs::EqualsIgnoreCase(user, CurrentUserName()) ||
      !pl::fs::EqualsIgnoreCase(computer, ComputerName())) {
    return Status::InvalidArgument("the lock file " + path + " belongs to " + user + " on " + computer);
  }
  // Delete only the file checked: the name may have been taken over since.
  if (!IsOpenFileAt(file->fd(), path) || !pl::fs::RemoveFile(path).ok()) {
    return Status::IoError("cannot delete the lock file " + path);
  }
  return Status::Ok();
}

bool IsLockFileLive(const std::string& path) {
  const auto file = pl::fs::RegularFile::Open(path, O_RDONLY);
  if (!file.ok()) return false;
  const auto locked = pl::fs::TryLockFile(file->fd(), LockMode::kShared, file->path());
  return locked.ok() && !*locked;
}

bool HoldsLockFile(const std::string& path) { return FindMine(path) != HeldLocks().end(); }

Result<LockHolder> ReadLockHolder(const std::string& path) {
  const auto file = pl::fs::RegularFile::Open(path, O_RDONLY);
  if (!file.ok()) return Status::NotFound("cannot open the lock file " + path + ": " + file.status().message());
  LockHolder holder;
  std::tie(holder.user, holder.computer) = UserAndComputer(ReadUpTo(file->fd(), kRecordReadLength));
  if (const auto stamp = pl::fs::StampOfOpenFile(file->fd())) {
    holder.written = static_cast<std::time_t>(stamp->modified_ns / 1'000'000'000);
  }
  return holder;
}

std::string LockTimeText(std::time_t written) {
  static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                          "Saturday"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  if (::localtime_r(&written, &local) == nullptr) return {};
  char text[96];
  std::snprintf(text, sizeof text, " at %02d:%02d on %s, %s %02d, %04d", local.tm_hour, local.tm_min,
                kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday, local.tm_year + 1900);
  return text;
}

bool IsScenarioLockPath(std::string_view path, std::string_view root) {
  const std::string normal_root = pl::fs::NormalizeSeparators(root);
  const std::string normal_path = pl::fs::NormalizeSeparators(path);
  if (normal_root.empty() || normal_path.size() <= normal_root.size() + 1 ||
      !pl::fs::EqualsIgnoreCase(std::string_view(normal_path).substr(0, normal_root.size()), normal_root)) {
    return false;
  }
  std::string_view rest = std::string_view(normal_path).substr(normal_root.size());
  if (normal_root != "/") {
    if (rest.front() != '/') return false;
    rest.remove_prefix(1);
  }
  std::vector<std::string_view> parts;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    parts.push_back(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return parts.size() == 3 && pl::fs::IsValidName(parts[0]) && pl::fs::IsValidName(parts[1]) &&
         pl::fs::EqualsIgnoreCase(parts[2], kLockFileName);
}

namespace {

// Rewrites the session file with the records kept, under its guard `lock`;
// deletes it, and retires the guard, when none is kept.
Status RewriteSessionFile(const std::string& session, const std::vector<std::string>& kept, SessionFileLock& lock) {
  if (!kept.empty()) {
    std::string text;
    for (const std::string& record : kept) text.append(record).push_back('\n');
    return pl::fs::AtomicWriteFile(session, text);
  }
  Status removed = pl::fs::RemoveFile(session);
  if (removed.ok()) std::move(lock).Retire();
  return removed;
}

// Reads the session file in `root` under its guard and rewrites it with the
// records `keep` accepts.
template <typename Keep>
Status FilterSessionFile(const std::string& root, const Keep& keep) {
  auto lock = SessionFileLock::Take(root);
  if (!lock.ok()) return lock.status();
  const std::string session = pl::fs::Join(root, kSessionFileName);
  const auto text = pl::fs::ReadRegularFile(session);
  if (!text.ok()) {
    if (text.status().code() == StatusCode::kNotFound) std::move(*lock).Retire();
    return text.status();
  }
  std::vector<std::string> kept;
  for (std::string& record : SessionRecords(*text)) {
    if (keep(record)) kept.push_back(std::move(record));
  }
  return RewriteSessionFile(session, kept, *lock);
}

}  // namespace

Status AddSessionRecord(const std::string& lock_path) {
  auto root = SessionRoot(true);
  if (!root.ok()) return root.status();
  auto line = SessionLineOf(lock_path);
  if (!line.ok()) return line.status();
  const auto lock = SessionFileLock::Take(*root);
  if (!lock.ok()) return lock.status();
  const std::string session = pl::fs::Join(*root, kSessionFileName);
  const auto file = pl::fs::RegularFile::Open(session, O_RDWR | O_CREAT | O_APPEND, 0644);
  if (!file.ok()) return Status::IoError("cannot open the session file " + session + ": " + file.status().message());
  struct stat opened {};
  if (::fstat(file->fd(), &opened) != 0) return Status::IoError("cannot read the session file " + session);
  for (const std::string& record : SessionRecords(ReadUpTo(file->fd(), static_cast<std::size_t>(opened.st_size)))) {
    if (record == *line) return Status::Ok();
  }
  if (!WriteAll(file->fd(), *line + "\n")) return Status::IoError("cannot write the session file " + session);
  return Status::Ok();
}

Status RemoveSessionRecord(const std::string& lock_path) {
  auto line = SessionLineOf(lock_path);
  if (!line.ok()) return line.status();
  auto root = SessionRoot(false);
  if (!root.ok()) return root.status();
  return FilterSessionFile(*root, [&](const std::string& record) { return record != *line; });
}

Status RemoveDeadSessionRecords() {
  auto root = SessionRoot(false);
  if (!root.ok()) return root.status();
  Status filtered = FilterSessionFile(*root, [](const std::string& record) {
    const std::string_view path = LockRecordPath(record);
    return !path.empty() && IsLockFileLive(std::string(path));
  });
  return filtered.code() == StatusCode::kNotFound ? Status::Ok() : filtered;
}

// ---- Holding a left-over lock for one operation ----

Result<StaleLockHold> StaleLockHold::Hold(const std::string& path) {
  if (HoldsLockFile(path)) return Status::InvalidArgument("the lock file " + path + " is held by this process");
  auto file = pl::fs::RegularFile::Open(path, O_RDONLY);
  if (!file.ok()) return file.status();
  if (!TookExclusiveLock(file->fd(), file->path())) {
    return Status::InvalidArgument("the lock file " + path + " is held by a running process");
  }
  const auto [user, computer] = UserAndComputer(FirstLine(ReadUpTo(file->fd(), kRecordReadLength)));
  if (user.empty() || computer.empty() || !pl::fs::EqualsIgnoreCase(user, CurrentUserName()) ||
      !pl::fs::EqualsIgnoreCase(computer, ComputerName())) {
    return Status::InvalidArgument("the lock file " + path + " belongs to " + user + " on " + computer);
  }
  // The name may have been released and taken again before the flock.
  if (!IsOpenFileAt(file->fd(), path)) return Status::InvalidArgument("the lock file " + path + " was replaced");
  return StaleLockHold(std::move(*file));
}

}  // namespace pl::session
