#include "platform/fs/fd_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/fs/injected_faults.h"

namespace pl::fs {

bool WriteAll(int fd, std::string_view bytes) {
  if (detail::TakeWriteFailure()) {
    errno = EIO;
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string ReadUpTo(int fd, std::size_t limit) {
  std::string text(limit, '\0');
  std::size_t done = 0;
  while (done < limit) {
    const ssize_t got = ::read(fd, text.data() + done, limit - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  // A caller may keep the text: one far shorter than the limit gives back the
  // room it left, while one that nearly filled it is not copied again.
  if (limit - done > done) return text.substr(0, done);
  text.resize(done);
  return text;
}

}  // namespace pl::fs
