// One object file ("X.aee") open in this process: named objects, their slots
// and the facets of those slots, kept in an SQLite database.
//
// Writes run inside one transaction that starts with the first write and
// ends with Commit or Close; a crash or a killed process leaves the file as
// of the last Commit. The first write holds the file's directory for changes
// (platform/fs/directory_holds.h), and is refused while another process puts
// a new state of that directory in place whole. A file this process writes goes through a write-ahead
// log beside it ("X.aee-wal", with its index "X.aee-shm"), so that a commit
// flushes the log once; Close and MakeWhole fold the log back into the file
// and remove it, so that a file at rest, or about to be copied, is a single
// file in the rollback-journal form again. Statements are prepared once per
// open file and reused. Object and slot names are exact texts (letter case
// counts). Slots and objects keep the order in which they were first
// written.
//
// Damage inside a file is found by the statements that meet it, each of
// which fails naming the file (and is counted, see storage_failures.h); a
// file found damaged takes no more writes, and what was written to it and
// not committed is dropped, so that nothing is ever written over damage.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/fs/kept_locks.h"
#include "platform/fs/unique_fd.h"
#include "platform/objstore/load_error.h"
#include "platform/objstore/value.h"
#include "platform/sqlite/sqlite.h"

namespace pl::objstore {

using pl::sqlite::Connection;
using pl::sqlite::Statement;

class ObjectFile {
 public:
  // What Open checks before it answers, in a time that does not grow with
  // the file: its header and, by default, every statement prepared, so that
  // a file that lacks a table is refused with its name; a repair, which
  // reads what it can of a damaged file, checks the header alone.
  enum class OpenCheck { kStatements, kHeader };

  // Opens an existing object file: read-write, or read-only when the file
  // cannot be written. kNoFile when it is missing, kStorage when it is not
  // an object file or fails the check (counted as storage_failures.h says).
  static Result<std::unique_ptr<ObjectFile>> Open(const std::filesystem::path& path,
                                                  OpenCheck check = OpenCheck::kStatements);

  // Puts a new, empty object file at `path`, complete on disk when this
  // returns: it is built under a unique temporary name beside the target and
  // linked into place, so no half-made file is ever seen under the name.
  // kFileExists when something is there already.
  static Status CreateEmpty(const std::filesystem::path& path);

  ObjectFile(const ObjectFile&) = delete;
  ObjectFile& operator=(const ObjectFile&) = delete;
  // Commits what was written (best effort) and closes.
  ~ObjectFile();

  const std::filesystem::path& path() const { return path_; }
  // The file this connection was opened on (device and inode), which its
  // path may no longer name once the file is replaced or removed.
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }
  bool read_only() const { return read_only_; }
  bool has_uncommitted_writes() const { return in_transaction_; }

  // How many of the file's pages the connection keeps in memory. A file is
  // opened with the large cache, in which a transaction's changed pages stay
  // in memory until its commit up to 64 MiB and spill past that; a writer of one transaction that changes
  // far more than that (an import that fills a file) asks for the small one
  // (2 MiB), in which changed pages spill into the log before the commit, so
  // that memory does not grow with the transaction; it costs writing some
  // pages more than once. It holds for the connection until asked again, also
  // while the file is idle after a close by name: the writer asks for the
  // large cache again when it is done.
  enum class PageCache { kLarge, kSmall };
  void SetPageCache(PageCache cache);

  // Equal versions of an object, taken from the same open file, mean that
  // its slots are as they were: a write to the object here, a rollback, or
  // another connection's commit gives it a new version.
  struct ObjectVersion {
    std::uint64_t connection = 0;  // renewed on a rollback
    std::uint64_t object = 0;      // the object's last write here
    std::int64_t others = 0;       // commits of other connections
    friend bool operator==(const ObjectVersion&, const ObjectVersion&) = default;
  };
  Result<ObjectVersion> VersionOf(std::string_view object);
  // Counts the writes, commits and discards of every object file of the
  // process. While the count stands still, a file that holds its write
  // transaction reads as it did: no other connection can commit meanwhile.
  static std::uint64_t ChangesInProcess();

  // Objects. CreateObject keeps an existing object as it is. `parents` is
  // the object's list of parent names, one a line.
  Result<bool> ObjectExists(std::string_view object);
  Status CreateObject(std::string_view object, std::string_view parents = {});
  Status DeleteObject(std::string_view object);
  Result<std::vector<std::string>> ObjectNames();
  Result<std::string> Parents(std::string_view object);

  // Slots. A missing object gives kNoObject, a missing slot kNoSlot.
  Result<SlotValue> GetSlot(std::string_view object, std::string_view slot);
  Status PutSlot(std::string_view object, std::string_view slot, const SlotValue& value);
  // Adds the slot holding `value` unless the object has it already (it then
  // keeps its value and place); a missing object is made first.
  Status AddSlot(std::string_view object, std::string_view slot, const SlotValue& value);
  Status DeleteSlot(std::string_view object, std::string_view slot);
  Result<std::vector<std::string>> SlotNames(std::string_view object);
  // The names of the object's slots that begin with `prefix`, in write
  // order, found through the index (names in UTF-8).
  Result<std::vector<std::string>> SlotNamesWithPrefix(std::string_view object, std::string_view prefix);
  Result<std::vector<NamedSlot>> Slots(std::string_view object);

  // Facets of a slot, kept apart from the slot's value: a slot's value can
  // change without losing its facets. A missing facet gives kNoSlot.
  Result<Facet> GetFacet(std::string_view object, std::string_view slot, std::string_view facet);
  Status PutFacet(std::string_view object, std::string_view slot, const Facet& facet);
  Status DeleteFacet(std::string_view object, std::string_view slot, std::string_view facet);
  Status DeleteFacets(std::string_view object, std::string_view slot);
  Result<std::vector<Facet>> Facets(std::string_view object, std::string_view slot);
  // Every slot of the object in write order, each with its facets as Facets
  // lists them, read in one statement rather than one for each slot.
  Result<std::vector<SlotFacets>> FacetsOfEverySlot(std::string_view object);
  // What GetFacet answers for a facet the slot lacks, of an object that exists.
  Status MissingFacet(std::string_view object, std::string_view slot, std::string_view facet) const;
  // The names of the slots that carry facets, in the order of their first
  // facet; none for a missing object.
  Result<std::vector<std::string>> SlotsWithFacets(std::string_view object);

  // Whether SQLite's integrity check finds the file whole: false for a
  // file it finds damaged (or cannot read for damage), a failure when the
  // check cannot run for another reason.
  Result<bool> IsIntact();

  // Makes what was written durable. A file found damaged, and a commit that
  // fails for a test (test_hooks.h), drop what was written instead.
  Status Commit();
  // Commits, then folds the write-ahead log back into the file and removes
  // it, so that the file on disk alone holds every commit (a reading goes
  // on); the next write starts a log again. Fails while another process has
  // the file open: the log then stays until the last of them closes it.
  Status MakeWhole();
  bool has_log() const { return logged_; }
  // Reads from here to EndRead see one state of the file under one shared
  // lock, rather than taking and releasing it for every statement; other
  // processes cannot commit meanwhile, so a reading is kept short. A write
  // ends it and begins the write transaction, which EndRead leaves alone.
  // With the log, the lock is a shared lock of this open file on the byte
  // of the log's index that every writer locks exclusively, so that other
  // writers wait as they do for a reader of the rollback form. It is not
  // taken while another process is writing: the reading then sees the state
  // its first read found. (Closing a descriptor drops the process's record
  // locks on the file, so the index is held open until the connection has
  // closed; another connection of this process to the same file would lose
  // its locks then.)
  Status BeginRead();
  Status EndRead();
  // Begins the write transaction now (the writes begin it by themselves),
  // so that the reads a change rests on come after it: another process's
  // write waits for this one's commit rather than coming in between.
  Status BeginWrite();
  // Parts of the write transaction, for a change that reaches the file whole
  // or not at all. BeginPart begins the write transaction (as BeginWrite)
  // and a part of it; parts nest. While a part is open Commit commits
  // nothing: the steps of the change, which commit as they go, wait for its
  // end. EndPart with `keep` leaves the part's writes in the transaction for
  // the next commit; without, it drops them, and only them. When a failed
  // statement took the transaction with it, EndPart fails and the file is
  // as last committed, every part ended.
  Status BeginPart();
  Status EndPart(bool keep);
  bool in_part() const { return parts_ > 0; }
  // Commits, then releases the database; the object is unusable afterwards.
  Status Close();
  // Drops what was not committed and releases the database (before removal).
  void Discard();

 private:
  enum Sql : int;
  ObjectFile(std::filesystem::path path, fs::KeptLocks kept_locks, Connection connection, bool read_only,
             dev_t device, ino_t inode);

  Result<Statement*> Prepared(Sql which);
  // Steps a reading statement: a read that fails for a test fails here.
  int ReadStep(Statement& stmt);
  // Drops the write transaction, its writes lost.
  void RollBackWrites();
  // Gives the object a new version.
  void Touch(std::string_view object);
  // Drops what was not committed and ends a reading; the file stays usable.
  void RollBack();
  // Switches the file to the write-ahead log (when it is in the rollback
  // form) and writes the log's header, flushed once, so that no commit pays
  // for it; logged_ then says the file has the log.
  Status StartLog();
  // Back to the rollback form, the log folded in and removed.
  Status LeaveLog();
  void TakeReadingLock();
  void ReleaseReadingLock();
  // Whether the path still names the file this connection was opened on.
  bool StillAtPath() const;
  // The log and index this connection made, remembered by their inodes, so
  // that ones left beside a name another file has taken are removed.
  void RememberLogFiles();
  void RemoveLogFilesLeftBehind() const;
  // One slot row of the object by `which` (a put or an add), with `value`.
  Status WriteSlotRow(Sql which, std::int64_t object_id, std::string_view slot, const SlotValue& value);
  // The failure of the last statement; damage found marks the file
  // damaged, and damage and failures of the disk are counted.
  Status StorageFailure(std::string_view action);
  Status MissingObject(std::string_view object) const;
  Result<std::int64_t> ObjectId(std::string_view object);
  // kNoObject when the object is missing, else kNoSlot.
  Status MissingSlotOrObject(std::string_view object, std::string_view slot);

  std::filesystem::path path_;
  // Outlives the connection: a descriptor of the file closed here meanwhile
  // would end the connection's locks.
  fs::KeptLocks kept_locks_;
  Connection connection_;
  bool read_only_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  bool in_transaction_ = false;
  int parts_ = 0;
  bool reading_ = false;
  bool logged_ = false;
  bool log_started_ = false;  // its header written by this connection
  bool log_refused_ = false;  // another process held the file: no retry
  Status damage_;             // the first damage a statement found
  int planted_failure_ = 0;   // the errno of a failure a test planted
  fs::UniqueFd log_index_;    // for the reading lock
  std::array<ino_t, 2> log_inodes_{};  // of "-wal" and "-shm", 0 when unknown
  std::array<Statement, 27> statements_;
  std::uint64_t connection_version_;
  std::unordered_map<std::string, std::uint64_t> object_versions_;
  // The object ObjectId answered last in the open write transaction.
  std::optional<std::pair<std::string, std::int64_t>> last_object_id_;
};

// Removes the files SQLite keeps beside an object file while it is written
// ("-journal", "-wal", "-shm"): once the file is gone or replaced, a journal
// or log left there would be played back into whatever takes its name.
void RemoveFilesBeside(const std::filesystem::path& path);

}  // namespace pl::objstore
