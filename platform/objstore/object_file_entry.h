// What the entry at an object file's name must be before SQLite is let near
// it. SQLite follows a symbolic link, waits on a FIFO and reads a file cut
// short as if its missing pages were zeros, so a link, anything but a
// regular file, and a file whose size is not the whole number of pages its
// header gives are refused here, each with its name and reason.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "platform/objstore/load_error.h"

namespace pl::objstore {

// The application number of the database (in its header at offset 68) that
// marks it as one of our object files ("PLOF").
inline constexpr std::uint32_t kObjectFileApplicationId = 0x504C4F46;

// The entry at `path` itself (a link at the last name is not followed):
// kNoFile when there is none, kStorage when it is a link or not a regular
// file. On success, `info` describes the file.
Status CheckObjectFileEntry(const std::filesystem::path& path, struct stat& info);

// CheckObjectFileEntry, then the header and the size: kStorage when the
// file does not begin with the header of an object file, or its size is not
// the pages its header counts (or, where the header's count is not kept, not
// a whole number of pages). A file with a journal or a log beside it is part-way
// through a change that SQLite completes or undoes when it opens the file,
// so its size is not held to its header then.
Status CheckWholeObjectFile(const std::filesystem::path& path, struct stat& info);

}  // namespace pl::objstore
