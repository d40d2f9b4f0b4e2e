#include "project/session/free_space.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"

namespace pl::session {

bool HasFreeSpace(std::string_view dir, std::uint64_t needed) {
  auto resolved = pl::fs::ResolveForWrite(dir);
  if (!resolved.ok()) return false;
  // Asked of the directory itself rather than after a test that it exists:
  // another process may move it away in between (a purge), and its
  // parent's file system is then the one that counts.
  std::filesystem::path existing = *resolved;
  for (;;) {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(existing.empty() ? "." : existing, error);
    if (!error) return space.available >= needed;
    const bool missing = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    if (!missing || existing.empty() || existing == existing.parent_path()) return false;
    existing = existing.parent_path();
  }
}

}  // namespace pl::session
