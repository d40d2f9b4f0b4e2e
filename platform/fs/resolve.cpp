#include "platform/fs/resolve.h"

#include <optional>
#include <string>
#include <system_error>

#include "platform/fs/folded_listings.h"
#include "platform/fs/path_text.h"

namespace pl::fs {

namespace stdfs = std::filesystem;

std::optional<std::string> MatchEntryName(const std::filesystem::path& dir, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::error_code error;
  if (stdfs::exists(stdfs::symlink_status(dir / name, error))) return std::string(name);

  return FindEntryIgnoringCase(dir, name);
}

namespace {

enum class Mode { kExisting, kForWrite };

// The path as its components give it, without empty and "." components, as
// the walk below builds it.
stdfs::path AsGiven(const std::string& normal) {
  stdfs::path path = normal.front() == '/' ? stdfs::path("/") : stdfs::path();
  std::string::size_type begin = 0;
  while (begin <= normal.size()) {
    auto end = normal.find('/', begin);
    if (end == std::string::npos) end = normal.size();
    const std::string_view component = std::string_view(normal).substr(begin, end - begin);
    begin = end + 1;
    if (!component.empty() && component != ".") path /= component;
  }
  if (path.empty()) path = ".";
  return path;
}

// The entry `name` of the directory `dir` resolves to, given the entry of
// another letter case its listing holds, if any.
Result<stdfs::path> InDirectory(const stdfs::path& dir, std::string_view name, const std::optional<std::string>& entry,
                                std::string_view text, Mode mode) {
  if (!entry) {
    if (mode == Mode::kExisting) return Status::NotFound("not found: '" + std::string(text) + "'");
    return dir / name;
  }
  // The name as given comes first, even as a link that leads nowhere.
  std::error_code error;
  const bool as_given = *entry == name || stdfs::exists(stdfs::symlink_status(dir / name, error));
  stdfs::path resolved = dir / (as_given ? std::string(name) : *entry);
  if (mode == Mode::kExisting && !stdfs::exists(resolved, error)) {
    return Status::NotFound("not found: '" + std::string(text) + "'");
  }
  return resolved;
}

// `as_given`, when not null, gets the status of the text as given when it
// names an existing entry so.
Result<stdfs::path> Resolve(std::string_view text, Mode mode, stdfs::file_status* as_given = nullptr) {
  if (text.empty()) return Status::InvalidArgument("empty path");
  if (HasDrivePrefix(text)) {
    return Status::InvalidArgument("drive letters are not supported: '" + std::string(text) + "'");
  }
  if (text.find('\0') != std::string_view::npos) return Status::InvalidArgument("path holds a NUL character");
  const std::string normal = NormalizeSeparators(text);
  // A path that exists as given resolves to itself, component by component
  // (the name as given is always the first choice): one look on disk.
  std::error_code error;
  if (const stdfs::file_status status = stdfs::status(normal, error); stdfs::exists(status)) {
    if (as_given != nullptr) *as_given = status;
    return AsGiven(normal);
  }
  // So does the directory of a name missing or in another letter case:
  // only that name is looked for, in the directory's kept listing.
  if (const auto slash = normal.rfind('/'); slash != std::string::npos) {
    const std::string_view last = std::string_view(normal).substr(slash + 1);
    const std::string parent = slash == 0 ? std::string("/") : normal.substr(0, slash);
    if (!last.empty() && last != "." && last != "..") {
      const stdfs::path dir = AsGiven(parent);
      const EntryLookup found = LookUpEntryIgnoringCase(dir, last);
      if (found.listed) return InDirectory(dir, last, found.entry, text, mode);
    }
  }

  stdfs::path resolved = normal.front() == '/' ? stdfs::path("/") : stdfs::path();
  std::string::size_type begin = 0;
  // The components down to the deepest directory that exists as given
  // resolve to themselves: the walk starts below it.
  const auto parent_end = normal.rfind('/');
  for (auto slash = parent_end == std::string::npos || parent_end == 0 ? std::string::npos
                                                                      : normal.rfind('/', parent_end - 1);
       slash != std::string::npos && slash > 0; slash = normal.rfind('/', slash - 1)) {
    std::error_code error;
    if (const std::string ancestor = normal.substr(0, slash); stdfs::is_directory(ancestor, error)) {
      resolved = AsGiven(ancestor);
      begin = slash + 1;
      break;
    }
  }
  bool beyond_existing = false;
  while (begin <= normal.size()) {
    auto end = normal.find('/', begin);
    if (end == std::string::npos) end = normal.size();
    const std::string component = normal.substr(begin, end - begin);
    begin = end + 1;

    if (component.empty() || component == ".") continue;
    if (component == ".." || beyond_existing) {
      resolved /= component;
      continue;
    }
    const stdfs::path dir = resolved.empty() ? stdfs::path(".") : resolved;
    if (auto match = MatchEntryName(dir, component)) {
      resolved /= *match;
      continue;
    }
    if (mode == Mode::kExisting) return Status::NotFound("not found: '" + std::string(text) + "'");
    beyond_existing = true;
    resolved /= component;
  }

  if (resolved.empty()) resolved = ".";
  if (mode == Mode::kExisting) {
    std::error_code error;
    if (!stdfs::exists(resolved, error)) return Status::NotFound("not found: '" + std::string(text) + "'");
  }
  return resolved;
}

}  // namespace

Result<std::filesystem::path> ResolveExisting(std::string_view path) { return Resolve(path, Mode::kExisting); }

Result<ExistingEntry> ResolveExistingEntry(std::string_view path) {
  stdfs::file_status as_given;
  auto resolved = Resolve(path, Mode::kExisting, &as_given);
  if (!resolved.ok()) return resolved.status();
  if (!stdfs::exists(as_given)) {
    std::error_code error;
    as_given = stdfs::status(*resolved, error);
  }
  return ExistingEntry{std::move(*resolved), as_given.type()};
}

Result<std::filesystem::path> ResolveForWrite(std::string_view path) { return Resolve(path, Mode::kForWrite); }

}  // namespace pl::fs
