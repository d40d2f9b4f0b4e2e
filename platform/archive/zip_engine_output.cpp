#include "platform/archive/zip_engine_output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/fs/fd_io.h"
#include "platform/fs/sync.h"

namespace pl::archive {
namespace {

namespace stdfs = std::filesystem;

constexpr std::string_view kOutputPrefix = ".packing.";

using pl::fs::UniqueFd;
using pl::fs::WriteAll;

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

Result<ArchiveOutput> ArchiveOutput::Create(const stdfs::path& dir) {
  static std::atomic<unsigned> next_number{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    stdfs::path path =
        dir / (std::string(kOutputPrefix) + std::to_string(::getpid()) + "." + std::to_string(next_number++));
    UniqueFd fd(::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!fd.valid() && errno == EEXIST) continue;
    if (!fd.valid()) return Status::IoError("cannot create a file in " + dir.string());
    // Between the open and the lock, another pack may take the new file for
    // an abandoned one and remove it: then another name is tried. Where the
    // file system has no flock at all, the file goes on unlocked, and no
    // other pack removes it either.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || opened.st_nlink == 0) continue;
    return ArchiveOutput(std::move(path), std::move(fd));
  }
  return Status::IoError("cannot create a file in " + dir.string());
}

ArchiveOutput::ArchiveOutput(ArchiveOutput&& other) noexcept
    : path_(std::exchange(other.path_, {})), fd_(std::move(other.fd_)), zip_error_(other.zip_error_) {
  zip_error_init(&other.zip_error_);
}

ArchiveOutput& ArchiveOutput::operator=(ArchiveOutput&& other) noexcept {
  if (this != &other) {
    Discard();
    path_ = std::exchange(other.path_, {});
    fd_ = std::move(other.fd_);
    zip_error_fini(&zip_error_);
    zip_error_ = other.zip_error_;
    zip_error_init(&other.zip_error_);
  }
  return *this;
}

ArchiveOutput::~ArchiveOutput() {
  Discard();
  zip_error_fini(&zip_error_);
}

void ArchiveOutput::Discard() {
  // Removed while still locked, so no other pack is left to judge it.
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
  fd_ = UniqueFd();
}

zip_source_t* ArchiveOutput::NewZipSource(zip_error_t* error) {
  return zip_source_function_create(&ArchiveOutput::ZipSourceCallback, this, error);
}

zip_int64_t ArchiveOutput::ZipSourceCallback(void* state, void* data, zip_uint64_t length,
                                             zip_source_cmd_t command) {
  auto* output = static_cast<ArchiveOutput*>(state);
  zip_error_t* error = &output->zip_error_;
  const auto failed = [error](int code) {
    zip_error_set(error, code, errno);
    return zip_int64_t{-1};
  };
  switch (command) {
    // As read, the file is an empty one: the archive is always written anew.
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_COMMIT_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, error);
      if (stat == nullptr) return -1;
      zip_stat_init(stat);
      stat->size = 0;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_BEGIN_WRITE:
      if (::ftruncate(output->fd_.get(), 0) != 0 || ::lseek(output->fd_.get(), 0, SEEK_SET) != 0) {
        return failed(ZIP_ER_WRITE);
      }
      return 0;
    case ZIP_SOURCE_WRITE:
      if (!WriteAll(output->fd_.get(), std::string_view(static_cast<const char*>(data), length))) {
        return failed(ZIP_ER_WRITE);
      }
      return static_cast<zip_int64_t>(length);
    case ZIP_SOURCE_SEEK_WRITE: {
      const auto* seek = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, error);
      if (seek == nullptr) return -1;
      if (::lseek(output->fd_.get(), seek->offset, seek->whence) < 0) return failed(ZIP_ER_SEEK);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
      const off_t position = ::lseek(output->fd_.get(), 0, SEEK_CUR);
      return position < 0 ? failed(ZIP_ER_TELL) : static_cast<zip_int64_t>(position);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(error, data, length);
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
      zip_error_set(error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

Status ArchiveOutput::Append(std::string_view bytes) {
  if (::lseek(fd_.get(), 0, SEEK_END) < 0 || !WriteAll(fd_.get(), bytes)) {
    return Status::IoError("cannot write " + path_.string());
  }
  return Status::Ok();
}

Status ArchiveOutput::Commit(const stdfs::path& target) {
  if (path_.empty()) return Status::InvalidArgument("nothing to write into " + target.string());
  if (!pl::fs::SyncFile(fd_.get()) || ::rename(path_.c_str(), target.c_str()) != 0) {
    return Status::IoError("cannot replace " + target.string());
  }
  path_.clear();
  // The lock is given up only now that the file has its final name, so no
  // other pack can take it for an abandoned output on the way.
  fd_ = UniqueFd();
  // Best effort: the replacement itself has already happened.
  static_cast<void>(pl::fs::SyncDirectory(target.has_parent_path() ? target.parent_path() : stdfs::path(".")));
  return Status::Ok();
}

void RemoveAbandonedArchiveOutputs(const stdfs::path& dir) {
  std::error_code error;
  for (auto entry = stdfs::directory_iterator(dir, error); !error && entry != stdfs::end(entry);
       entry.increment(error)) {
    const stdfs::path& path = entry->path();
    if (path.filename().string().rfind(kOutputPrefix, 0) != 0) continue;
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // Holding the lock, the file is nobody's; it is removed only while the
    // name still stands for the file that was locked.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
        SameFile(opened, named)) {
      ::unlink(path.c_str());
    }
  }
}

}  // namespace pl::archive
