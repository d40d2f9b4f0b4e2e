// Scenario lock files ("PROJECT.LCK") and the installation's session file
// ("SESSION.LCK"). A lock file is created exclusively and kept open under an
// exclusive flock by the process that took it, so a lock is live exactly
// while its holder's descriptor is open; a crash leaves a stale file that no
// one holds. The file is written, flushed and locked before it takes its name,
// so the name never shows a lock without its whole record, nor one unheld
// before its holder ends. A process deletes only a lock it holds, or a stale lock whose
// record names this user on this computer. Lock files and the session file
// are opened only when they are regular files, without waiting: anything
// else bearing their names (a FIFO, a device, a link) is refused at once.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/regular_file.h"
#include "platform/status.h"

namespace pl::session {

inline constexpr const char* kLockFileName = "PROJECT.LCK";
inline constexpr const char* kSessionFileName = "SESSION.LCK";
// Beside the session file while it exists: the file whose flock serialises
// its changes. Whatever clears the cache root keeps it.
inline constexpr const char* kSessionGuardFileName = "SESSION.LCK.lock";

// The longest lock record stored: the number, the names of user and
// computer and any path the file system takes. A record is stored whole or
// refused, never cut: one longer than this, or holding a line end (from a
// path with one), could not be read back whole from its line of the session
// file, so no lock file is made with it.
inline constexpr std::size_t kMaxLockRecordLength = 8192;

// The characters of a record's lock number ("%8X").
inline constexpr std::size_t kLockNumberWidth = 8;

// The lock record: the number as "%8X" (low 32 bits), user, computer and
// path joined by '|', without a line end. Empty names become "[ERROR]".
std::string FormatLockRecord(std::uintptr_t lock_number, std::string_view user, std::string_view computer,
                             std::string_view path);

// The path field of a lock or session record: everything after the third
// '|', so that a '|' in the path (in its location; project and scenario
// names hold none) cannot shift it. Empty when the record has fewer fields.
inline std::string_view LockRecordPath(std::string_view record) {
  std::size_t start = 0;
  for (int field = 0; field < 3; ++field) {
    const std::size_t bar = record.find('|', start);
    if (bar == std::string_view::npos) return {};
    start = bar + 1;
  }
  return record.substr(start);
}

// Creates the lock file at `path` (which must not exist) with this process's
// record and holds it. A failure, or a kill at any point, leaves no file
// under the name. A record that cannot be stored whole (see
// kMaxLockRecordLength) is refused with InvalidArgument saying why.
Status TakeLockFile(const std::string& path, std::uintptr_t lock_number);

// Deletes the lock file at `path`: one this process holds, or a stale one of
// this user on this computer. A live lock of another process and a lock of
// someone else are refused (InvalidArgument) and kept. A lock this process
// took at `path` is let go even when its file has gone; a file made there
// since is judged as anyone's.
Status ReleaseLockFile(const std::string& path);

// Lets go of the lock file at `path` that this process holds without
// deleting it, as a kill would: the file stays under its name, stale.
void ForgetLockFile(const std::string& path);

// Whether some process (this one included) holds the lock file open.
bool IsLockFileLive(const std::string& path);

// Whether this process holds the lock file at `path`: it took the lock and
// the file bearing the name is still the one it took.
bool HoldsLockFile(const std::string& path);

// Who a lock file names, and when it was last written.
struct LockHolder {
  std::string user;
  std::string computer;
  std::optional<std::time_t> written;
};
Result<LockHolder> ReadLockHolder(const std::string& path);

// " at 09:05 on Sunday, Jan 02, 2022" for a local time; the lock message's
// time text.
std::string LockTimeText(std::time_t written);

// Whether `path` is `<root>/<project>/<scenario>/PROJECT.LCK` for valid names
// under `root`, compared without regard to case, with nothing after the lock
// file's name; how a path read from a lock or session record is accepted
// before anything is done with it.
bool IsScenarioLockPath(std::string_view path, std::string_view root);

// ---- The session file ----
//
// One line per lock record. A record is dead once its lock file is gone or
// bears another record (the lock was released, and perhaps taken again):
// every change of the session file drops the dead records it meets, and
// repeats of a record, so that the file, and what each change of it costs,
// stays in proportion to the lock files that exist. A record whose lock
// file is left over by a session that ended without closing stays until
// the crash check deals with it. Every change is made under the session
// file's guard, so that processes changing the file at once lose no record,
// and a caller may hold the guard while it acts on what the records say.

// The session file's records, read under its guard, which is held for as
// long as the object lives.
class SessionFileChange {
 public:
  // Takes the guard of the session file in the cache root (with
  // `create_root`, making the root when missing) and reads the records the
  // file lists, without the dead ones. No session file reads as no records.
  static Result<SessionFileChange> Begin(bool create_root);

  SessionFileChange(SessionFileChange&&) noexcept = default;
  SessionFileChange& operator=(SessionFileChange&&) = delete;

  // Whether there was a session file.
  bool existed() const { return existed_; }
  const std::vector<std::string>& records() const { return records_; }
  // Appends `record` unless the file lists it already.
  void Add(const std::string& record);
  // Keeps, in order, the records `keep` accepts.
  template <typename Keep>
  void Filter(const Keep& keep) {
    const std::size_t before = records_.size();
    std::erase_if(records_, [&](const std::string& record) { return !keep(record); });
    changed_ = changed_ || records_.size() != before;
  }
  // Writes the records back when they changed, replacing the file whole, or
  // deletes it when none is left; then lets the guard go.
  Status Commit() &&;

 private:
  SessionFileChange(pl::fs::RegularFile guard, std::string root) : guard_(std::move(guard)), root_(std::move(root)) {}
  Status Read();

  pl::fs::RegularFile guard_;
  std::string root_;
  std::vector<std::string> records_;
  bool existed_ = false;
  bool changed_ = false;
};

// The records of the session file, without the dead ones (which leave the
// file on the way); none when there is no session file.
Result<std::vector<std::string>> ReadSessionRecords();

// The record the lock file at `lock_path` holds now, less a line end at its
// end: NotFound without a lock file, InvalidArgument for an empty one or
// one no session record could hold.
Result<std::string> ReadLockRecord(const std::string& lock_path);

// Whether `record` names this holder alone: `lock_number` (as "%8X"), and
// this user on this computer. The number is the caller's own, so records
// of one user on one computer that differ in it were taken by different
// callers (installations sharing an archive, when each locks with a number
// of its own).
bool LockRecordNamesHolder(std::string_view record, std::uintptr_t lock_number);

// Whether the session file lists `record`.
bool SessionListsRecord(const std::string& record);

// Appends the lock file's record to the session file in the cache root
// (created, with the root, when missing), unless the file lists it already:
// a lock of the same scenario, number, user and computer is one record
// however often it was taken.
Status AddSessionRecord(const std::string& lock_path);

// Removes every record of the session file equal to the lock file's; deletes
// the session file when none is left. NotFound when there is no session file.
Status RemoveSessionRecord(const std::string& lock_path);

// Removes the records of the session file whose process is gone (their lock
// file missing, or held by no one), keeping the others in order; deletes
// the session file when none is left. Ok when there is no session file.
Status RemoveDeadSessionRecords();

// ---- Holding a left-over lock for one operation ----

// A stale lock file of this user on this computer, held as it is (neither
// rewritten nor deleted) for as long as the object lives: meanwhile the lock
// is live, so no other process takes it or deletes it; afterwards it is
// stale again, as before.
class StaleLockHold {
 public:
  // Refused like ReleaseLockFile refuses: a live lock (this process's own
  // included) or one naming someone else; NotFound when there is no file.
  static Result<StaleLockHold> Hold(const std::string& path);

  StaleLockHold(StaleLockHold&&) noexcept = default;
  StaleLockHold& operator=(StaleLockHold&&) = delete;

 private:
  explicit StaleLockHold(pl::fs::RegularFile file) : file_(std::move(file)) {}
  pl::fs::RegularFile file_;
};

}  // namespace pl::session
