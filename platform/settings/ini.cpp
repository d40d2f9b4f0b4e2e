/*
 * Answers an INI lookup from the settings store; a failed read of whatever kind gives the default.
 */
#include "platform/settings/ini.h"

#include <climits>
#include <cstring>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/settings/c_buffer.h"
#include "platform/settings/settings.h"

DWORD GetPrivateProfileString(const char* section, const char* key, const char* default_text, char* text,
                              DWORD size, const char* file) {
  if (text == nullptr || size == 0) return 0;
  std::string value = default_text != nullptr ? default_text : "";
  if (section != nullptr && key != nullptr && file != nullptr) {
    // With "OVR_WORK.INI" and section "OVR" this gives "OVR_WORK.INI\OVR".
    const std::string ini_key = pl::fs::FileName(file) + "\\" + section;
    auto stored = pl::settings::GetText(pl::settings::Root::kIniFiles, ini_key, key);
    if (stored.ok()) value = std::move(*stored);
  }
  const int bounded = size > INT_MAX ? INT_MAX : static_cast<int>(size);
  pl::settings::CopyToBuffer(value, text, bounded);
  // Measured after the copy, so a cut value gives its shortened length: 4 for 12 bytes at size 5.
  return static_cast<DWORD>(std::strlen(text));
}
