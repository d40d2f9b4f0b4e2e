#include "platform/fs/temporary_beside.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <utility>

#include "platform/fs/directory_holds.h"
#include "platform/fs/os_error.h"

namespace pl::fs::detail {

namespace stdfs = std::filesystem;

stdfs::path DirectoryOf(const stdfs::path& file) {
  return file.has_parent_path() ? file.parent_path() : stdfs::path(".");
}

Result<TemporaryBeside> CreateTemporaryBeside(const stdfs::path& target) {
  // The temporary is already a change of the directory: a writer refused
  // there leaves nothing behind.
  if (Status held = HoldForChanges(DirectoryOf(target)); !held.ok()) return held;
  std::string pattern = (DirectoryOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd.valid()) return ErrnoError("create a temporary file for", target);
  return TemporaryBeside{std::move(pattern), std::move(fd)};
}

mode_t CurrentUmask() {
  // Reading the umask means setting it; the module runs on one thread.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace pl::fs::detail
