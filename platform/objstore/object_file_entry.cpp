#include "platform/objstore/object_file_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/fs/unique_fd.h"
#include "platform/objstore/quoted_name.h"

namespace pl::objstore {

namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr char kDatabaseMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes

std::uint32_t BigEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

// Whether SQLite left a journal or a log of some content beside the file.
bool HasChangeInProgress(const std::filesystem::path& path) {
  for (const char* suffix : {"-journal", "-wal"}) {
    struct stat beside {};
    if (::lstat((path.string() + suffix).c_str(), &beside) == 0 && beside.st_size > 0) return true;
  }
  return false;
}

Status Damaged(const std::filesystem::path& path, std::string reason) {
  return Failure(LoadError::kStorage, QuotedName(path.string()) + " is damaged: " + std::move(reason));
}

}  // namespace

Status CheckObjectFileEntry(const std::filesystem::path& path, struct stat& info) {
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      return Failure(LoadError::kNoFile, "no object file " + QuotedName(path.string()));
    return Failure(LoadError::kStorage,
                   "cannot examine object file " + QuotedName(path.string()) + ": " + std::strerror(errno));
  }
  if (S_ISLNK(info.st_mode)) return Failure(LoadError::kStorage, QuotedName(path.string()) + " is a link");
  if (!S_ISREG(info.st_mode)) return Failure(LoadError::kStorage, QuotedName(path.string()) + " is not a regular file");
  return Status::Ok();
}

Status CheckWholeObjectFile(const std::filesystem::path& path, struct stat& info) {
  if (Status entry = CheckObjectFileEntry(path, info); !entry.ok()) return entry;
  // Opened without following a link or waiting, and examined again through
  // the descriptor: the entry may have been exchanged since it was looked at.
  fs::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ELOOP) return Failure(LoadError::kStorage, QuotedName(path.string()) + " is a link");
    return Failure(LoadError::kStorage,
                   "cannot open object file " + QuotedName(path.string()) + ": " + std::strerror(errno));
  }
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return Failure(LoadError::kStorage, QuotedName(path.string()) + " is not a regular file");
  }
  std::array<unsigned char, kHeaderSize> header{};
  const ssize_t got = ::pread(fd.get(), header.data(), header.size(), 0);
  if (got != static_cast<ssize_t>(header.size()) ||
      std::memcmp(header.data(), kDatabaseMagic, sizeof kDatabaseMagic) != 0 ||
      BigEndian(&header[68], 4) != kObjectFileApplicationId) {
    return Failure(LoadError::kStorage, QuotedName(path.string()) + " is not an object file");
  }
  if (HasChangeInProgress(path)) return Status::Ok();

  // The page size is kept at offset 16 (1 standing for 65,536), the count of
  // pages at 28; the count holds only while the change counter at 24 and
  // the number it was valid for at 92 agree, as every writer since 2010
  // keeps them.
  const std::uint32_t size_field = BigEndian(&header[16], 2);
  const std::uint64_t page_size = size_field == 1 ? 65536 : size_field;
  if (page_size < 512 || (page_size & (page_size - 1)) != 0) {
    return Damaged(path, "its header gives no page size");
  }
  const std::uint64_t pages = BigEndian(&header[28], 4);
  const bool count_kept = pages != 0 && BigEndian(&header[24], 4) == BigEndian(&header[92], 4);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (count_kept && size != pages * page_size) {
    return Damaged(path, std::to_string(size) + " bytes, where its header gives " + std::to_string(pages) +
                             " pages of " + std::to_string(page_size));
  }
  if (size % page_size != 0) {
    return Damaged(path, std::to_string(size) + " bytes, not a whole number of pages of " + std::to_string(page_size));
  }
  return Status::Ok();
}

}  // namespace pl::objstore
