// What identifies one version of a file on disk without reading it: device,
// inode, size, modification time and change time to the nanosecond. A file
// replaced atomically gets a new inode, and one written in place a new change
// time (which the system sets from its own clock at every write, and no
// program can set) unless the write falls within the same tick of the clock
// file times come from; see IsSettled.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace pl::fs {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` (symbolic links followed); nullopt when
// there is no such file or it cannot be examined.
std::optional<FileStamp> StampOf(const std::string& path);

// The stamp of the open file `fd`; nullopt when it cannot be examined.
std::optional<FileStamp> StampOfOpenFile(int fd);

// Whether `path`, taken as given (no letter case resolved, a symbolic link
// not followed), names the open file `fd` now: false once the file was
// removed or renamed, even when another file has taken its name since.
bool IsOpenFileAt(int fd, const std::string& path);

// True when the stamp's change time is far enough in the past that a later
// write in place must show a different one: the file system takes times
// from a coarse clock, so two writes a few milliseconds apart can carry the
// same one. Only a settled stamp may stand for the file's content. The
// modification time plays no part: a program may set it to any time, also
// one in the future, and a file so dated settles like any other.
bool IsSettled(const FileStamp& stamp);
// The same at the time `now_ns` (nanoseconds since the epoch).
bool IsSettledAt(const FileStamp& stamp, std::int64_t now_ns);

}  // namespace pl::fs
