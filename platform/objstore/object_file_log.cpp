// The write-ahead log of an object file: starting it at the first write,
// folding it back into the file, the reading lock on its index, and the
// files it leaves beside a name when the file is moved or replaced.
#include <fcntl.h>

#include <string>
#include <system_error>

#include "platform/fs/file_lock.h"
#include "platform/fs/file_stamp.h"
#include "platform/objstore/object_file.h"

namespace pl::objstore {

namespace stdfs = std::filesystem;

namespace {

constexpr const char* kLogSuffixes[] = {"-wal", "-shm"};

// The byte of the log's index that a writer holds exclusively from the
// start of its transaction to its end (SQLite's write lock, the first of
// its locks on the index file).
constexpr off_t kWriterByte = 120;

std::string Beside(const stdfs::path& path, const char* suffix) { return path.string() + suffix; }

}  // namespace

Status ObjectFile::StartLog() {
  if (!logged_) {
    auto mode = connection_.Prepare("PRAGMA journal_mode = WAL");
    if (!mode.ok()) return Failure(LoadError::kStorage, mode.status().message());
    logged_ = mode->Step() == SQLITE_ROW && mode->ColumnText(0) == "wal";
    if (!logged_) return StorageFailure("start the log of");
  }  // the statement is finished here, before the write below
  // Rewrites a header field with the value it has: the smallest write that
  // puts the log's own header on disk.
  if (Status written = connection_.Execute("PRAGMA application_id = 1347178310"); !written.ok()) {
    return Failure(LoadError::kStorage, written.message());
  }
  log_started_ = true;
  RememberLogFiles();
  return Status::Ok();
}

Status ObjectFile::LeaveLog() {
  auto mode = connection_.Prepare("PRAGMA journal_mode = DELETE");
  if (!mode.ok()) return Failure(LoadError::kStorage, mode.status().message());
  const bool left = mode->Step() == SQLITE_ROW && mode->ColumnText(0) != "wal";
  mode = Statement();
  if (!left) {
    // Another process has the file open: what it does not read any more
    // goes into the file all the same.
    IgnoreFailure(connection_.Execute("PRAGMA wal_checkpoint(PASSIVE)"), "the log keeps those commits");
    return Failure(LoadError::kStorage, "the log of '" + path_.string() + "' is in use by another process");
  }
  logged_ = false;
  log_started_ = false;
  log_inodes_ = {};
  log_index_.Close();  // SQLite has closed and removed the index
  return Status::Ok();
}

Status ObjectFile::MakeWhole() {
  if (Status committed = Commit(); !committed.ok()) return committed;
  if (!logged_ || read_only_) return Status::Ok();
  const bool was_reading = reading_;
  if (Status ended = EndRead(); !ended.ok()) return ended;
  Status left = LeaveLog();
  if (was_reading) IgnoreFailure(BeginRead(), "each read then takes the lock by itself");
  return left;
}

void ObjectFile::TakeReadingLock() {
  if (!logged_) return;
  const std::string index = Beside(path_, "-shm");
  if (!log_index_.valid()) log_index_ = fs::UniqueFd(::open(index.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
  if (!log_index_.valid()) return;
  IgnoreFailure(fs::TryLockRange(log_index_.get(), kWriterByte, 1, fs::LockMode::kShared, index).status(),
                "the reading then holds its first state without stopping other writers");
}

void ObjectFile::ReleaseReadingLock() {
  if (!log_index_.valid()) return;
  IgnoreFailure(fs::UnlockRange(log_index_.get(), kWriterByte, 1, Beside(path_, "-shm")),
                "the lock goes with the descriptor at close");
}

bool ObjectFile::StillAtPath() const {
  const std::optional<fs::FileStamp> stamp = fs::StampOf(path_.string());
  return stamp && stamp->device == device_ && stamp->inode == inode_;
}

void ObjectFile::RememberLogFiles() {
  for (std::size_t i = 0; i < log_inodes_.size(); ++i) {
    const std::optional<fs::FileStamp> stamp = fs::StampOf(Beside(path_, kLogSuffixes[i]));
    log_inodes_[i] = stamp && stamp->device == device_ ? stamp->inode : 0;
  }
}

void ObjectFile::RemoveLogFilesLeftBehind() const {
  for (std::size_t i = 0; i < log_inodes_.size(); ++i) {
    const std::string beside = Beside(path_, kLogSuffixes[i]);
    const std::optional<fs::FileStamp> stamp = fs::StampOf(beside);
    if (log_inodes_[i] == 0 || !stamp || stamp->device != device_ || stamp->inode != log_inodes_[i]) continue;
    std::error_code ignored;
    stdfs::remove(beside, ignored);
  }
}

}  // namespace pl::objstore
