// The ".vds" data-share file: an SQLite database (format "pl-vds", version 2)
// holding the records (GUID, class, type text), their scalar, reference and
// qualified values, their array entries in order and their own variables in
// order (a version-1 file, which has no own variables, is read too). A file
// is checked whole before anything is taken from it, and read from the file
// as the records are built rather than copied into memory first; writing builds
// a complete new database in memory and replaces the file atomically, so the
// file on disk is always either the old data share or the new one.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/fs/file_stamp.h"
#include "platform/vdb/errors.h"

namespace pl::vdb {

class DataShare;

// Loads `file` into `share`, which must be empty, and gives the share the
// version of the file it read. Fails with kVdbFileNotFound, kVdbFileAccess or
// kVdbFileCorrupt and a description naming the file.
VdbStatus ReadVdsFile(const std::filesystem::path& file, DataShare& share);

// Writes `share` to `file`; on failure the file is unchanged. With a
// `version`, the file there must still be that version: one that another
// process replaced or changed since is not written over, and the write fails
// with kVdbFileAccess saying so (a file removed since is written anew).
// Writers of one file take turns under an exclusive lock of the file they
// replace. On success `version` is the version written.
VdbStatus WriteVdsFile(const DataShare& share, const std::filesystem::path& file,
                       std::optional<pl::fs::FileStamp>& version);

}  // namespace pl::vdb
