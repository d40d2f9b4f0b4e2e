// The entries of directories read while resolving names without regard to
// case, kept so that the next look-up of a name in another letter case does
// not read the directory again. A listing is used only while its directory's
// stamp (same directory, same modification time) is what it was when read,
// and only once that time is settled, so an entry made, renamed or removed
// since, by this process or another, makes the directory be read again; so
// a current listing answers for names it does not hold as well.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pl::fs {

// The entry of `dir` whose name equals `name` without regard to ASCII case
// (the first in byte order when several do), or nothing.
std::optional<std::string> FindEntryIgnoringCase(const std::filesystem::path& dir, std::string_view name);

// The same look-up, telling a directory that does not hold the name apart
// from a `dir` that is no directory that can be read.
struct EntryLookup {
  bool listed = false;  // `dir` is a directory and was read
  std::optional<std::string> entry;
};
EntryLookup LookUpEntryIgnoringCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace pl::fs
