// The settings store: in place of the registry and the INI files, one
// human-readable file, "settings.txt", in the installation's home. The host
// (or a test) names the home with SetHome; the library reads no environment
// variable of its own. Every change is read, applied and written back whole
// under a lock file ("settings.lock") and replaced atomically, so other
// processes and a crash see the old settings or the new, never a mix, and
// two writers do not lose each other's changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/settings/settings_tree.h"
#include "platform/status.h"

namespace pl::settings {

// Makes `home` the installation's home for every later call. The directory
// need not exist yet: the first change creates it. Refuses empty text and
// drive-letter paths. An empty `home` is refused; use ClearHome to unset.
PL_EXPORT Status SetHome(std::string_view home);
PL_EXPORT void ClearHome();

// The home as set (normalised to '/' separators), or empty when none is set.
PL_EXPORT std::string Home();
// The settings file and its lock file under the home; none when no home is set.
PL_EXPORT std::vector<std::string> SettingsFiles();

// Reads: NotFound when the key or the value does not exist; failures of an
// unset home or of an unreadable or broken settings file (one that
// SettingsTree::Parse refuses) name the cause. A broken file is never
// rewritten: every change fails on it too, until someone mends it. A text value
// reads as a number when it is a decimal number; a number reads as text in
// decimal.
PL_EXPORT Result<std::string> GetText(Root root, std::string_view key, std::string_view name);
PL_EXPORT Result<std::uint32_t> GetNumber(Root root, std::string_view key, std::string_view name);
// The values of a key in the order they were first set.
PL_EXPORT Result<std::vector<Value>> ListValues(Root root, std::string_view key);

// Changes, each written through at once. Keys, names and texts that the
// checks of settings_tree.h refuse are refused here, before the file is read.
PL_EXPORT Status SetText(Root root, std::string_view key, std::string_view name, std::string_view text);
PL_EXPORT Status SetNumber(Root root, std::string_view key, std::string_view name, std::uint32_t number);
// NotFound when there was nothing to delete.
PL_EXPORT Status DeleteValue(Root root, std::string_view key, std::string_view name);
// Deletes the key with all its subkeys and values.
PL_EXPORT Status DeleteKey(Root root, std::string_view key);

}  // namespace pl::settings
