// A file of the directory being packed, as libzip reads it: through a
// descriptor of platform/fs rather than one libzip opens and closes itself.
// The directory may hold object files that a connection of this process
// keeps open, and closing any other descriptor of such a file would end that
// connection's locks on it (platform/fs/kept_locks.h); a descriptor of
// platform/fs stays open until the connection lets the file go.
#pragma once

#include <zip.h>

#include <filesystem>

namespace pl::archive {

// A libzip source of the regular file at `path` (its size and time taken
// now, its bytes when libzip reads them), owned by `archive` once made:
// libzip frees it. nullptr when the file cannot be examined or the source
// not made; `path` is no link and no special file, or its open fails.
zip_source_t* NewPackedFileSource(zip_t* archive, const std::filesystem::path& path);

}  // namespace pl::archive
