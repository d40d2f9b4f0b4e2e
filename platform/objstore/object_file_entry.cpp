#include "platform/objstore/object_file_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;  // its lowest bit: checksums of big-endian words

// The checksum SQLite keeps over a log's header and frames: two sums of
// 32-bit words taken in pairs, carried on from one frame to the next.
void AddToChecksum(const unsigned char* bytes, std::size_t size, bool big_endian, std::uint32_t sums[2]) {
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    std::uint32_t words[2];
    for (int w = 0; w < 2; ++w) {
      const unsigned char* b = bytes + i + 4 * w;
      words[w] = big_endian ? BigEndian(b, 4)
                            : static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                  static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    sums[0] += words[0] + sums[1];
    sums[1] += words[1] + sums[0];
  }
}

// The pages a log beside the file holds, as SQLite reads it when it opens
// the file: the frames up to the last whole commit whose salts and
// checksums hold, and the size of the database at that commit. Nothing when
// the log holds no such commit (SQLite then ignores it).
struct LogPages {
  std::set<std::uint32_t> pages;
  std::uint32_t database_pages = 0;
};

std::optional<LogPages> CommittedLogPages(const std::filesystem::path& path) {
  fs::UniqueFd fd(::open((path.string() + "-wal").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  std::array<unsigned char, kLogHeaderSize> header{};
  if (::pread(fd.get(), header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) return std::nullopt;
  const std::uint32_t magic = BigEndian(&header[0], 4);
  if ((magic & ~1u) != kLogMagic) return std::nullopt;
  const bool big_endian = (magic & 1u) != 0;
  const std::uint32_t page_size = BigEndian(&header[8], 4);
  if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0) return std::nullopt;
  std::uint32_t sums[2] = {0, 0};
  AddToChecksum(header.data(), 24, big_endian, sums);
  if (sums[0] != BigEndian(&header[24], 4) || sums[1] != BigEndian(&header[28], 4)) return std::nullopt;

  LogPages committed;
  std::set<std::uint32_t> pending;
  std::vector<unsigned char> frame(kFrameHeaderSize + page_size);
  for (off_t at = kLogHeaderSize;; at += static_cast<off_t>(frame.size())) {
    if (::pread(fd.get(), frame.data(), frame.size(), at) != static_cast<ssize_t>(frame.size())) break;
    const std::uint32_t page = BigEndian(&frame[0], 4);
    if (page == 0 || std::memcmp(&frame[8], &header[16], 8) != 0) break;
    AddToChecksum(frame.data(), 8, big_endian, sums);
    AddToChecksum(frame.data() + kFrameHeaderSize, page_size, big_endian, sums);
    if (sums[0] != BigEndian(&frame[16], 4) || sums[1] != BigEndian(&frame[20], 4)) break;
    pending.insert(page);
    if (const std::uint32_t size = BigEndian(&frame[4], 4); size != 0) {
      committed.pages.insert(pending.begin(), pending.end());
      pending.clear();
      committed.database_pages = size;
    }
  }
  if (committed.database_pages == 0) return std::nullopt;
  return committed;
}

Status Damaged(const std::filesystem::path& path, std::string reason) {
  return Failure(LoadError::kStorage, QuotedName(path.string()) + " is damaged: " + std::move(reason));
}

// The file's size against its header: the pages the header counts (where
// the count is kept), or a whole number of pages. A log beside the file
// that holds commits stands in for the pages it holds: the file must hold
// every other page of the database as of the log's last commit.
Status CheckSize(const std::filesystem::path& path, const unsigned char* header, std::uint64_t size) {
  // The page size is kept at offset 16 (1 standing for 65,536), the count of
  // pages at 28; the count holds only while the change counter at 24 and
  // the number it was valid for at 92 agree, as every writer since 2010
  // keeps them.
  const std::uint32_t size_field = BigEndian(&header[16], 2);
  const std::uint64_t page_size = size_field == 1 ? 65536 : size_field;
  if (page_size < 512 || (page_size & (page_size - 1)) != 0) {
    return Damaged(path, "its header gives no page size");
  }
  if (const std::optional<LogPages> logged = CommittedLogPages(path)) {
    std::uint32_t last_in_file = 0;
    for (std::uint32_t page = logged->database_pages; page > 0; --page) {
      if (!logged->pages.contains(page)) {
        last_in_file = page;
        break;
      }
    }
    if (size < last_in_file * page_size) {
      return Damaged(path, std::to_string(size) + " bytes, where page " + std::to_string(last_in_file) +
                               " of " + std::to_string(page_size) + " bytes is in no log");
    }
    return Status::Ok();
  }
  const std::uint64_t pages = BigEndian(&header[28], 4);
  const bool count_kept = pages != 0 && BigEndian(&header[24], 4) == BigEndian(&header[92], 4);
  if (count_kept && size != pages * page_size) {
    return Damaged(path, std::to_string(size) + " bytes, where its header gives " + std::to_string(pages) +
                             " pages of " + std::to_string(page_size));
  }
  if (size % page_size != 0) {
    return Damaged(path, std::to_string(size) + " bytes, not a whole number of pages of " + std::to_string(page_size));
  }
  return Status::Ok();
}

// What the size check reads besides the header: the file's size and the
// log beside it, each with its last change. Another process may commit to
// the log, or fold it into the file, while they are read.
struct SizeCheckInputs {
  std::uint64_t file_size = 0;
  std::int64_t file_changed_s = 0, file_changed_ns = 0;
  bool log_beside = false;
  std::uint64_t log_size = 0, log_inode = 0;
  std::int64_t log_changed_s = 0, log_changed_ns = 0;
  std::array<unsigned char, kLogHeaderSize> log_header{};

  bool operator==(const SizeCheckInputs&) const = default;
};

std::optional<SizeCheckInputs> ReadSizeCheckInputs(const std::filesystem::path& path, int fd) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return std::nullopt;
  SizeCheckInputs inputs;
  inputs.file_size = static_cast<std::uint64_t>(file.st_size);
  inputs.file_changed_s = file.st_mtim.tv_sec;
  inputs.file_changed_ns = file.st_mtim.tv_nsec;
  fs::UniqueFd log(::open((path.string() + "-wal").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat beside {};
  if (log.valid() && ::fstat(log.get(), &beside) == 0) {
    inputs.log_beside = true;
    inputs.log_size = static_cast<std::uint64_t>(beside.st_size);
    inputs.log_inode = beside.st_ino;
    inputs.log_changed_s = beside.st_mtim.tv_sec;
    inputs.log_changed_ns = beside.st_mtim.tv_nsec;
    if (::pread(log.get(), inputs.log_header.data(), inputs.log_header.size(), 0) < 0) return std::nullopt;
  }
  return inputs;
}

void (*size_check_step)() = nullptr;

// CheckSize over what the file and its log hold at one moment. A file found
// short is checked again, for as long as the file or its log changed while
// it was checked: a writer's commit or fold between reading the size and
// reading the log would otherwise pass for a file cut short. A whole file,
// the common case, is read once.
Status CheckSizeSteadily(const std::filesystem::path& path, int fd) {
  constexpr int kAttempts = 100;
  const auto check = [&](std::uint64_t size) {
    std::array<unsigned char, kHeaderSize> header{};
    if (::pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) {
      return Failure(LoadError::kStorage,
                     "cannot examine object file " + QuotedName(path.string()) + ": " + std::strerror(errno));
    }
    if (size_check_step != nullptr) size_check_step();
    return CheckSize(path, header.data(), size);
  };
  struct stat file {};
  if (::fstat(fd, &file) != 0) {
    return Failure(LoadError::kStorage,
                   "cannot examine object file " + QuotedName(path.string()) + ": " + std::strerror(errno));
  }
  Status checked = check(static_cast<std::uint64_t>(file.st_size));
  for (int attempt = 1; !checked.ok() && attempt < kAttempts; ++attempt) {
    const std::optional<SizeCheckInputs> before = ReadSizeCheckInputs(path, fd);
    if (!before) return checked;
    checked = check(before->file_size);
    if (checked.ok() || ReadSizeCheckInputs(path, fd) == before) return checked;
  }
  return checked;
}

}  // namespace

bool HasJournalBeside(const std::filesystem::path& path) {
  struct stat beside {};
  return ::lstat((path.string() + "-journal").c_str(), &beside) == 0 && beside.st_size > 0;
}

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
  // A journal beside the file is part-way through a change that SQLite
  // undoes when it opens the file: the size is held to its header once it
  // has (CheckOpenedObjectFileSize).
  if (HasJournalBeside(path)) return Status::Ok();
  return CheckSizeSteadily(path, fd.get());
}

Status CheckOpenedObjectFileSize(const std::filesystem::path& path) {
  fs::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    return Failure(LoadError::kStorage,
                   "cannot examine object file " + QuotedName(path.string()) + ": " + std::strerror(errno));
  }
  return CheckSizeSteadily(path, fd.get());
}

void SetSizeCheckStepForTesting(void (*step)()) { size_check_step = step; }

}  // namespace pl::objstore
