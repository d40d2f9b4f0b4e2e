// The archive engine: a directory (a scenario's) packed into, and unpacked from,
// ordinary zip files (readable by any zip tool).
//
// The two archives of a scenario split its files by place, and always so:
// the project archive ("pzp", kind 1) holds the files that match the masks
// directly in the scenario directory; the second archive ("szp", kind 2)
// holds those that match in its subdirectories, under their relative paths.
// Together they carry every matching file of the tree. Lock files ("*.lck")
// are never packed nor unpacked, and neither are links or special files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/status.h"

namespace pl::archive {

enum class ArchiveKind { kProject = 1, kSecond = 2 };

// Called with the entries done and the entries in all, as work goes on.
using ArchiveProgress = std::function<void(std::size_t done, std::size_t total)>;

// Limits that keep a hostile archive from filling the disk. The sizes its
// entries claim must add up to no more than kMaxUnpackedBytes and than the
// space free where it is unpacked, and no entry may write more bytes than it
// claims, so a bomb is refused before anything is written or cut off at its
// claim. How tightly an entry is packed says nothing: a file of blanks packs
// at some 1000:1 and is as honest as any.
inline constexpr std::size_t kMaxArchiveEntries = 200000;
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{64} << 30;

// Whether a file name matches one of the masks ("*.d0?"), without regard to case.
bool MatchesMask(const std::string& name, const std::vector<std::string>& masks);

// Writes the archive of `kind` from `directory`, which must be no tree
// pl::fs::CheckTreeSource refuses (the file system's root, a system
// directory), replacing `archive_path`
// only once the new archive is whole and on disk. The new archive is written
// beside the old one (see zip_engine_output.h) and, whether new or replacing
// an old one, gets the mode of a new file (0666 less the umask), so that
// whoever may read the directory's other files may read it. Files left there
// by packs that were killed are removed first.
Status PackArchive(const std::string& archive_path, const std::string& directory,
                   const std::vector<std::string>& masks, ArchiveKind kind, const ArchiveProgress& progress = {});

// Writes the archive's files into `directory`. The whole archive is checked
// first: an entry that is absolute, climbs with "..", is a link, or that
// would pass the limits above refuses the archive before anything is
// written.
// Files are written under temporary names, flushed to disk together and
// only then moved over their targets (an existing name of another letter
// case is the one replaced, keeping its mode), so a failed or interrupted
// unpack leaves each file old or new, never cut. The temporary files that
// unpacks killed on the way left in `directory` are removed first (see
// zip_engine_pending.h).
Status UnpackArchive(const std::string& archive_path, const std::string& directory,
                     const ArchiveProgress& progress = {});

}  // namespace pl::archive
