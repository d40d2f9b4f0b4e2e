// Moving and naming entries on paths taken as given (no letter case
// resolved: the callers have resolved them, or made them, already). Each is
// one system call, so each is atomic: a crash leaves the old state or the new.
#pragma once

#include <filesystem>

#include "platform/status.h"

namespace pl::fs {

// Each holds the directory it changes for changes from then on, and is
// refused while another process puts a new state of that directory in place
// whole (directory_holds.h).

// Renames `from` to `to`, replacing a file (or, for a directory, an empty
// directory) at `to`.
Status RenamePath(const std::filesystem::path& from, const std::filesystem::path& to);

// Swaps two existing entries: `a` then names what `b` did and `b` what `a`
// did; neither name is ever missing on the way.
Status ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b);

// Makes `name` a second name of the file `existing`; never replaces an entry.
Status LinkFile(const std::filesystem::path& existing, const std::filesystem::path& name);

// Called just before every rename, exchange and link platform/fs makes (an
// atomic replacement's and a published file's among them), on the thread
// that makes it; for tests that stop a process at each step in turn. nullptr
// stops the calls. Set it while no other thread renames.
using RenameObserver = void (*)();
void SetRenameObserver(RenameObserver observer);

}  // namespace pl::fs
