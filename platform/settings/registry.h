// The registry calls of the project layer, kept in the settings store
// (settings.h). Layout, below the product key kProductKey:
//   HKEY_LOCAL_MACHINE\<product>              "ProductName", "CurrentVersion" and the
//                                             install settings ("ColorMode");
//   HKEY_LOCAL_MACHINE\<product>\Directories  the installation directories by key
//                                             ("ProjectsDir", ...); a relative
//                                             directory is taken from the home;
//   HKEY_CURRENT_USER\<product>\...           product and user settings
//                                             ("Settings", "Settings\\StartPage", ...).
// Every call answers 1 for success and 0 for failure and never writes past the
// size it is given. A text longer than the buffer is cut on a character
// boundary (and still answers 1); a directory that does not fit whole is not
// given at all (0 and an empty buffer), since a cut path would be a wrong one.
#pragma once

#include <string_view>

#include "platform/com/types.h"
#include "platform/export.h"
#include "platform/settings/settings_tree.h"

namespace pl::settings {

inline constexpr std::string_view kProductKey = "SOFTWARE\\Velorax\\Velora Pelorin Products\\40.0";
inline constexpr std::string_view kDirectoriesKey = "SOFTWARE\\Velorax\\Velora Pelorin Products\\40.0\\Directories";

}  // namespace pl::settings

// The roots a caller names.
using HKEY = pl::settings::Root;
inline constexpr HKEY HKEY_CURRENT_USER = pl::settings::Root::kCurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = pl::settings::Root::kLocalMachine;

// Installation directories by key (the two libraries of the original answer alike).
PL_EXPORT int OVRRegGetInstallDir(const char* key, char* dir, int size);
PL_EXPORT int PlRegGetInstallDir(const char* key, char* dir, int size);
PL_EXPORT int PlRegSetInstallDir(const char* key, const char* dir);
// The name of the directory key of the project archive.
PL_EXPORT const char* PlRegGetProjectArchiveDir();
// A text install setting ("ColorMode").
PL_EXPORT int PlRegGetInstallSetting(const char* name, char* text, int size);

// The running product: the name given at initialisation, else the installation's "ProductName".
PL_EXPORT int PlRegInitializeProduct(const char* product, int flags);
PL_EXPORT int PlRegGetProductName(char* name, int size);
PL_EXPORT int PlRegGetCurrentVersionNumber(char* version, int size);

// Settings below the product key of the current user. A product setting
// missing there is taken from the installation's product key.
PL_EXPORT int PlRegGetProductInfoNumeric(const char* key, const char* name, DWORD* value);
PL_EXPORT int PlRegGetUserInfoDW(const char* key, const char* name, DWORD* value);
PL_EXPORT int PlRegGetUserInfo(const char* key, const char* name, char* text, int size);
// Stores a text value below the product key of `root`.
PL_EXPORT int PlRegSetProductInfo(HKEY root, const char* key, const char* name, const char* value);
