// The marker "_$project.aee" of a scenario directory that is ready to open,
// and the archive setting. Packing and unpacking are in scenario_packing.cpp.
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
