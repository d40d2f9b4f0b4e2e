/*
 * Turns stat results into stamps that compare as plain values, and judges whether a stamp is old
 * enough to rely on. Paths and descriptors go through one conversion, so their stamps of an
 * unchanged file are equal.
 */
#include "platform/fs/file_stamp.h"

#include <sys/stat.h>
#include <time.h>

namespace pl::fs {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
// Well above the tick of the coarse clock file times come from.
constexpr std::int64_t kSettleNs = 100'000'000;

FileStamp StampFrom(const struct stat& info) {
  return FileStamp{info.st_dev, info.st_ino, static_cast<std::int64_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec,
                   static_cast<std::int64_t>(info.st_ctim.tv_sec) * kNsPerSecond + info.st_ctim.tv_nsec};
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return StampFrom(info);
}

std::optional<FileStamp> StampOfOpenFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return StampFrom(info);
}

bool IsOpenFileAt(int fd, const std::string& path) {
  struct stat open_file {};
  struct stat named {};
  // Inode numbers are unique only within a device, so both must match. A failed call on either
  // side counts as no match.
  return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 && open_file.st_dev == named.st_dev &&
         open_file.st_ino == named.st_ino;
}

bool IsSettled(const FileStamp& stamp) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return IsSettledAt(stamp, static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec);
}

// A change 10 ms old gives 10,000,000, below the limit, so it is unsettled; a change time ahead of
// the clock gives a negative age and is unsettled too.
bool IsSettledAt(const FileStamp& stamp, std::int64_t now_ns) { return now_ns - stamp.changed_ns > kSettleNs; }

}  // namespace pl::fs
