#include "platform/archive/zip_engine_pending.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/fs/rename.h"
#include "platform/fs/sync.h"
#include "platform/fs/temp.h"

namespace pl::archive {
namespace {

namespace stdfs = std::filesystem;
using pl::fs::UniqueFd;

constexpr std::string_view kUnpackPrefix = ".unpacking.";

// The token of an unpack's owner file (".unpacking.<token>") or of one of
// its files (".unpacking.<token>.<n>"); empty for any other name.
std::string TokenOf(std::string_view name, bool owner) {
  if (name.substr(0, kUnpackPrefix.size()) != kUnpackPrefix) return {};
  name.remove_prefix(kUnpackPrefix.size());
  const std::size_t dot = name.find('.');
  if (owner != (dot == std::string_view::npos)) return {};
  return std::string(name.substr(0, dot));
}

bool IsNamedBy(int fd, const stdfs::path& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

Result<PendingFiles> PendingFiles::Start(const stdfs::path& root) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto owner = pl::fs::MakeTempFile(kUnpackPrefix, root.string());
    if (!owner.ok()) return Status::IoError("cannot write into " + root.string());
    UniqueFd fd(::open(owner->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid()) continue;
    // Between the creation and the lock, another unpack may take the new
    // file for an abandoned one and remove it: then another is made.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    if (!IsNamedBy(fd.get(), *owner)) continue;
    return PendingFiles(root, *owner, std::move(fd));
  }
  return Status::IoError("cannot write into " + root.string());
}

PendingFiles::PendingFiles(PendingFiles&& other) noexcept
    : root_(std::move(other.root_)),
      owner_(std::exchange(other.owner_, {})),
      owner_fd_(std::move(other.owner_fd_)),
      files_(std::exchange(other.files_, {})) {}

PendingFiles::~PendingFiles() {
  std::error_code ignored;
  for (const auto& [temporary, target] : files_) stdfs::remove(temporary, ignored);
  // Removed while still locked, so no other unpack is left to judge it.
  if (!owner_.empty()) stdfs::remove(owner_, ignored);
}

UniqueFd PendingFiles::Open(const stdfs::path& dir, const stdfs::path& target) {
  const std::string token = TokenOf(owner_.filename().string(), true);
  for (int attempt = 0; attempt < 100; ++attempt) {
    stdfs::path temporary = dir / (std::string(kUnpackPrefix) + token + "." + std::to_string(files_.size() + attempt));
    UniqueFd fd(::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!fd.valid() && errno == EEXIST) continue;
    if (!fd.valid()) return fd;
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
      ::fchmod(fd.get(), existing.st_mode & 07777);
    }
    files_.emplace_back(std::move(temporary), target);
    return fd;
  }
  return UniqueFd();
}

Status PendingFiles::Commit() {
  if (!pl::fs::SyncFileSystem(root_)) return Status::IoError("cannot flush the files unpacked into " + root_.string());
  while (!files_.empty()) {
    const auto& [temporary, target] = files_.back();
    // Through the file operations, which first make whole an object file
    // held open under the target's name, so that no log of it is left
    // beside the new file.
    if (!pl::fs::RenamePath(temporary, target).ok()) return Status::IoError("cannot write " + target.string());
    files_.pop_back();
  }
  return Status::Ok();
}

void RemoveAbandonedUnpackFiles(const stdfs::path& root) {
  std::map<std::string, stdfs::path> owners;
  std::vector<std::pair<std::string, stdfs::path>> files;
  std::error_code error;
  for (auto it = stdfs::recursive_directory_iterator(root, error); !error && it != stdfs::end(it);
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (std::string token = TokenOf(name, true); !token.empty()) {
      owners.emplace(std::move(token), it->path());
    } else if (std::string file_token = TokenOf(name, false); !file_token.empty()) {
      files.emplace_back(std::move(file_token), it->path());
    }
  }
  if (error) return;
  // The owners nobody holds; kept locked here until their files are gone.
  std::map<std::string, UniqueFd> dead;
  std::set<std::string> live;
  for (const auto& [token, path] : owners) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.valid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && IsNamedBy(fd.get(), path)) {
      dead.emplace(token, std::move(fd));
    } else {
      live.insert(token);
    }
  }
  // A file whose owner file is missing was left by an unpack killed while it
  // removed its own files.
  for (const auto& [token, path] : files) {
    if (live.count(token) == 0) stdfs::remove(path, error);
  }
  for (const auto& [token, fd] : dead) stdfs::remove(owners.at(token), error);
}

}  // namespace pl::archive
