// The names of the projects in the local cache and in the archive root of
// the installation: the subdirectories of each root, one name per line.
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/core/project_dirs.h"
#include "project/session/archive_paths.h"
#include "project/session/project_functions.h"
#include "project/session/project_names.h"
#include "project/session/tree_save.h"

namespace pl::session {
namespace {

// The path loses a trailing separator, but a root of one character, such as "/", keeps it, as
// cutting it would leave an empty path. A failed look-up passes its status on.
Result<std::string> ArchiveRoot() {
  auto root = pl::facade::InstallDirectory(PlRegGetProjectArchiveDir());
  if (!root.ok()) return root.status();
  std::string dir = *root;
  if (dir.size() > 1 && pl::fs::IsSeparator(dir.back())) dir.pop_back();
  return dir;
}

int FillList(const Result<std::string>& root, CStrList* names) {
  if (names == nullptr || !root.ok()) return 0;
  const auto found = SubdirectoryNames(*root);
  if (!found.ok()) return 0;
  // Cleared only once the listing has succeeded, so a failure answers 0 and leaves the caller's
  // old names in place. A root without subdirectories answers 1 with an empty list.
  names->RemoveAll();
  for (const std::string& name : *found) names->Append(name.c_str());
  return 1;
}

int FillBuffer(const Result<std::string>& root, char* buffer, unsigned int size) {
  if (buffer == nullptr || size == 0) return 0;
  *buffer = '\0';
  // The buffer is already terminated here, so a caller who ignores the 0 still reads an empty
  // text.
  if (!root.ok()) return 0;
  const auto found = SubdirectoryNames(*root);
  // A buffer that is too small answers 0 as well, yet keeps the names that fitted.
  return found.ok() && JoinNamesInto(*found, buffer, size) ? 1 : 0;
}

}  // namespace

Result<std::vector<std::string>> SubdirectoryNames(const std::string& dir) {
  auto entries = pl::fs::ListDirectory(dir);
  if (!entries.ok()) return entries.status();
  std::vector<std::string> names;
  for (std::string& entry : *entries) {
    // The name test comes first and spares the file system a look at a save's work directory.
    if (IsSaveWorkName(entry) || !pl::fs::IsDirectory(pl::fs::Join(dir, entry))) continue;
    names.push_back(std::move(entry));
  }
  return names;
}

bool JoinNamesInto(const std::vector<std::string>& names, char* buffer, std::size_t size) {
  std::size_t used = 0;
  buffer[0] = '\0';
  for (const std::string& name : names) {
    const std::size_t needed = name.size() + (used == 0 ? 0 : 1);
    // The separator counts once something has been written, and the 1 is the terminator. With size
    // 6, "ab" needs 0 + 2 + 1 = 3 and fits; "cde" needs 2 + 4 + 1 = 7, so the join stops there,
    // leaving "ab" and answering false.
    if (used + needed + 1 > size) return false;
    if (used != 0) buffer[used++] = '\n';
    std::memcpy(buffer + used, name.data(), name.size());
    used += name.size();
    buffer[used] = '\0';
  }
  return true;
}

}  // namespace pl::session

int plGetProjectNames(CStrList* names) { return pl::session::FillList(pl::session::CacheRoot(), names); }

int plCacheGetProjectNames(CStrList* names) { return plGetProjectNames(names); }

int plArchiveGetProjectNames(CStrList* names) { return pl::session::FillList(pl::session::ArchiveRoot(), names); }

int plGetProjectNamesText(char* buffer, unsigned int size) {
  return pl::session::FillBuffer(pl::session::CacheRoot(), buffer, size);
}

int plCacheGetProjectNamesText(char* buffer, unsigned int size) { return plGetProjectNamesText(buffer, size); }

int plArchiveGetProjectNamesText(char* buffer, unsigned int size) {
  return pl::session::FillBuffer(pl::session::ArchiveRoot(), buffer, size);
}
