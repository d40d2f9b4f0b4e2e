#include "project/session/work_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"

namespace pl::session {

std::string WorkFilePath(const std::string& cache_dir, const char* project) {
  return pl::fs::Join(cache_dir, std::string(project) + ".TQW");
}

bool IsWorkFileHeld(const std::string& path) {
  const auto resolved = pl::fs::ResolveExisting(path);
  if (!resolved.ok()) return false;
  const int fd = ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace pl::session
