#include "project/session/lock_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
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
#include "project/session/session_record_check.h"

namespace pl::session {
namespace {

using pl::fs::IsOpenFileAt;
using pl::fs::LockMode;
using pl::fs::ReadUpTo;
using pl::fs::WriteAll;
using pl::process::ComputerName;
using pl::process::CurrentUserName;

constexpr const char* kUnreadableName = "[ERROR]";
// The session file is read in pieces of this many bytes.
constexpr std::size_t kSessionReadPiece = 64 * 1024;
// A lock record's user and computer are read from its first this many bytes.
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

// Ok for a record that can stand whole as one line of the session file.
Status CheckStorable(std::string_view record, std::string_view lock_path) {
  if (record.find_first_of("\r\n") != std::string_view::npos) {
    return Status::InvalidArgument("the lock file " + std::string(lock_path) +
                                   " has a line end in its path, which no session record can hold");
  }
  if (record.size() > kMaxLockRecordLength) {
    return Status::InvalidArgument("the record of the lock file " + std::string(lock_path) + " is longer than " +
                                   std::to_string(kMaxLockRecordLength) + " characters");
  }
  return Status::Ok();
}

// The record of an open lock file: all it holds, less a line end at its end.
Result<std::string> ReadRecord(int fd, const std::string& lock_path) {
  std::string record = ReadUpTo(fd, kMaxLockRecordLength + 3);
  if (!record.empty() && record.back() == '\n') record.pop_back();
  if (!record.empty() && record.back() == '\r') record.pop_back();
  if (record.empty()) return Status::InvalidArgument("the lock file " + lock_path + " is empty");
  if (Status storable = CheckStorable(record, lock_path); !storable.ok()) return storable;
  return record;
}

}  // namespace

Result<std::string> ReadLockRecord(const std::string& lock_path) {
  auto file = pl::fs::RegularFile::Open(lock_path, O_RDONLY);
  if (!file.ok()) return file.status();
  return ReadRecord(file->fd(), lock_path);
}

namespace {

// Whether session records are still borne by their lock files; each lock
// file that exists is read once.
class RecordBearers {
 public:
  bool Bears(const std::string& record) {
    const std::string path(LockRecordPath(record));
    if (path.empty() || path == last_gone_) return false;
    auto found = borne_.find(path);
    if (found == borne_.end()) {
      // Records name their lock files as they were made, so one look at the
      // path as given tells a gone lock file, as most dead records have.
      if (!pl::fs::StampOf(path)) {
        last_gone_ = path;
        return false;
      }
      auto read = ReadLockRecord(path);
      if (!read.ok() && (read.status().code() == StatusCode::kNotFound ||
                         read.status().code() == StatusCode::kInvalidArgument)) {
        // Gone, or no lock file at all: only the path is kept, to spare
        // the look for the repeats that usually follow.
        last_gone_ = path;
        return false;
      }
      // A lock file that cannot be read now is taken to bear the record.
      found = borne_.try_emplace(path).first;
      if (read.ok()) found->second = std::move(*read);
    }
    return found->second.empty() || found->second == record;
  }

 private:
  // By path, the record each lock file that exists bears; empty for one
  // that cannot be read now.
  std::map<std::string, std::string> borne_;
  std::string last_gone_;
};

// Exclusive hold of the guard file beside the session file; every change of
// the session file happens under it, so that processes adding and removing
// records at once lose none. The guard file is deleted only by its holder,
// as the last thing it does, once the session file is gone; whoever then
// gets hold of the deleted file sees that it no longer bears the name and
// takes the new one.
Result<pl::fs::RegularFile> TakeSessionGuard(const std::string& root) {
  const std::string path = pl::fs::Join(root, kSessionGuardFileName);
  const auto deadline = std::chrono::steady_clock::now() + kSessionWait;
  for (;;) {
    auto file = pl::fs::RegularFile::Open(path, O_RDWR | O_CREAT, 0644);
    if (!file.ok()) return file.status();
    // A holder that never lets go costs a caller kSessionWait and not its life.
    const auto locked = pl::fs::LockFileBefore(file->fd(), LockMode::kExclusive, deadline, file->path());
    if (!locked.ok()) return locked.status();
    if (!*locked) return Status::IoError(path + " stays locked");
    if (IsOpenFileAt(file->fd(), path)) return std::move(*file);
  }
}

}  // namespace

std::string FormatLockRecord(std::uintptr_t lock_number, std::string_view user, std::string_view computer,
                             std::string_view path) {
  char number[16];
  std::snprintf(number, sizeof number, "%8X", static_cast<unsigned int>(lock_number & 0xFFFFFFFFu));
  return std::string(number) + "|" + OrError(user) + "|" + OrError(computer) + "|" + std::string(path);
}

Status TakeLockFile(const std::string& path, std::uintptr_t lock_number) {
  // An existing lock refuses at once, before a record is written for nothing;
  // the publish below is what decides.
  if (pl::fs::Exists(path)) return Status::IoError("the lock file " + path + " exists");
  const std::string record = FormatLockRecord(lock_number, CurrentUserName(), ComputerName(), path);
  if (Status storable = CheckStorable(record, path); !storable.ok()) return storable;
  auto file = pl::fs::PendingFile::Create(path, 0644);
  if (!file.ok()) return Status::IoError("cannot create the lock file " + path + ": " + file.status().message());
  // Locked before it bears the name, so that no one ever finds it unheld
  // and takes it for stale.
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

void ForgetLockFile(const std::string& path) {
  if (const auto mine = FindMine(path); mine != HeldLocks().end()) HeldLocks().erase(mine);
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

Result<SessionFileChange> SessionFileChange::Begin(bool create_root) {
  auto root = SessionRoot(create_root);
  if (!root.ok()) return root.status();
  auto guard = TakeSessionGuard(*root);
  if (!guard.ok()) return guard.status();
  SessionFileChange change(std::move(*guard), *root);
  if (Status read = change.Read(); !read.ok()) return read;
  return change;
}

Status SessionFileChange::Read() {
  const std::string session = pl::fs::Join(root_, kSessionFileName);
  const auto file = pl::fs::RegularFile::Open(session, O_RDONLY);
  if (!file.ok()) {
    if (file.status().code() == StatusCode::kNotFound) return Status::Ok();
    return Status::IoError("cannot read the session file " + session + ": " + file.status().message());
  }
  existed_ = true;
  RecordBearers bearers;
  std::set<std::string> listed;
  std::string line;
  std::size_t line_number = 0;
  // A line that is no record means the file is not what this module wrote:
  // refused, for a rewrite would drop what it no longer shows.
  const auto not_whole = [&](const std::string& why) {
    return Status::InvalidArgument("the session file " + session + " is not whole: line " +
                                   std::to_string(line_number) + " " + why);
  };
  const auto end_line = [&]() -> Status {
    if (Status record = CheckSessionRecord(line); !record.ok()) return not_whole(record.message());
    if (listed.count(line) != 0 || !bearers.Bears(line)) {
      changed_ = true;
    } else {
      listed.insert(line);
      records_.push_back(std::move(line));
    }
    line.clear();
    return Status::Ok();
  };
  // Read piece by piece, so that what is kept, and not the file, sets the
  // memory taken.
  std::string piece(kSessionReadPiece, '\0');
  for (;;) {
    const ssize_t got = ::read(file->fd(), piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    // Records not read are not to be dropped by a rewrite.
    if (got < 0) return Status::IoError("cannot read the session file " + session);
    if (got == 0) break;
    const std::string_view read(piece.data(), static_cast<std::size_t>(got));
    for (std::size_t start = 0; start < read.size();) {
      const std::size_t end = read.find('\n', start);
      const std::size_t stop = end == std::string_view::npos ? read.size() : end;
      if (line.empty()) ++line_number;
      line.append(read.substr(start, stop - start));
      if (line.size() > kMaxLockRecordLength) {
        return not_whole("is longer than " + std::to_string(kMaxLockRecordLength) + " characters");
      }
      if (end == std::string_view::npos) break;
      if (Status ended = end_line(); !ended.ok()) return ended;
      start = end + 1;
    }
  }
  if (!line.empty()) return not_whole("has no line end: the file ends inside a record");
  return Status::Ok();
}

void SessionFileChange::Add(const std::string& record) {
  if (std::find(records_.begin(), records_.end(), record) != records_.end()) return;
  records_.push_back(record);
  changed_ = true;
}

Status SessionFileChange::Commit() && {
  const std::string session = pl::fs::Join(root_, kSessionFileName);
  if (!records_.empty()) {
    if (!changed_) return Status::Ok();
    std::string text;
    for (const std::string& record : records_) text.append(record).push_back('\n');
    return pl::fs::AtomicWriteFile(session, text);
  }
  if (existed_) {
    if (Status removed = pl::fs::RemoveFile(session); !removed.ok()) return removed;
  }
  // The last thing done under the guard, once the session file is gone.
  pl::IgnoreFailure(pl::fs::RemoveFile(pl::fs::Join(root_, kSessionGuardFileName)),
                    "a guard file left behind is taken again");
  return Status::Ok();
}

Result<std::vector<std::string>> ReadSessionRecords() {
  auto change = SessionFileChange::Begin(false);
  if (!change.ok()) return change.status();
  std::vector<std::string> records = change->records();
  if (Status committed = std::move(*change).Commit(); !committed.ok()) return committed;
  return records;
}

bool LockRecordNamesHolder(std::string_view record, std::uintptr_t lock_number) {
  const std::string number = FormatLockRecord(lock_number, "", "", "").substr(0, kLockNumberWidth);
  if (record.substr(0, kLockNumberWidth) != number || record.size() <= kLockNumberWidth ||
      record[kLockNumberWidth] != '|') {
    return false;
  }
  const auto [user, computer] = UserAndComputer(record);
  const std::string this_user = CurrentUserName();
  const std::string this_computer = ComputerName();
  return !this_user.empty() && !this_computer.empty() && pl::fs::EqualsIgnoreCase(user, this_user) &&
         pl::fs::EqualsIgnoreCase(computer, this_computer);
}

bool SessionListsRecord(const std::string& record) {
  const auto listed = ReadSessionRecords();
  return listed.ok() && std::find(listed->begin(), listed->end(), record) != listed->end();
}

Status AddSessionRecord(const std::string& lock_path) {
  auto record = ReadLockRecord(lock_path);
  if (!record.ok()) return record.status();
  auto change = SessionFileChange::Begin(true);
  if (!change.ok()) return change.status();
  change->Add(*record);
  return std::move(*change).Commit();
}

Status RemoveSessionRecord(const std::string& lock_path) {
  auto record = ReadLockRecord(lock_path);
  if (!record.ok()) return record.status();
  auto change = SessionFileChange::Begin(false);
  if (!change.ok()) return change.status();
  const bool existed = change->existed();
  change->Filter([&](const std::string& listed) { return listed != *record; });
  Status committed = std::move(*change).Commit();
  if (!existed) return Status::NotFound("no session file");
  return committed;
}

Status RemoveDeadSessionRecords() {
  auto change = SessionFileChange::Begin(false);
  if (!change.ok()) return change.status();
  change->Filter([](const std::string& record) { return IsLockFileLive(std::string(LockRecordPath(record))); });
  return std::move(*change).Commit();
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
