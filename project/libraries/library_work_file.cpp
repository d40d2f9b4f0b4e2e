#include "project/libraries/internal/library_work_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string_view>
#include <utility>

#include "platform/fs/file_lock.h"
#include "platform/fs/files.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/rename.h"
#include "platform/fs/resolve.h"
#include "platform/objstore/open_files.h"
#include "project/core/object_file_slots.h"
#include "project/libraries/library_file_name.h"

namespace pl::libraries {
namespace {

namespace stdfs = std::filesystem;
using pl::objstore::kObjectFileExtension;

constexpr std::string_view kWorkPrefix = ".~";
constexpr std::size_t kUniqueLength = 6;
constexpr int kNameTries = 100;

// The library's file, resolved, with its extension.
Result<stdfs::path> ResolvedLibraryFile(const std::string& file) {
  return pl::fs::ResolveForWrite(LibraryStoreName(file) + std::string(kObjectFileExtension));
}

// The library's name as its file has it, without the extension.
std::string LibraryStem(const stdfs::path& target) { return LibraryStoreName(target.filename().string()); }

bool IsWorkFileOf(std::string_view entry, std::string_view stem) {
  const std::size_t head = kWorkPrefix.size() + stem.size() + 1;
  if (entry.size() != head + kUniqueLength + kObjectFileExtension.size()) return false;
  // The library's name without regard to case, as names are resolved.
  const std::string_view named = entry.substr(kWorkPrefix.size(), stem.size());
  const bool same_name = std::equal(named.begin(), named.end(), stem.begin(), stem.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  if (!entry.starts_with(kWorkPrefix) || !same_name || entry[head - 1] != '.' ||
      !entry.ends_with(kObjectFileExtension)) {
    return false;
  }
  const std::string_view unique = entry.substr(head, kUniqueLength);
  return std::all_of(unique.begin(), unique.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::string UniqueLetters() {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string letters(kUniqueLength, ' ');
  for (char& letter : letters) letter = kLetters[pick(generator)];
  return letters;
}

// The store's name of an object file at `path`.
std::string StoreName(const stdfs::path& path) { return LibraryStoreName(path.string()); }

// A hold of the work file at `path`: its descriptor, locked; nothing when
// another open file holds the lock (its writer still runs).
Result<pl::fs::UniqueFd> HoldWorkFile(const stdfs::path& path) {
  auto file = pl::fs::RegularFile::Open(path.string(), O_RDONLY);
  if (!file.ok()) return file.status();
  pl::fs::UniqueFd fd = std::move(*file).TakeDescriptor();
  auto locked = pl::fs::TryLockFile(fd.get(), pl::fs::LockMode::kExclusive, path);
  if (!locked.ok()) return locked.status();
  if (!*locked) return pl::fs::UniqueFd();
  return fd;
}

}  // namespace

Status RemoveLeftWorkFiles(const std::string& file) {
  const auto target = ResolvedLibraryFile(file);
  if (!target.ok()) return target.status();
  const stdfs::path dir = target->parent_path();
  const std::string stem = LibraryStem(*target);
  const auto entries = pl::fs::ListDirectory(dir.string());
  if (!entries.ok()) return entries.status();
  for (const std::string& entry : *entries) {
    if (!IsWorkFileOf(entry, stem)) continue;
    const stdfs::path path = dir / entry;
    // A work file is a regular file: a link or a directory of that name is
    // someone else's.
    std::error_code error;
    if (!stdfs::is_regular_file(stdfs::symlink_status(path, error))) continue;
    auto held = HoldWorkFile(path);
    if (!held.ok()) return held.status();
    if (!held->valid()) continue;
    // Removed while held, so that no other import takes it meanwhile.
    if (Status removed = pl::core::DeleteObjectFile(StoreName(path)); !removed.ok()) return removed;
  }
  return Status::Ok();
}

Result<LibraryWorkFile> LibraryWorkFile::Create(const std::string& file) {
  auto target = ResolvedLibraryFile(file);
  if (!target.ok()) return target.status();
  const std::string stem = LibraryStem(*target);
  for (int tries = 0; tries < kNameTries; ++tries) {
    const stdfs::path path = target->parent_path() / (std::string(kWorkPrefix) + stem + "." + UniqueLetters() +
                                                      std::string(kObjectFileExtension));
    const std::string name = StoreName(path);
    if (pl::fs::Exists(path.string())) continue;
    if (Status created = pl::core::CreateObjectFile(name); !created.ok()) {
      if (pl::fs::Exists(path.string())) continue;  // another import took the name first
      return created;
    }
    IgnoreFailure(pl::core::CloseFile(name), "the file is whole and empty");
    auto held = HoldWorkFile(path);
    // Another import may have found the new file unheld and removed it, or
    // removed it and made its own under the name; then a new name is tried.
    struct stat named {};
    struct stat locked {};
    if (held.ok() && held->valid() && ::stat(path.c_str(), &named) == 0 && ::fstat(held->get(), &locked) == 0 &&
        named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
      return LibraryWorkFile(std::move(*target), path, name, std::move(*held));
    }
  }
  return Status::InvalidArgument("no work file could be made beside '" + target->string() + "'");
}

LibraryWorkFile::LibraryWorkFile(LibraryWorkFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::move(other.path_)),
      name_(std::move(other.name_)),
      lock_(std::move(other.lock_)),
      done_(std::exchange(other.done_, true)) {}

LibraryWorkFile::~LibraryWorkFile() {
  if (done_) return;
  IgnoreFailure(pl::core::DeleteObjectFile(name_), "a work file left is removed by the next import");
}

Status LibraryWorkFile::Publish() {
  if (Status closed = pl::objstore::OpenFiles::Instance().CloseUnder(path_, pl::objstore::OpenFiles::Ending::kCommit);
      !closed.ok()) {
    return closed;
  }
  // A link never replaces: a library made meanwhile under the name stays.
  if (Status linked = pl::fs::LinkFile(path_, target_); !linked.ok()) {
    if (!pl::fs::Exists(target_.string())) return linked;
    return Status::InvalidArgument("'" + target_.string() + "' is not written: another file took its name meanwhile");
  }
  done_ = true;
  return pl::fs::RemoveFile(path_.string());
}

}  // namespace pl::libraries
