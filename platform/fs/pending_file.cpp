#include "platform/fs/pending_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/fs/os_error.h"
#include "platform/fs/resolve.h"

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

mode_t LessUmask(mode_t mode) {
  // Reading the umask means setting it; the module runs on one thread.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

}  // namespace

Result<PendingFile> PendingFile::Create(std::string_view path, mode_t mode, Method method) {
  auto resolved = ResolveForWrite(path);
  if (!resolved.ok()) return resolved.status();
  if (!resolved->has_filename()) {
    return Status::InvalidArgument("cannot create '" + std::string(path) + "': no file name");
  }
  const stdfs::path dir = resolved->has_parent_path() ? resolved->parent_path() : stdfs::path(".");
  if (method == Method::kUnnamed) {
    if (UniqueFd fd = OpenUnnamed(dir, mode); fd.valid()) return PendingFile(std::move(*resolved), {}, std::move(fd));
  }
  std::string pattern = (dir / ("." + resolved->filename().string() + ".XXXXXX")).string();
  UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd.valid()) return ErrnoError("create a file to become", *resolved);
  PendingFile file(std::move(*resolved), std::move(pattern), std::move(fd));
  if (::fchmod(file.fd(), LessUmask(mode)) != 0) return ErrnoError("set the mode of", file.temporary_);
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
  const int linked = temporary_.empty() ? ::linkat(AT_FDCWD, ProcLinkOf(fd_.get()).c_str(), AT_FDCWD,
                                                   path_.c_str(), AT_SYMLINK_FOLLOW)
                                        : ::link(temporary_.c_str(), path_.c_str());
  if (linked != 0) return ErrnoError("create", path_);
  RemoveTemporary();
  return Status::Ok();
}

UniqueFd PendingFile::TakeDescriptor() && { return std::move(fd_); }

}  // namespace pl::fs
