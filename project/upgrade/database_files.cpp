#include "project/upgrade/database_files.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"

namespace pl::upgrade {
namespace {

// Whether `name` ends with "." and `extension`, without regard to case.
bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size()) return false;
  const std::size_t dot = name.size() - extension.size() - 1;
  return name[dot] == '.' && pl::fs::EqualsIgnoreCase(name.substr(dot + 1), extension);
}

}  // namespace

int DeleteDatabaseFiles(const char* dir, const char* extension) {
  if (dir == nullptr || extension == nullptr || *extension == '\0') return 1;
  // An extension is one name part: a separator or wildcard would reach past it.
  if (std::string_view(extension).find_first_of("\\/*?") != std::string_view::npos) return 1;
  auto resolved = pl::fs::ResolveExisting(dir);
  if (!resolved.ok()) return 1;
  auto names = pl::fs::ListDirectory(resolved->string());
  if (!names.ok()) return 1;
  for (const std::string& name : *names) {
    if (!HasExtension(name, extension)) continue;
    const std::filesystem::path file = *resolved / name;
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular) continue;
    std::filesystem::remove(file, error);  // a file that cannot go is left, as the search left it
  }
  return 1;
}

}  // namespace pl::upgrade
