// The directories this process changes, each held by a flock of the
// directory itself (no lock file among its files), which every process that
// changes it takes the same way:
//   - shared while files in it are changed in place (HoldForChanges, taken at
//     the first change of a file there), which other processes may do too;
//   - exclusive while an operation makes the directory's next state beside
//     it and puts it in place whole (DirectoryLock): no other process
//     changes a file in it meanwhile, whose change the exchange would drop.
// A hold belongs to the process, whichever part of it took it: asked for
// again it is answered at once. A directory once changed stays held shared
// until the process ends, so that no other process replaces it under the
// changes this one still makes. One thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::fs {

namespace detail {
struct HeldDirectory;
}

// Holds `dir` (empty: the current directory) shared from now until the
// process ends (at once when this process holds it already). Refused,
// naming it, while another process holds it exclusively.
PL_EXPORT Status HoldForChanges(const std::filesystem::path& dir);

// How many changes HoldForChanges has refused in this process (compare two
// readings), and the reason of the last; many callers answer a change that
// failed without its reason.
PL_EXPORT std::uint64_t RefusedChangeCount();
PL_EXPORT std::string LastRefusedChange();

// An exclusive hold of a directory for as long as the object lives; shared
// after it, until the process ends.
class DirectoryLock {
 public:
  // Waits for the hold until `deadline` at most; nothing (and no failure)
  // when another process holds the directory then. `path` is resolved as
  // ResolveExisting does; fails when it names no directory. A directory put
  // in the path's place while this waited is the one held.
  static Result<std::optional<DirectoryLock>> TakeBefore(std::string_view path,
                                                         std::chrono::steady_clock::time_point deadline);

  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&&) = delete;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  ~DirectoryLock();

  // The directory `replacement`, which is to be exchanged with the held one,
  // is held as it is, so that the path stays held through the exchange.
  Status HoldReplacement(const std::filesystem::path& replacement);

 private:
  explicit DirectoryLock(detail::HeldDirectory* held) : held_{held} {}

  std::vector<detail::HeldDirectory*> held_;  // each made exclusive once by this lock
};

}  // namespace pl::fs
