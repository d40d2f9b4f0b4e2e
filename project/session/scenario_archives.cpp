// Compressed scenario archives: "<scenario>.pzp" and "<scenario>.szp" in a
// scenario directory, and the marker "_$project.aee" of a directory that is
// ready to open.
//
// NOTE: the least the project accessor and the host need until compressed
// archives are built: there is no archive engine yet, so packing fails and
// unpacking leaves a directory as it is (which Pre_OpenCheck then tells).
#include <cstring>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"

namespace {
constexpr std::size_t kDirectorySize = 512;
constexpr const char* kReadyMarker = "_$project.aee";
}  // namespace

int CorePlZip(const char* /*base_directory*/, const char* /*project*/, const char* /*scenario*/, int /*flags*/) {
  return 0;
}

int CorePlUnzip(const char* directory, const char* /*scenario*/, const char* /*rename_directory*/) {
  return directory != nullptr ? 1 : 0;
}

int Pre_OpenCheck(const char* directory) {
  if (directory == nullptr || *directory == '\0') return 0;
  std::string dir(directory, strnlen(directory, kDirectorySize - 1));
  if (!dir.empty() && pl::fs::IsSeparator(dir.back())) dir.pop_back();
  return pl::fs::Exists(pl::fs::Join(dir, kReadyMarker)) ? 1 : 0;
}

int Archive_InZipFormat() {
  DWORD compressed = 1;
  return PlRegGetProductInfoNumeric("Settings", "ArchiveInCompressionMode", &compressed) != 0 && compressed == 0
             ? 0
             : 1;
}
