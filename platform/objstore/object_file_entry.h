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
// a whole number of pages). A log beside the file that holds commits (as
// SQLite reads it) holds some pages in the file's stead: the file must hold
// the others. A file with a journal beside it is part-way through a change
// that SQLite undoes when it opens the file, so its size is checked only
// once it is open (CheckOpenedObjectFileSize).
Status CheckWholeObjectFile(const std::filesystem::path& path, struct stat& info);

// Whether a journal of some content is beside the object file at `path`.
bool HasJournalBeside(const std::filesystem::path& path);

// The size check of CheckWholeObjectFile, whatever lies beside the file.
// REQUIRES: SQLite has opened and read the file (and so undone a change a
// journal held), and holds a lock that keeps writers out.
Status CheckOpenedObjectFileSize(const std::filesystem::path& path);

// For tests: `step` runs inside each size check, after the file's size is
// taken and before the log beside it is read. Null (the default) runs none.
void SetSizeCheckStepForTesting(void (*step)());

}  // namespace pl::objstore
