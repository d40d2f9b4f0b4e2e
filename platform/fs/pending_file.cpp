#include "platform/fs/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/fs/os_error.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temporary_beside.h"

namespace pl::fs {

namespace stdfs = std::filesystem;
using detail::ErrnoError;

namespace {

// An unnamed file is named through its /proc link; without /proc mounted it
// could not be named at all.
std::string ProcLinkOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file in `dir`; none where the file system makes none (or
// cannot make one here) or /proc is missing.
UniqueFd OpenUnnamed(const stdfs::path& dir, mode_t mode) {
  UniqueFd fd(::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
  struct stat link {};
  if (fd.valid() && ::fstatat(AT_FDCWD, ProcLinkOf(fd.get()).c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
    return UniqueFd();
  }
  return fd;
}

}  // namespace

Result<PendingFile> PendingFile::Create(std::string_view path, mode_t mode, Method method) {
  auto resolved = ResolveForWrite(path);
  if (!resolved.ok()) return resolved.status();
  if (!resolved->has_filename()) {
    return Status::InvalidArgument("cannot create '" + std::string(path) + "': no file name");
  }
  if (method == Method::kUnnamed) {
    if (UniqueFd fd = OpenUnnamed(detail::DirectoryOf(*resolved), mode); fd.valid()) {
      return PendingFile(std::move(*resolved), {}, std::move(fd));
    }
  }
  auto temporary = detail::CreateTemporaryBeside(*resolved);
  if (!temporary.ok()) return temporary.status();
  PendingFile file(std::move(*resolved), std::move(temporary->path), std::move(temporary->fd));
  if (::fchmod(file.fd(), mode & ~detail::CurrentUmask()) != 0) return ErrnoError("set the mode of", file.temporary_);
  return file;
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, {})),
      fd_(std::move(other.fd_)) {}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
  if (this != &other) {
    RemoveTemporary();
    path_ = std::move(other.path_);
    temporary_ = std::exchange(other.temporary_, {});
    fd_ = std::move(other.fd_);
  }
  return *this;
}

PendingFile::~PendingFile() { RemoveTemporary(); }

void PendingFile::RemoveTemporary() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

Status PendingFile::Publish() {
  // link() and linkat() never replace an entry: an existing name fails them.
  if (Status before = detail::BeforeRename(path_); !before.ok()) return before;
  const int linked = temporary_.empty() ? ::linkat(AT_FDCWD, ProcLinkOf(fd_.get()).c_str(), AT_FDCWD,
                                                   path_.c_str(), AT_SYMLINK_FOLLOW)
                                        : ::link(temporary_.c_str(), path_.c_str());
  if (linked != 0) return ErrnoError("create", path_);
  RemoveTemporary();
  return Status::Ok();
}

UniqueFd PendingFile::TakeDescriptor() && { return std::move(fd_); }

}  // namespace pl::fs
