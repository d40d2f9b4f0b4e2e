/*
 * Turns C-style registry calls into reads and writes of the settings store, with a failed store
 * result becoming 0. Calls that take a key relative to the product go through Below, and texts
 * leave by one of two copies: cut to fit for plain settings, whole or nothing for directories. The
 * text getters empty the caller's buffer before they look anything up, so a failure leaves no
 * stale text there. The product name given at initialisation lives in this process, behind a
 * mutex, and is not written to the store.
 */
#include "platform/settings/registry.h"

#include <mutex>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/settings/c_buffer.h"
#include "platform/settings/settings.h"

namespace {

using pl::settings::Root;

std::mutex& ProductMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& InitializedProduct() {
  static std::string product;
  return product;
}

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

// An empty key stands for the product key itself, so callers may pass "" but not null.
std::string Below(std::string_view key) {
  std::string path(pl::settings::kProductKey);
  if (!key.empty()) path.append("\\").append(key);
  return path;
}

int InstallDir(const char* key, char* dir, int size) {
  if (dir != nullptr && size > 0) dir[0] = '\0';
  if (!Given(key)) return 0;
  const auto value = pl::settings::GetText(Root::kLocalMachine, pl::settings::kDirectoriesKey, key);
  // An empty directory counts as missing; the test of the first character below relies on the text
  // not being empty.
  if (!value.ok() || value->empty()) return 0;
  std::string path = *value;
  // A stored "projects" is joined to the home, while "/opt/velora/source" is given as it stands.
  if (!pl::fs::IsSeparator(path.front()) && !pl::fs::HasDrivePrefix(path)) {
    path = pl::fs::Join(pl::settings::Home(), path);
  }
  return pl::settings::CopyWholeToBuffer(path, dir, size) ? 1 : 0;
}

// A text setting, cut to the buffer on a character boundary when it is longer.
int GiveText(const pl::Result<std::string>& value, char* text, int size) {
  if (!value.ok() || text == nullptr || size < 1) return 0;
  pl::settings::CopyToBuffer(*value, text, size);
  return 1;
}

// A null `value` merely asks whether the number can be read. On failure the caller's number is
// left as it was.
int Number(Root root, const char* key, const char* name, DWORD* value) {
  if (key == nullptr || !Given(name)) return 0;
  const auto number = pl::settings::GetNumber(root, Below(key), name);
  if (!number.ok()) return 0;
  if (value != nullptr) *value = *number;
  return 1;
}

}  // namespace

int OVRRegGetInstallDir(const char* key, char* dir, int size) { return InstallDir(key, dir, size); }

int PlRegGetInstallDir(const char* key, char* dir, int size) { return InstallDir(key, dir, size); }

int PlRegSetInstallDir(const char* key, const char* dir) {
  if (!Given(key) || dir == nullptr) return 0;
  return pl::settings::SetText(Root::kLocalMachine, pl::settings::kDirectoriesKey, key, dir).ok() ? 1 : 0;
}

const char* PlRegGetProjectArchiveDir() { return "ProjectArchiveDir"; }

int PlRegGetInstallSetting(const char* name, char* text, int size) {
  if (text != nullptr && size > 0) text[0] = '\0';
  if (!Given(name)) return 0;
  const auto value = pl::settings::GetText(Root::kLocalMachine, pl::settings::kProductKey, name);
  return GiveText(value, text, size);
}

int PlRegInitializeProduct(const char* product, int /*flags*/) {
  if (!Given(product)) return 0;
  std::lock_guard<std::mutex> guard(ProductMutex());
  InitializedProduct() = product;
  return 1;
}

int PlRegGetProductName(char* name, int size) {
  if (name != nullptr && size > 0) name[0] = '\0';
  std::string product;
  {
    // The name is copied out so that the mutex is not held during the store lookup below.
    std::lock_guard<std::mutex> guard(ProductMutex());
    product = InitializedProduct();
  }
  if (product.empty()) {
    const auto value = pl::settings::GetText(Root::kLocalMachine, pl::settings::kProductKey, "ProductName");
    if (!value.ok() || value->empty()) return 0;
    product = *value;
  }
  return GiveText(product, name, size);
}

int PlRegGetCurrentVersionNumber(char* version, int size) {
  if (version != nullptr && size > 0) version[0] = '\0';
  const auto value = pl::settings::GetText(Root::kLocalMachine, pl::settings::kProductKey, "CurrentVersion");
  return value.ok() && !value->empty() ? GiveText(value, version, size) : 0;
}

int PlRegGetProductInfoNumeric(const char* key, const char* name, DWORD* value) {
  // The user's value wins. The installation's is tried whenever the first lookup gives 0, which
  // includes a user value that is not a number.
  return Number(Root::kCurrentUser, key, name, value) || Number(Root::kLocalMachine, key, name, value) ? 1 : 0;
}

int PlRegGetUserInfoDW(const char* key, const char* name, DWORD* value) {
  return Number(Root::kCurrentUser, key, name, value);
}

int PlRegGetUserInfo(const char* key, const char* name, char* text, int size) {
  if (text != nullptr && size > 0) text[0] = '\0';
  if (key == nullptr || !Given(name)) return 0;
  return GiveText(pl::settings::GetText(Root::kCurrentUser, Below(key), name), text, size);
}

int PlRegSetProductInfo(HKEY root, const char* key, const char* name, const char* value) {
  if (key == nullptr || name == nullptr || value == nullptr) return 0;
  return pl::settings::SetText(root, Below(key), name, value).ok() ? 1 : 0;
}
