// Flushing files, directories and whole file systems to disk. Every flush
// the tree's own code makes goes through here, so that tests can see when
// one happens and benchmarks can count them.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/export.h"

namespace pl::fs {

enum class SyncKind { kFile, kDirectory, kFileSystem };

// Flushes the open file `fd` (fsync). False on failure, with errno set.
[[nodiscard]] bool SyncFile(int fd);

// Flushes the entries of `dir` (a new or renamed name in it). False when the
// directory cannot be opened or flushed, with errno set.
[[nodiscard]] bool SyncDirectory(const std::filesystem::path& dir);

// Flushes everything written to the file system that holds `path` (syncfs).
// False on failure, with errno set.
[[nodiscard]] bool SyncFileSystem(const std::filesystem::path& path);

// Counts a flush that a library makes by itself (SQLite through the object
// store's file layer), so that SyncCount covers it too.
void CountSyncMadeElsewhere(SyncKind kind);

// The flushes asked for so far by this process, of every kind.
PL_EXPORT std::uint64_t SyncCount();

// Called with the kind of every flush just before it is made, on the thread
// that makes it; for tests that check what is on disk when. nullptr stops
// the calls. Set it while no other thread flushes.
using SyncObserver = void (*)(SyncKind kind);
void SetSyncObserver(SyncObserver observer);

}  // namespace pl::fs
