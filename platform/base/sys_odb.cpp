/*
 * Builds the full path of a file in the "SystemCacheDir" directory and hands it to CplODB. A null
 * or empty name, or a directory that cannot be read, gives an empty path.
 */
#include "platform/base/sys_odb.h"

#include <string>

#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"

namespace {

constexpr int kDirectorySize = 512;

std::string SystemFile(const char* name) {
  char dir[kDirectorySize] = {};
  if (name == nullptr || *name == '\0' || OVRRegGetInstallDir("SystemCacheDir", dir, sizeof dir) == 0 ||
      dir[0] == '\0') {
    return "";
  }
  std::string path(dir);
  if (!pl::fs::IsSeparator(path.back())) path += '\\';
  return path + name;
}

}  // namespace

CplSysODB::CplSysODB(unsigned long user_instance, const char* name)
    : CplODB(user_instance, SystemFile(name).c_str()) {}
