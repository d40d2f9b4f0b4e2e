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
  std::filesystem::path existing = *resolved;
  std::error_code error;
  while (!existing.empty() && !std::filesystem::exists(existing, error)) existing = existing.parent_path();
  if (existing.empty()) existing = std::filesystem::current_path(error);
  const std::filesystem::space_info space = std::filesystem::space(existing, error);
  return !error && space.available >= needed;
}

}  // namespace pl::session
