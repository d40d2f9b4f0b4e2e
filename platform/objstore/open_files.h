// The object files open in this process, keyed by their absolute path, and
// the mapping from the names callers use to those files. A name is the file
// name without ".aee", bare (the current directory) or with a path in either
// separator; it is resolved without regard to letter case. Opening a file
// that is open already is a no-op; one close closes it.
//
// Closing by name does not end a file's transaction: the file is kept
// connected with what was written (see IdleFiles), and the next open goes on
// in it. The commit points are CommitAll and CloseAll, and the copy and the
// removal of a file; until one comes, other processes and a process killed
// meanwhile see each file as last committed. From open to close, a file's
// reads share one shared lock (other processes' commits wait for the close).
//
// A file written here has a write-ahead log beside it while it is connected
// (see ObjectFile). Before the operations of platform/fs and the archives
// copy, move, pack, replace or remove a file or a directory, the object
// files there are committed and made whole: those this process holds, and
// those left with a log by a process that ended without closing them. So a
// copy never misses a commit kept in a log, and no log stays beside a name
// for the next file of that name to read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/objstore/load_error.h"
#include "platform/objstore/idle_files.h"
#include "platform/objstore/object_file.h"

namespace pl::objstore {

inline constexpr std::string_view kObjectFileExtension = ".aee";

class OpenFiles {
 public:
  // The table of this process. The system runs on the host's one thread.
  static OpenFiles& Instance();

  OpenFiles();
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;
  ~OpenFiles();

  // The open file of that name; kFileNotOpen when it is not open.
  Result<ObjectFile*> Find(std::string_view name);
  bool IsOpen(std::string_view name) { return Find(name).ok(); }
  // Whether the file at `path` (as LocateExisting gives it) is connected
  // here: open, or closed and kept idle.
  bool IsConnected(const std::filesystem::path& path);

  // Opens an existing file (kNoFile when missing). With `for_write`, a file
  // that cannot be written is refused.
  Result<ObjectFile*> Open(std::string_view name, bool for_write);
  // Closes; kFileNotOpen when it was not open. The file stays connected,
  // uncommitted writes and all, among the idle files for a later Open; a
  // failure is that of committing the file this pushed out of that pool.
  // Under a CloseHold the file stays open until the hold ends.
  Status Close(std::string_view name);

  // While a hold lives, a file closed by name stays open, its reads under
  // the one lock they share, and is closed when the last hold ends: a run
  // of operations that each open and close the same few files takes each
  // file's lock once rather than once per operation. Holds nest. A hold of
  // a directory holds only the files at or under it: a process's private
  // copy of a scenario, say, while the files others write are closed as
  // usual, their writes not kept waiting.
  class CloseHold {
   public:
    CloseHold();
    explicit CloseHold(const std::filesystem::path& directory);
    CloseHold(const CloseHold&) = delete;
    CloseHold& operator=(const CloseHold&) = delete;
    ~CloseHold();

   private:
    std::optional<std::string> under_;  // canonical; none for every file
  };
  // Makes a new file on disk and opens it; kFileExists when there is one.
  Result<ObjectFile*> Create(std::string_view name);
  // Removes the file (closing it first, without committing).
  Status Remove(std::string_view name);
  // Copies a file over another (committing the source first, and dropping
  // what the target held uncommitted). The target is replaced atomically.
  Status Copy(std::string_view source, std::string_view target);
  // Checks the file and rebuilds it when damaged (see repair.h); a file
  // kept idle here is committed and closed first, and a file open here is
  // in use and refused.
  Status Repair(std::string_view name);
  // Commits every open and idle file; the first failure is reported, all
  // are tried.
  Status CommitAll();
  // Commits and closes every open and idle file.
  Status CloseAll();
  // Commits and makes whole every object file at `path` or under it, open or
  // idle here or left with a log; the first failure is reported.
  Status MakeWholeUnder(const std::filesystem::path& path);
  // Ends this process's use of every open and idle file at `path` or under
  // it, before the directory is moved or dropped whole: with kCommit each
  // file is committed and closed (the first failure is reported, all are
  // tried; a file that fails keeps its last committed state), with kDiscard
  // each is closed with what it held uncommitted dropped.
  enum class Ending { kCommit, kDiscard };
  Status CloseUnder(const std::filesystem::path& path, Ending ending);

  // The on-disk path of an existing object file of that name: kNoFile when
  // there is none, kStorage (counted) when the entry is a link or not a
  // regular file.
  static Result<std::filesystem::path> LocateExisting(std::string_view name);

 private:
  static Result<std::filesystem::path> LocateForCreate(std::string_view name);
  // Find, setting `no_file` (when not null) to the failure of looking for
  // the file on disk when it did so and found none.
  Result<ObjectFile*> Find(std::string_view name, Status* no_file);
  // The idle file a name resolved before leads to, opened again (its path
  // checked by the pool); nullptr when there is none.
  ObjectFile* TakeIdle(std::string_view name);
  // The canonical path of the existing file of that name, remembered.
  Result<std::string> KeyOf(std::string_view name);
  void Forget(const ObjectFile* file);
  // Takes the file out of the table (and its names), handing back its key.
  std::pair<std::string, std::unique_ptr<ObjectFile>> Release(const ObjectFile* file);

  // Hashes texts, also a std::string_view looked up without a copy.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  std::map<std::string, std::unique_ptr<ObjectFile>> files_;  // by canonical path
  // Names already resolved, as absolute text as given, to spare the disk
  // look-ups of case-insensitive resolution on every call.
  std::unordered_map<std::string, ObjectFile*, TextHash, std::equal_to<>> by_name_;
  // Names resolved before, to the canonical path they led to, so that
  // asking whether a file is open, or opening again a file closed by name,
  // resolves nothing on disk while that path still names a file.
  std::unordered_map<std::string, std::string> keys_by_name_;
  // Whether a close of the file waits for the holds to end.
  bool Held(const ObjectFile* file) const;

  IdleFiles idle_;
  int close_holds_ = 0;
  std::multiset<std::string> held_directories_;  // of the holds of a directory
  std::set<std::string> held_closes_;            // names closed under a hold
};

// Ok for a usable file name: its last component, with ".aee", passes the
// name check of platform/fs (no "..", no control characters, not too long).
Status CheckObjectFileName(std::string_view name);

}  // namespace pl::objstore
