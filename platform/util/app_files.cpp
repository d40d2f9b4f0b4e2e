/*
 * Turns directory keys of the settings store into paths. Every directory or file that depends on a
 * key goes through InstallDir; file lookups then join a fixed name to the result and hand it out
 * with GiveText. InInstallDir answers even when the file is absent, while ExistingIn also demands
 * that the file is there.
 */
#include "platform/util/app_files.h"

#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"
#include "platform/util/give_text.h"

using pl::util::GiveText;

namespace {

int InstallDir(const char* key, char* dir, int size) {
  if (dir == nullptr || size <= 0) return 0;
  dir[0] = '\0';
  // An empty setting counts as not configured. Clearing the buffer first also makes a lookup that
  // reports success without writing read as empty.
  return OVRRegGetInstallDir(key, dir, size) != 0 && dir[0] != '\0' ? 1 : 0;
}

// The file `name` of the install directory `key`.
int InInstallDir(const char* key, const char* name, char* out, int size) {
  char dir[CplAppFiles::kPathSize];
  // The call is made for its effect on `out`; the product with 0 makes the answer 0 whatever
  // GiveText returns.
  if (!InstallDir(key, dir, sizeof dir)) return GiveText("", out, size) * 0;
  return GiveText(pl::fs::Join(dir, name), out, size);
}

int InTemplates(const char* name, char* out, int size) { return InInstallDir("TemplatesDir", name, out, size); }

// The file `name` of the install directory `key`, only when it exists.
int ExistingIn(const char* key, const char* name, char* out, int size) {
  char dir[CplAppFiles::kPathSize];
  if (!InstallDir(key, dir, sizeof dir)) return GiveText("", out, size) * 0;
  const std::string path = pl::fs::Join(dir, name);
  // A directory that bears the file's name counts as missing.
  if (!pl::fs::Exists(path) || pl::fs::IsDirectory(path)) return GiveText("", out, size) * 0;
  return GiveText(path, out, size);
}

}  // namespace

int CplAppFiles::GetTemplatesDir(char* dir, int size) { return InstallDir("TemplatesDir", dir, size); }

int CplAppFiles::GetProjectBaseDir(char* dir, int size) { return InstallDir("ProjectsDir", dir, size); }

int CplAppFiles::GetStdRefFile(char* file, int size) { return InTemplates("STDREF", file, size); }

// A bare name without a directory, so it needs no setting.
int CplAppFiles::GetStdTextFile(char* file, int size) { return GiveText("STD.STD", file, size); }

int CplAppFiles::GetPxpropFile(char* file, int size) { return InTemplates("pxprop.dat", file, size); }

int CplAppFiles::GetPLSRefFile(char* file, int size) { return ExistingIn("PLSRefDir", "PLSREF.DAT", file, size); }

int CplAppFiles::GetObplsAddressFile(char* file, int size) {
  return ExistingIn("PLSRefDir", "OBPLSADR.DAT", file, size);
}

int CplAppFiles::GetOperateRefFile(char* file, int size) { return ExistingIn("PLSRefDir", "OPERREF.DAT", file, size); }

int CplAppFiles::GetPFDPIDCrossMapFile(char* file, int size) {
  return InInstallDir("SystemCacheDir", "PFDPIDMAP", file, size);
}

int CplAppFiles::GetOVRDir(char* dir, int size) { return InstallDir("WorkingDir", dir, size); }

int CplAppFiles::GetAppNumber(const char* /*product*/, int* number) {
  if (number == nullptr) return 0;
  DWORD value = 0;
  // The setting is read into a local, so a failed read leaves the caller's number untouched.
  if (PlRegGetProductInfoNumeric("", "ApplicationNumber", &value) == 0) return 0;
  *number = static_cast<int>(value);
  return 1;
}
