// Turns path text from anywhere in the system ("\\" or "/" separators, names
// in any letter case) into the path of the entry on disk, component by
// component:
//   - an entry whose name matches exactly is taken;
//   - else the entry whose name matches without regard to ASCII case; when
//     several do, the first in byte order of their names, so the choice is
//     the same every time;
//   - "." is dropped and ".." is kept, for the OS to follow.
// Relative text stays relative (to the current directory). Text starting
// with a drive letter ("C:\\...") is refused with InvalidArgument: there are
// no drives here, and guessing would put files in surprising places.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::fs {

// The name of the entry of `dir` that `name` stands for by the rules above,
// or nothing; nothing also for an empty name or one holding '/'.
std::optional<std::string> MatchEntryName(const std::filesystem::path& dir, std::string_view name);

// The existing file or directory the text names; NotFound, naming the text,
// when some component has no match.
Result<std::filesystem::path> ResolveExisting(std::string_view path);
// The same, with what the entry is (symbolic links followed), found in the
// same look on disk when the text names it as given.
struct ExistingEntry {
  std::filesystem::path path;
  std::filesystem::file_type type = std::filesystem::file_type::none;
};
Result<ExistingEntry> ResolveExistingEntry(std::string_view path);

// The path to write or create an entry at. Components that exist are
// resolved as above, the final one included: writing "PROJ.aee" where
// "proj.aee" exists writes "proj.aee", as it would on Windows. From the first
// component that does not exist, the rest is kept as given. Fails only for
// empty or drive-letter text, or text holding a NUL (refused by both).
Result<std::filesystem::path> ResolveForWrite(std::string_view path);

}  // namespace pl::fs
