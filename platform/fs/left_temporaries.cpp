/*
 * Sweeps one directory for the temporaries of one target. The target is resolved the way a write
 * resolves it, the entries beside it are matched against the resolved name, and the regular files
 * among the matches are removed.
 */
#include "platform/fs/left_temporaries.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temporary_beside.h"

namespace pl::fs {
namespace {

// The letters mkstemp puts in place of "XXXXXX".
constexpr std::size_t kUniqueLength = 6;

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  const std::size_t stem = name.size() + 2;
  // The length is tested first, which keeps the indexing in range. For the name A.DAT, stem is 7,
  // and .A.DAT.Ab12Cd has 13 characters with the dot before its unique part at index 6.
  if (entry.size() != stem + kUniqueLength || entry[0] != '.' || entry.substr(1, name.size()) != name ||
      entry[stem - 1] != '.') {
    return false;
  }
  const std::string_view unique = entry.substr(stem);
  return std::all_of(unique.begin(), unique.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

Result<int> RemoveLeftTemporaries(std::string_view target) {
  const auto resolved = ResolveForWrite(target);
  if (!resolved.ok()) return resolved.status();
  const std::filesystem::path dir = detail::DirectoryOf(*resolved);
  const std::string name = resolved->filename().string();
  const auto entries = ListDirectory(dir.string());
  if (!entries.ok()) return entries.status();
  int removed = 0;
  for (const std::string& entry : *entries) {
    if (!IsTemporaryOf(entry, name)) continue;
    const std::filesystem::path path = dir / entry;
    std::error_code error;
    // symlink_status does not follow links, so a link with a matching name stays; an entry whose
    // status cannot be read is passed over too.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) continue;
    // The first failure ends the sweep; files removed before it stay removed.
    if (Status gone = RemoveFile(path.string()); !gone.ok()) return gone;
    ++removed;
  }
  return removed;
}

}  // namespace pl::fs
