#include "platform/fs/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/fs/fd_io.h"
#include "platform/fs/os_error.h"
#include "platform/fs/resolve.h"
#include "platform/fs/sync.h"
#include "platform/fs/temporary_beside.h"
#include "platform/fs/write_failures.h"

namespace pl::fs {

namespace stdfs = std::filesystem;
using detail::ErrnoError;

namespace {

// The mode the new file should carry.
mode_t ModeFor(const stdfs::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
  return 0666 & ~detail::CurrentUmask();
}

}  // namespace

Result<AtomicFileWriter> AtomicFileWriter::Open(std::string_view target) {
  auto resolved = ResolveForWrite(target);
  if (!resolved.ok()) return resolved.status();
  if (!resolved->has_filename()) {
    return Status::InvalidArgument("cannot write '" + std::string(target) + "': no file name");
  }
  // Only a regular file is replaced: a pipe, a device, a directory or a
  // link at the name is someone else's and stays as it is.
  struct stat existing {};
  if (::lstat(resolved->c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    return Status::InvalidArgument("'" + resolved->string() + "' is not a regular file");
  }
  auto temporary = detail::CreateTemporaryBeside(*resolved);
  if (!temporary.ok()) return temporary.status();
  return AtomicFileWriter(std::move(*resolved), std::move(temporary->path), std::move(temporary->fd));
}

AtomicFileWriter::AtomicFileWriter(stdfs::path target, stdfs::path temporary, UniqueFd fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(std::move(fd)) {}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      fd_(std::move(other.fd_)),
      failure_(std::move(other.failure_)),
      committed_stamp_(other.committed_stamp_) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, {});
    fd_ = std::move(other.fd_);
    failure_ = std::move(other.failure_);
    committed_stamp_ = other.committed_stamp_;
  }
  return *this;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard() {
  fd_ = UniqueFd();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

Status AtomicFileWriter::Write(std::string_view bytes) {
  if (!failure_.ok()) return failure_;
  if (temporary_.empty()) return Status::InvalidArgument("'" + target_.string() + "' is already committed");
  if (!WriteAll(fd_.get(), bytes)) {
    failure_ = detail::CountedWriteFailure(ErrnoError("write", target_));
    Discard();
    return failure_;
  }
  return Status::Ok();
}

Status AtomicFileWriter::Commit() {
  if (!failure_.ok()) return failure_;
  if (temporary_.empty()) return Status::InvalidArgument("'" + target_.string() + "' is already committed");
  const bool written = ::fchmod(fd_.get(), ModeFor(target_)) == 0 && SyncFile(fd_.get());
  if (!written) {
    failure_ = ErrnoError("write", target_);
  } else if (Status before = detail::BeforeRename(target_); !before.ok()) {
    failure_ = before;
  } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    failure_ = ErrnoError("write", target_);
  }
  if (!failure_.ok()) {
    failure_ = detail::CountedWriteFailure(failure_);
    Discard();
    return failure_;
  }
  temporary_.clear();
  // The stamp is taken after the rename, which sets the file's change time,
  // and from the descriptor, which still holds the file now under the name.
  // The content is already flushed, so closing can lose nothing.
  committed_stamp_ = StampOfOpenFile(fd_.get());
  static_cast<void>(fd_.Close());
  // Best effort: the replacement itself has already happened.
  static_cast<void>(SyncDirectory(detail::DirectoryOf(target_)));
  return Status::Ok();
}

Status AtomicWriteFile(std::string_view target, std::string_view bytes) {
  auto writer = AtomicFileWriter::Open(target);
  if (!writer.ok()) return writer.status();
  if (Status written = writer->Write(bytes); !written.ok()) return written;
  return writer->Commit();
}

}  // namespace pl::fs
