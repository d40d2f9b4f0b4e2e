#include "platform/fs/tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/fs/fd_io.h"
#include "platform/fs/held_files.h"
#include "platform/fs/os_error.h"
#include "platform/fs/resolve.h"
#include "platform/fs/unique_fd.h"

namespace pl::fs {

namespace stdfs = std::filesystem;
using detail::ErrnoError;
using detail::OsError;

namespace {

bool IsInside(const stdfs::path& path, const stdfs::path& dir) {
  return std::mismatch(dir.begin(), dir.end(), path.begin(), path.end()).first == dir.end();
}

bool IsStrictlyInside(const stdfs::path& path, const stdfs::path& dir) {
  return IsInside(path, dir) && path != dir;
}

Result<stdfs::path> CanonicalRoot(std::string_view root) {
  auto resolved = ResolveExisting(root);
  if (!resolved.ok()) return resolved.status();
  std::error_code error;
  auto canonical = stdfs::canonical(*resolved, error);
  if (error) return OsError("resolve", *resolved, error);
  if (!stdfs::is_directory(canonical, error)) {
    return Status::InvalidArgument("'" + std::string(root) + "' is not a directory");
  }
  return canonical;
}

// The canonical form of `path`, its last component left as it is unless it
// is "." or "..": a link there is the entry itself, not where it points.
Result<stdfs::path> CanonicalEntry(const stdfs::path& path) {
  std::error_code error;
  const stdfs::path name = path.filename();
  stdfs::path canonical;
  if (name.empty() || name == "." || name == "..") {
    canonical = stdfs::weakly_canonical(path, error);
  } else {
    const stdfs::path parent = path.has_parent_path() ? path.parent_path() : stdfs::path(".");
    canonical = stdfs::weakly_canonical(parent, error) / name;
  }
  if (error) return OsError("resolve", path, error);
  return canonical;
}

// The directories of the system: no caller means to copy or pack one whole.
constexpr std::string_view kSystemDirectories[] = {
    "/bin", "/boot", "/dev",  "/etc", "/home", "/lib",  "/lib32", "/lib64", "/libx32", "/media", "/mnt",
    "/opt", "/proc", "/root", "/run", "/sbin", "/srv",  "/sys",   "/tmp",   "/usr",    "/var",
};
// The kernel's own trees: their files are endless or change while read.
constexpr std::string_view kKernelTrees[] = {"/proc", "/sys"};

Status RefuseSource(const stdfs::path& source, std::string_view why) {
  return Status::InvalidArgument("cannot copy '" + source.string() + "': " + std::string(why));
}

// Whether the canonical `source` is a directory of the system, by its own
// name or by where that name leads: many systems make /bin, /lib and /sbin
// links into /usr.
bool IsSystemDirectory(const stdfs::path& source) {
  for (std::string_view dir : kSystemDirectories) {
    std::error_code error;
    if (source == stdfs::path(dir) || source == stdfs::weakly_canonical(stdfs::path(dir), error)) return true;
  }
  return false;
}

// `source` and `target` are canonical; `target` may be empty.
Status CheckCanonicalSource(const stdfs::path& source, const stdfs::path& target) {
  if (source == source.root_path()) return RefuseSource(source, "it is the root of the file system");
  if (IsSystemDirectory(source)) return RefuseSource(source, "it is a directory of the system");
  for (std::string_view dir : kKernelTrees) {
    if (IsInside(source, stdfs::path(dir))) return RefuseSource(source, "it lies in the system's " + std::string(dir));
  }
  if (!target.empty() && IsInside(target, source)) {
    return RefuseSource(source, target == source ? "it is the target itself"
                                                 : "it holds the target '" + target.string() + "'");
  }
  return Status::Ok();
}

// `text` resolved for writing, made canonical and checked to lie strictly
// inside `root`.
Result<stdfs::path> ConfinedPath(std::string_view text, const stdfs::path& root) {
  auto resolved = ResolveForWrite(text);
  if (!resolved.ok()) return resolved.status();
  auto canonical = CanonicalEntry(*resolved);
  if (!canonical.ok()) return canonical.status();
  if (!IsStrictlyInside(*canonical, root)) {
    return Status::InvalidArgument("'" + std::string(text) + "' is not inside '" + root.string() + "'");
  }
  return canonical;
}

// Refuses a source that holds anything but directories and regular files.
Status CheckCopyable(const stdfs::path& source) {
  std::error_code error;
  if (!stdfs::is_directory(source, error)) {
    if (stdfs::is_regular_file(source, error)) return Status::Ok();
    return Status::InvalidArgument("cannot copy '" + source.string() + "': not a file or directory");
  }
  for (stdfs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    const auto status = it->symlink_status(error);
    if (error) break;
    if (stdfs::is_symlink(status)) {
      return Status::InvalidArgument("cannot copy '" + it->path().string() + "': it is a symbolic link");
    }
    if (!stdfs::is_directory(status) && !stdfs::is_regular_file(status)) {
      return Status::InvalidArgument("cannot copy '" + it->path().string() + "': not a file or directory");
    }
  }
  if (error) return OsError("read", source, error);
  return Status::Ok();
}

// Copies the regular file at `source` over `target`, the entries at these
// very paths, through this layer's descriptors: a connection of this process
// may hold either file, and closing any other descriptor of it would end
// that connection's locks (kept_locks.h). The target takes the source's
// permissions; a target that is the source itself (a hard link) or no
// regular file is refused before anything of it changes.
Status CopyRegularFile(const stdfs::path& source, const stdfs::path& target) {
  const UniqueFd from(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!from.valid()) return ErrnoError("read", source);
  struct stat from_info {};
  if (::fstat(from.get(), &from_info) != 0) return ErrnoError("examine", source);
  if (!S_ISREG(from_info.st_mode)) {
    return Status::InvalidArgument("cannot copy '" + source.string() + "': not a file or directory");
  }
  UniqueFd to(::open(target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!to.valid()) return ErrnoError("copy to", target);
  struct stat to_info {};
  if (::fstat(to.get(), &to_info) != 0) return ErrnoError("examine", target);
  if (!S_ISREG(to_info.st_mode)) {
    return Status::InvalidArgument("cannot copy to '" + target.string() + "': it is not a regular file");
  }
  if (to_info.st_dev == from_info.st_dev && to_info.st_ino == from_info.st_ino) {
    return Status::InvalidArgument("cannot copy to '" + target.string() + "': it is the source itself");
  }
  if (::ftruncate(to.get(), 0) != 0) return ErrnoError("copy to", target);
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrnoError("read", source);
    if (got == 0) break;
    if (!WriteAll(to.get(), std::string_view(buffer, static_cast<std::size_t>(got)))) {
      return ErrnoError("copy to", target);
    }
  }
  if (::fchmod(to.get(), from_info.st_mode & 07777) != 0 || to.Close() != 0) return ErrnoError("copy to", target);
  return Status::Ok();
}

// Copies `source` (checked by CheckCopyable) to `target`, whose parent is a
// real directory inside the root.
Status CopyEntry(const stdfs::path& source, const stdfs::path& target) {
  std::error_code error;
  const auto existing = stdfs::symlink_status(target, error);
  if (stdfs::is_symlink(existing)) {
    return Status::InvalidArgument("cannot copy to '" + target.string() + "': it is a symbolic link");
  }
  if (!stdfs::is_directory(source, error)) {
    if (stdfs::is_directory(existing)) {
      return Status::InvalidArgument("cannot copy to '" + target.string() + "': it is a directory");
    }
    return CopyRegularFile(source, target);
  }

  if (!stdfs::exists(existing)) {
    stdfs::create_directory(target, error);
    if (error) return OsError("create directory", target, error);
  } else if (!stdfs::is_directory(existing)) {
    return Status::InvalidArgument("cannot copy to '" + target.string() + "': it is not a directory");
  }
  std::vector<std::string> names;
  for (stdfs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) return OsError("list directory", source, error);
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    std::string target_name = MatchEntryName(target, name).value_or(name);
    // Names of the source that differ only in letter case stay apart: the
    // entry that matched is one of this copy's own, not one to write over.
    if (target_name != name && std::binary_search(names.begin(), names.end(), target_name)) target_name = name;
    if (Status copied = CopyEntry(source / name, target / target_name); !copied.ok()) return copied;
  }
  return Status::Ok();
}

}  // namespace

Status CheckTreeSource(std::string_view source, std::string_view target) {
  auto resolved = ResolveExisting(source);
  if (!resolved.ok()) return resolved.status();
  std::error_code error;
  const stdfs::path from = stdfs::canonical(*resolved, error);
  if (error) return OsError("resolve", *resolved, error);
  stdfs::path to;
  if (!target.empty()) {
    auto resolved_target = ResolveForWrite(target);
    if (!resolved_target.ok()) return resolved_target.status();
    to = stdfs::weakly_canonical(*resolved_target, error);
    if (error) return OsError("resolve", *resolved_target, error);
  }
  return CheckCanonicalSource(from, to);
}

Status CopyTree(std::string_view source, std::string_view target, std::string_view root) {
  auto canonical_root = CanonicalRoot(root);
  if (!canonical_root.ok()) return canonical_root.status();
  auto resolved_source = ResolveExisting(source);
  if (!resolved_source.ok()) return resolved_source.status();
  std::error_code error;
  const stdfs::path from = stdfs::canonical(*resolved_source, error);
  if (error) return OsError("resolve", *resolved_source, error);
  auto to = ConfinedPath(target, *canonical_root);
  if (!to.ok()) return to.status();
  if (Status checked = CheckCanonicalSource(from, *to); !checked.ok()) return checked;
  if (Status copyable = CheckCopyable(from); !copyable.ok()) return copyable;
  MakeHeldFilesWhole(from);
  MakeHeldFilesWhole(*to);

  stdfs::create_directories(to->parent_path(), error);
  if (error) return OsError("create directory", to->parent_path(), error);
  return CopyEntry(from, *to);
}

Status DeleteTree(std::string_view path, std::string_view root) {
  auto canonical_root = CanonicalRoot(root);
  if (!canonical_root.ok()) return canonical_root.status();
  auto doomed = ConfinedPath(path, *canonical_root);
  if (!doomed.ok()) return doomed.status();
  std::error_code error;
  if (!stdfs::exists(stdfs::symlink_status(*doomed, error))) {
    return Status::NotFound("not found: '" + std::string(path) + "'");
  }
  MakeHeldFilesWhole(*doomed);
  stdfs::remove_all(*doomed, error);
  if (error) return OsError("delete", *doomed, error);
  return Status::Ok();
}

}  // namespace pl::fs
