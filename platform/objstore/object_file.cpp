#include "platform/objstore/object_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/fs/directory_holds.h"
#include "platform/fs/sync.h"
#include "platform/fs/temp.h"
#include "platform/objstore/commit_count.h"
#include "platform/objstore/counting_vfs.h"
#include "platform/objstore/object_file_entry.h"
#include "platform/objstore/quoted_name.h"
#include "platform/objstore/read_count.h"
#include "platform/objstore/storage_failures.h"
#include "platform/objstore/test_hooks.h"

namespace pl::objstore {

namespace stdfs = std::filesystem;

namespace {

constexpr std::int64_t kApplicationId = kObjectFileApplicationId;
constexpr int kFormatVersion = 1;

constexpr const char* kSchema =
    "PRAGMA application_id = 1347178310;"
    "PRAGMA user_version = 1;"
    "BEGIN;"
    "CREATE TABLE objects(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, parents TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE slots(id INTEGER PRIMARY KEY, object_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " kind INTEGER NOT NULL, value BLOB, number REAL, units TEXT, UNIQUE(object_id, name));"
    "CREATE TABLE facets(id INTEGER PRIMARY KEY, object_id INTEGER NOT NULL, slot TEXT NOT NULL,"
    " name TEXT NOT NULL, type INTEGER NOT NULL, kind INTEGER NOT NULL, value BLOB, number REAL, units TEXT,"
    " UNIQUE(object_id, slot, name));"
    "COMMIT;";
static_assert(kApplicationId == 1347178310);

// List entries are kept as one blob, each entry followed by a NUL: entries
// are C texts and cannot hold one, so any text round-trips.
std::string EncodeList(const std::vector<std::string>& entries) {
  std::string blob;
  for (const std::string& entry : entries) {
    blob += entry;
    blob += '\0';
  }
  return blob;
}

std::vector<std::string> DecodeList(std::string_view blob) {
  std::vector<std::string> entries;
  std::size_t begin = 0;
  while (begin < blob.size()) {
    std::size_t end = blob.find('\0', begin);
    if (end == std::string_view::npos) end = blob.size();
    entries.emplace_back(blob.substr(begin, end - begin));
    begin = end + 1;
  }
  return entries;
}

// Binds kind, value, number and units at `first` and the three after it.
void BindValue(Statement& stmt, int first, const SlotValue& value, std::string& list_blob) {
  stmt.BindInt(first, static_cast<int>(value.kind));
  switch (value.kind) {
    case SlotKind::kText:
      stmt.BindText(first + 1, value.text);
      stmt.BindNull(first + 2);
      stmt.BindNull(first + 3);
      break;
    case SlotKind::kNumber:
      stmt.BindNull(first + 1);
      stmt.BindDouble(first + 2, value.number);
      stmt.BindText(first + 3, value.units);
      break;
    case SlotKind::kList:
      list_blob = EncodeList(value.list);
      stmt.BindBlob(first + 1, list_blob);
      stmt.BindNull(first + 2);
      stmt.BindNull(first + 3);
      break;
  }
}

// Reads kind, value, number and units from `first` and the three after it.
SlotValue ColumnValue(const Statement& stmt, int first) {
  SlotValue value;
  switch (static_cast<SlotKind>(stmt.ColumnInt(first))) {
    case SlotKind::kNumber:
      value.kind = SlotKind::kNumber;
      // SQLite stores a bound NaN as NULL; a number slot holds NULL for no other value.
      value.number = stmt.ColumnIsNull(first + 2) ? std::numeric_limits<double>::quiet_NaN() : stmt.ColumnDouble(first + 2);
      value.units = std::string(stmt.ColumnText(first + 3));
      break;
    case SlotKind::kList:
      value.kind = SlotKind::kList;
      value.list = DecodeList(stmt.ColumnText(first + 1));
      break;
    case SlotKind::kText:
    default:
      value.text = std::string(stmt.ColumnText(first + 1));
      break;
  }
  return value;
}

// Resets a statement when the scope ends, whichever way it ends.
class ResetOnExit {
 public:
  explicit ResetOnExit(Statement& stmt) : stmt_(stmt) {}
  ~ResetOnExit() { stmt_.Reset(); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  Statement& stmt_;
};

// Object files are opened through the counting file layer, so that their
// flushes are counted with the tree's own.
Result<Connection> OpenConnection(const std::string& path, bool writable) {
  return Connection::Open(path, "object file", {.writable = writable, .vfs = CountingVfsName()});
}

bool CanWrite(const stdfs::path& path) {
  // The journal is made beside the file, so the directory must take it too.
  const stdfs::path dir = path.has_parent_path() ? path.parent_path() : stdfs::path(".");
  return ::access(path.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

}  // namespace

enum ObjectFile::Sql : int {
  kBegin,
  kBeginRead,
  kCommit,
  kRollback,
  kObjectId,
  kInsertObject,
  kDeleteObject,
  kDeleteObjectSlots,
  kDeleteObjectFacets,
  kObjectNames,
  kParents,
  kGetSlot,
  kPutSlot,
  kDeleteSlot,
  kSlotNames,
  kSlots,
  kGetFacet,
  kPutFacet,
  kDeleteFacet,
  kDeleteFacets,
  kFacets,
  kSlotsWithFacets,
  kSlotNamesWithPrefix,
  kAddSlot,
  kSlotsAndFacets,
  kIntegrityCheck,
  kDataVersion,
  kSqlCount,
};

namespace {

constexpr const char* kSqlText[] = {
    "BEGIN IMMEDIATE",
    "BEGIN DEFERRED",
    "COMMIT",
    "ROLLBACK",
    "SELECT id FROM objects WHERE name = ?1",
    "INSERT INTO objects(name, parents) VALUES(?1, ?2) ON CONFLICT(name) DO NOTHING",
    "DELETE FROM objects WHERE id = ?1",
    "DELETE FROM slots WHERE object_id = ?1",
    "DELETE FROM facets WHERE object_id = ?1",
    "SELECT name FROM objects ORDER BY id",
    "SELECT parents FROM objects WHERE name = ?1",
    "SELECT s.kind, s.value, s.number, s.units FROM slots s JOIN objects o ON o.id = s.object_id"
    " WHERE o.name = ?1 AND s.name = ?2",
    "INSERT INTO slots(object_id, name, kind, value, number, units) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
    " ON CONFLICT(object_id, name) DO UPDATE SET kind = excluded.kind, value = excluded.value,"
    " number = excluded.number, units = excluded.units",
    "DELETE FROM slots WHERE object_id = (SELECT id FROM objects WHERE name = ?1) AND name = ?2",
    "SELECT s.name FROM slots s JOIN objects o ON o.id = s.object_id WHERE o.name = ?1 ORDER BY s.id",
    "SELECT s.name, s.kind, s.value, s.number, s.units FROM slots s JOIN objects o ON o.id = s.object_id"
    " WHERE o.name = ?1 ORDER BY s.id",
    "SELECT f.type, f.kind, f.value, f.number, f.units FROM facets f JOIN objects o ON o.id = f.object_id"
    " WHERE o.name = ?1 AND f.slot = ?2 AND f.name = ?3",
    "INSERT INTO facets(object_id, slot, name, type, kind, value, number, units)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"
    " ON CONFLICT(object_id, slot, name) DO UPDATE SET type = excluded.type, kind = excluded.kind,"
    " value = excluded.value, number = excluded.number, units = excluded.units",
    "DELETE FROM facets WHERE object_id = (SELECT id FROM objects WHERE name = ?1) AND slot = ?2 AND name = ?3",
    "DELETE FROM facets WHERE object_id = (SELECT id FROM objects WHERE name = ?1) AND slot = ?2",
    "SELECT f.name, f.type, f.kind, f.value, f.number, f.units FROM facets f JOIN objects o"
    " ON o.id = f.object_id WHERE o.name = ?1 AND f.slot = ?2 ORDER BY f.id",
    "SELECT f.slot FROM facets f JOIN objects o ON o.id = f.object_id WHERE o.name = ?1"
    " GROUP BY f.slot ORDER BY MIN(f.id)",
    // The range [prefix, prefix + 0xFF) lets the (object, name) index find
    // the names without reading the object's other slots.
    "SELECT s.name FROM slots s JOIN objects o ON o.id = s.object_id"
    " WHERE o.name = ?1 AND s.name >= ?2 AND s.name < ?3 ORDER BY s.id",
    "INSERT INTO slots(object_id, name, kind, value, number, units) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
    " ON CONFLICT(object_id, name) DO NOTHING",
    // A slot without facets comes once, with nulls for the facet's columns.
    "SELECT s.name, f.name, f.type, f.kind, f.value, f.number, f.units FROM slots s JOIN objects o"
    " ON o.id = s.object_id LEFT JOIN facets f ON f.object_id = s.object_id AND f.slot = s.name"
    " WHERE o.name = ?1 ORDER BY s.id, f.id",
    // The first problem found, or the single row "ok".
    "PRAGMA integrity_check(1)",
    "PRAGMA data_version",
};
static_assert(std::size(kSqlText) == 27);

// A session writes a file in one transaction between two commit points; in
// the large cache the pages it changed stay in memory rather than spilling
// into the file before the commit (which would cost a write of the log each
// time), up to 16,384 (64 MiB at the default page size), and pages a commit
// made clean stay there up to the same size, for the next transaction to
// reuse rather than each being freed at the commit and allocated again. The
// small cache holds 500 pages (2 MiB) and spills changed pages past them.
// SQLite spills at no fewer pages than the cache holds, so the size comes
// first; and it reads the number of cache_spill also as its on/off switch,
// by the number's low byte: 16,384 would turn spilling off, and a switch
// takes effect only at the next transaction, so both sizes keep it on.
void ApplyPageCache(Connection& connection, ObjectFile::PageCache cache) {
  const bool large = cache == ObjectFile::PageCache::kLarge;
  IgnoreFailure(connection.Execute(large ? "PRAGMA cache_size = 16384" : "PRAGMA cache_size = 500"),
                "pages are only read and allocated at another rate");
  IgnoreFailure(connection.Execute(large ? "PRAGMA cache_spill = 16383" : "PRAGMA cache_spill = 500"),
                "a large transaction only spills at another size");
}

// Versions of objects and connections, never given twice in a process.
std::uint64_t NextVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::atomic<std::uint64_t> changes_in_process{0};

void CountChange() { changes_in_process.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

ObjectFile::ObjectFile(stdfs::path path, fs::KeptLocks kept_locks, Connection connection, bool read_only,
                       dev_t device, ino_t inode)
    : path_(std::move(path)),
      kept_locks_(std::move(kept_locks)),
      connection_(std::move(connection)),
      read_only_(read_only),
      device_(device),
      inode_(inode),
      connection_version_(NextVersion()) {
  static_assert(kSqlCount <= std::tuple_size_v<decltype(statements_)>);
}

ObjectFile::~ObjectFile() {
  if (connection_.valid()) IgnoreFailure(Close(), "a destructor has no one to report to");
}

void ObjectFile::SetPageCache(PageCache cache) {
  if (connection_.valid()) ApplyPageCache(connection_, cache);
}

Result<std::unique_ptr<ObjectFile>> ObjectFile::Open(const stdfs::path& path, OpenCheck check_level) {
  const auto refused = [](std::string message) {
    return NoteStorageFailure(Failure(LoadError::kStorage, std::move(message)));
  };
  // A repair reads what it can of a file cut short, so it is not held to
  // the size its header gives.
  struct stat info {};
  if (Status entry = check_level == OpenCheck::kStatements ? CheckWholeObjectFile(path, info)
                                                           : CheckObjectFileEntry(path, info);
      !entry.ok()) {
    return ErrorOf(entry) == LoadError::kNoFile ? entry : refused(entry.message());
  }
  const bool writable = CanWrite(path);
  const bool journal_beside = check_level == OpenCheck::kStatements && HasJournalBeside(path);
  fs::KeptLocks kept_locks(info.st_dev, info.st_ino);
  auto connection = OpenConnection(path.string(), writable);
  if (!connection.ok()) return refused(connection.status().message());

  auto check = connection->Prepare("PRAGMA application_id");
  if (!check.ok() || check->Step() != SQLITE_ROW || check->ColumnInt(0) != kApplicationId) {
    return refused(QuotedName(path.string()) + " is not an object file");
  }
  // The first read undid the change a journal held (or found it was none,
  // which leaves it beside the file): the file is now held to its size,
  // under a read that keeps writers out meanwhile.
  if (journal_beside) {
    check = Statement();
    Status whole = connection->Execute("BEGIN; SELECT count(*) FROM sqlite_schema");
    if (whole.ok()) whole = CheckOpenedObjectFileSize(path);
    IgnoreFailure(connection->Execute("COMMIT"), "the read changed nothing");
    if (!whole.ok()) return refused(whole.message());
  }
  check = connection->Prepare("PRAGMA user_version");
  if (!check.ok() || check->Step() != SQLITE_ROW || check->ColumnInt(0) > kFormatVersion) {
    return refused(QuotedName(path.string()) + " was written by a newer version");
  }
  check = connection->Prepare("PRAGMA journal_mode");
  // A log left by a process that ended without closing the file holds
  // commits: it is kept, and Close folds it in.
  const bool logged = check.ok() && check->Step() == SQLITE_ROW && check->ColumnText(0) == "wal";
  check = Statement();
  // Every commit is flushed to disk, through the log as through the journal.
  if (Status synchronous = connection->Execute("PRAGMA synchronous = FULL"); !synchronous.ok()) {
    return refused(synchronous.message());
  }
  // Each page is checked as it is read, so that a damaged page fails the
  // statement that reads it rather than giving it wrong rows.
  IgnoreFailure(connection->Execute("PRAGMA cell_size_check = ON"), "damage is then found by the reads alone");
  // The log is folded into the file at close, when the file is made whole,
  // and after a commit that has let it grow past this many pages (64 MiB at
  // the default page size), never in the middle of a transaction.
  IgnoreFailure(connection->Execute("PRAGMA wal_autocheckpoint = 16384"), "the log is only folded in sooner");
  ApplyPageCache(*connection, PageCache::kLarge);
  auto file = std::unique_ptr<ObjectFile>(new ObjectFile(path, std::move(kept_locks), std::move(*connection), !writable,
                                                          info.st_dev, info.st_ino));
  file->logged_ = logged;
  if (logged) file->RememberLogFiles();
  if (check_level == OpenCheck::kStatements) {
    for (int which = 0; which < kSqlCount; ++which) {
      if (auto prepared = file->Prepared(static_cast<Sql>(which)); !prepared.ok()) {
        return NoteStorageFailure(prepared.status());
      }
    }
  }
  return file;
}

Status ObjectFile::CreateEmpty(const stdfs::path& path) {
  std::error_code error;
  if (stdfs::exists(stdfs::symlink_status(path, error))) {
    return Failure(LoadError::kFileExists, "object file " + QuotedName(path.string()) + " exists already");
  }
  const stdfs::path dir = path.has_parent_path() ? path.parent_path() : stdfs::path(".");
  auto temporary = fs::MakeTempFile(".pl_new_", dir.string());
  if (!temporary.ok()) return Failure(LoadError::kStorage, temporary.status().message());
  // The temporary goes on every path; after a successful link the target
  // name holds the file.
  struct RemoveTemporary {
    const stdfs::path& path;
    ~RemoveTemporary() { ::unlink(path.c_str()); }
  } remove_temporary{*temporary};

  {
    auto connection = OpenConnection(temporary->string(), /*writable=*/true);
    if (!connection.ok()) return Failure(LoadError::kStorage, connection.status().message());
    if (Status built = connection->Execute(kSchema); !built.ok()) {
      return Failure(LoadError::kStorage, built.message());
    }
    if (Status closed = connection->Close(); !closed.ok()) return Failure(LoadError::kStorage, closed.message());
  }
  // mkstemp made the file private; an object file gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary->c_str(), 0666 & ~mask);
  if (Status held = pl::fs::HoldForChanges(path.parent_path()); !held.ok()) {
    return NoteStorageFailure(Failure(LoadError::kStorage, held.message()));
  }
  // link() never replaces: a file that appeared meanwhile stays untouched.
  if (::link(temporary->c_str(), path.c_str()) != 0) {
    const int link_error = errno;
    if (link_error == EEXIST) {
      return Failure(LoadError::kFileExists, "object file " + QuotedName(path.string()) + " exists already");
    }
    return Failure(LoadError::kStorage,
                   "cannot create object file " + QuotedName(path.string()) + ": " + std::strerror(link_error));
  }
  // Best effort: the file is complete either way; this makes its name last.
  static_cast<void>(fs::SyncDirectory(dir));
  return Status::Ok();
}

Result<Statement*> ObjectFile::Prepared(Sql which) {
  if (!connection_.valid()) return Failure(LoadError::kFileNotOpen, QuotedName(path_.string()) + " is closed");
  Statement& slot = statements_[which];
  if (!slot.valid()) {
    auto prepared = connection_.Prepare(kSqlText[which], sqlite::Reuse::kMany);
    if (!prepared.ok()) return Failure(LoadError::kStorage, prepared.status().message());
    slot = std::move(*prepared);
  }
  return &slot;
}

int ObjectFile::ReadStep(Statement& stmt) {
  CountReadStep();
  if (TakeReadFailure()) {
    planted_failure_ = EIO;
    return SQLITE_IOERR_READ;
  }
  return stmt.Step();
}

Status ObjectFile::StorageFailure(std::string_view action) {
  const int planted = std::exchange(planted_failure_, 0);
  const int code = (planted != 0 ? SQLITE_IOERR : connection_.LastCode()) & 0xff;
  Status failure = Failure(LoadError::kStorage, planted != 0 ? "cannot " + std::string(action) + " object file " +
                                                                   QuotedName(path_.string()) + ": " +
                                                                   std::strerror(planted) + " (planted by a test)"
                                                             : connection_.Error(action).message());
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
    if (damage_.ok()) damage_ = failure;
  } else if (code != SQLITE_IOERR) {
    return failure;
  }
  return NoteStorageFailure(std::move(failure));
}

void ObjectFile::RollBackWrites() {
  connection_version_ = NextVersion();
  object_versions_.clear();
  last_object_id_.reset();
  if (auto rollback = Prepared(kRollback); rollback.ok()) {
    (*rollback)->Step();
    (*rollback)->Reset();
  }
  in_transaction_ = false;
}

Status ObjectFile::MissingObject(std::string_view object) const {
  return Failure(LoadError::kNoObject, "no object " + QuotedName(object) + " in " + QuotedName(path_.string()));
}

Status ObjectFile::BeginRead() {
  if (in_transaction_ || reading_) return Status::Ok();
  auto begin = Prepared(kBeginRead);
  if (!begin.ok()) return begin.status();
  ResetOnExit reset(**begin);
  if ((*begin)->Step() != SQLITE_DONE) return StorageFailure("read");
  reading_ = true;
  TakeReadingLock();
  return Status::Ok();
}

Status ObjectFile::EndRead() {
  if (!reading_) return Status::Ok();
  ReleaseReadingLock();
  auto commit = Prepared(kCommit);
  if (!commit.ok()) return commit.status();
  ResetOnExit reset(**commit);
  if ((*commit)->Step() != SQLITE_DONE) return StorageFailure("read");
  reading_ = false;
  return Status::Ok();
}

Status ObjectFile::BeginWrite() {
  CountChange();
  if (read_only_) return Failure(LoadError::kStorage, QuotedName(path_.string()) + " cannot be written");
  if (!damage_.ok()) return damage_;
  if (in_transaction_) return Status::Ok();
  // Another process that puts a new state of the directory in place whole
  // would drop this change: it waits for the directory, or is refused.
  if (Status held = pl::fs::HoldForChanges(path_.parent_path()); !held.ok()) {
    return NoteStorageFailure(Failure(LoadError::kStorage, held.message()));
  }
  // A reading that turned into a write would not wait for another writer:
  // the read ends and the write begins as any other, waiting its turn.
  if (Status ended = EndRead(); !ended.ok()) return ended;
  if (!log_started_ && !log_refused_) {
    log_refused_ = !StartLog().ok();  // the rollback journal then, flushed more often
  }
  auto begin = Prepared(kBegin);
  if (!begin.ok()) return begin.status();
  ResetOnExit reset(**begin);
  if ((*begin)->Step() != SQLITE_DONE) return StorageFailure("write");
  in_transaction_ = true;
  last_object_id_.reset();
  return Status::Ok();
}

Result<bool> ObjectFile::IsIntact() {
  auto check = Prepared(kIntegrityCheck);
  if (!check.ok()) return check.status();
  ResetOnExit reset(**check);
  const int rc = (*check)->Step();
  if (rc == SQLITE_ROW) return (*check)->ColumnText(0) == "ok";
  // Damage can stop the check itself before it reports a row.
  if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) return false;
  return StorageFailure("check");
}

Status ObjectFile::BeginPart() {
  if (Status began = BeginWrite(); !began.ok()) return began;
  if (!connection_.Execute("SAVEPOINT part").ok()) return StorageFailure("write");
  ++parts_;
  return Status::Ok();
}

Status ObjectFile::EndPart(bool keep) {
  if (parts_ == 0) return Failure(LoadError::kStorage, QuotedName(path_.string()) + " has no part of a change open");
  --parts_;
  CountChange();
  if (!keep) {
    connection_version_ = NextVersion();
    object_versions_.clear();
    last_object_id_.reset();
  }
  if (connection_.Execute(keep ? "RELEASE part" : "ROLLBACK TO part; RELEASE part").ok()) return Status::Ok();
  Status failed = StorageFailure(keep ? "write" : "drop a change of");
  RollBack();
  return failed;
}

Status ObjectFile::Commit() {
  if (!in_transaction_ || parts_ > 0) return Status::Ok();
  const bool fails = TakeCommitFailure();
  CountChange();
  last_object_id_.reset();
  if (!damage_.ok()) {
    RollBackWrites();
    return damage_;
  }
  if (fails) {
    planted_failure_ = ENOSPC;
    Status failed = StorageFailure("commit");
    RollBackWrites();
    return failed;
  }
  auto commit = Prepared(kCommit);
  if (!commit.ok()) return commit.status();
  ResetOnExit reset(**commit);
  if ((*commit)->Step() != SQLITE_DONE) {
    connection_version_ = NextVersion();  // the transaction may be gone with it
    return StorageFailure("commit");
  }
  in_transaction_ = false;
  CountCommit();
  return Status::Ok();
}

Status ObjectFile::Close() {
  Status committed = Commit();
  if (committed.ok()) committed = EndRead();
  if (!committed.ok()) {
    Discard();  // the file keeps its last committed state
    return committed;
  }
  // Another process that has the file open folds the log in when it closes.
  if (logged_ && !read_only_) IgnoreFailure(LeaveLog(), "the last connection to close removes the log");
  for (Statement& stmt : statements_) stmt = Statement();
  Status closed = connection_.Close();
  log_index_.Close();  // only now: see the reading lock
  kept_locks_.Release();
  if (!closed.ok()) return Failure(LoadError::kStorage, closed.message());
  return Status::Ok();
}

void ObjectFile::RollBack() {
  CountChange();
  parts_ = 0;
  connection_version_ = NextVersion();
  object_versions_.clear();
  last_object_id_.reset();
  if (in_transaction_ || reading_) {
    if (auto rollback = Prepared(kRollback); rollback.ok()) {
      (*rollback)->Step();
      (*rollback)->Reset();
    }
    in_transaction_ = false;
    reading_ = false;
  }
  ReleaseReadingLock();
}

void ObjectFile::Discard() {
  RollBack();
  for (Statement& stmt : statements_) stmt = Statement();
  // SQLite folds the log in at close only while the path names the file;
  // for a file moved or replaced, the commits in the log are folded into
  // the file here, and the log left beside the name is removed below.
  const bool moved = connection_.valid() && logged_ && !StillAtPath();
  if (moved) IgnoreFailure(connection_.Execute("PRAGMA wal_checkpoint(PASSIVE)"), "the moved file keeps less");
  IgnoreFailure(connection_.Close(), "what is discarded needs no orderly close");
  log_index_.Close();
  kept_locks_.Release();
  if (moved) RemoveLogFilesLeftBehind();
}

void ObjectFile::Touch(std::string_view object) {
  const std::uint64_t version = NextVersion();
  if (auto known = object_versions_.find(std::string(object)); known != object_versions_.end()) {
    known->second = version;
  } else {
    object_versions_.emplace(object, version);
  }
}

std::uint64_t ObjectFile::ChangesInProcess() { return changes_in_process.load(std::memory_order_relaxed); }

Result<ObjectFile::ObjectVersion> ObjectFile::VersionOf(std::string_view object) {
  if (in_transaction_ && !connection_.InTransaction()) {
    // SQLite rolled the writes back after a failure.
    connection_version_ = NextVersion();
    object_versions_.clear();
  }
  auto stmt = Prepared(kDataVersion);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  if ((*stmt)->Step() != SQLITE_ROW) return StorageFailure("read");
  const auto written = object_versions_.find(std::string(object));
  return ObjectVersion{connection_version_, written != object_versions_.end() ? written->second : 0,
                       (*stmt)->ColumnInt(0)};
}

Result<std::int64_t> ObjectFile::ObjectId(std::string_view object) {
  // Within a write transaction no other connection changes the objects: the
  // id of the object asked last is kept until the transaction ends or an
  // object is deleted, since writers put many slots into one object.
  const bool kept = in_transaction_ && connection_.InTransaction();
  if (kept && last_object_id_ && last_object_id_->first == object) return last_object_id_->second;
  auto stmt = Prepared(kObjectId);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  const int rc = ReadStep(**stmt);
  if (rc == SQLITE_ROW) {
    const std::int64_t id = (*stmt)->ColumnInt(0);
    if (kept) last_object_id_.emplace(std::string(object), id);
    return id;
  }
  if (rc == SQLITE_DONE) return MissingObject(object);
  return StorageFailure("read");
}

Status ObjectFile::MissingSlotOrObject(std::string_view object, std::string_view slot) {
  auto id = ObjectId(object);
  if (!id.ok()) return id.status();
  return Failure(LoadError::kNoSlot, "no slot " + QuotedName(slot) + " in object " + QuotedName(object) + " of " +
                                         QuotedName(path_.string()));
}

Result<bool> ObjectFile::ObjectExists(std::string_view object) {
  // Asked of many files that lack the object: a miss is no failure here,
  // so no failure text is made for it.
  auto stmt = Prepared(kObjectId);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  const int rc = ReadStep(**stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return StorageFailure("read");
}

Status ObjectFile::CreateObject(std::string_view object, std::string_view parents) {
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  Touch(object);
  auto stmt = Prepared(kInsertObject);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, parents);
  if ((*stmt)->Step() != SQLITE_DONE) return StorageFailure("write");
  return Status::Ok();
}

Status ObjectFile::DeleteObject(std::string_view object) {
  auto id = ObjectId(object);
  if (!id.ok()) return id.status();
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  Touch(object);
  last_object_id_.reset();
  for (Sql which : {kDeleteObjectFacets, kDeleteObjectSlots, kDeleteObject}) {
    auto stmt = Prepared(which);
    if (!stmt.ok()) return stmt.status();
    ResetOnExit reset(**stmt);
    (*stmt)->BindInt(1, *id);
    if ((*stmt)->Step() != SQLITE_DONE) return StorageFailure("write");
  }
  return Status::Ok();
}

Result<std::vector<std::string>> ObjectFile::ObjectNames() {
  auto stmt = Prepared(kObjectNames);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  std::vector<std::string> names;
  int rc;
  while ((rc = ReadStep(**stmt)) == SQLITE_ROW) names.emplace_back((*stmt)->ColumnText(0));
  if (rc != SQLITE_DONE) return StorageFailure("read");
  return names;
}

Result<std::string> ObjectFile::Parents(std::string_view object) {
  auto stmt = Prepared(kParents);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  const int rc = ReadStep(**stmt);
  if (rc == SQLITE_ROW) return std::string((*stmt)->ColumnText(0));
  if (rc == SQLITE_DONE) return MissingObject(object);
  return StorageFailure("read");
}

Result<SlotValue> ObjectFile::GetSlot(std::string_view object, std::string_view slot) {
  auto stmt = Prepared(kGetSlot);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, slot);
  const int rc = ReadStep(**stmt);
  if (rc == SQLITE_ROW) return ColumnValue(**stmt, 0);
  if (rc == SQLITE_DONE) return MissingSlotOrObject(object, slot);
  return StorageFailure("read");
}

Status ObjectFile::PutSlot(std::string_view object, std::string_view slot, const SlotValue& value) {
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  auto id = ObjectId(object);
  if (!id.ok()) return id.status();
  Touch(object);
  return WriteSlotRow(kPutSlot, *id, slot, value);
}

Status ObjectFile::AddSlot(std::string_view object, std::string_view slot, const SlotValue& value) {
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  auto id = ObjectId(object);
  if (!id.ok() && ErrorOf(id.status()) == LoadError::kNoObject) {
    if (Status made = CreateObject(object); !made.ok()) return made;
    id = ObjectId(object);
  }
  if (!id.ok()) return id.status();
  if (Status written = WriteSlotRow(kAddSlot, *id, slot, value); !written.ok()) return written;
  if (connection_.Changes() != 0) Touch(object);
  return Status::Ok();
}

Status ObjectFile::WriteSlotRow(Sql which, std::int64_t object_id, std::string_view slot, const SlotValue& value) {
  auto stmt = Prepared(which);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  std::string list_blob;
  (*stmt)->BindInt(1, object_id);
  (*stmt)->BindText(2, slot);
  BindValue(**stmt, 3, value, list_blob);
  if ((*stmt)->Step() != SQLITE_DONE) return StorageFailure("write");
  return Status::Ok();
}

Status ObjectFile::DeleteSlot(std::string_view object, std::string_view slot) {
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  Touch(object);
  auto stmt = Prepared(kDeleteSlot);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, slot);
  if ((*stmt)->Step() != SQLITE_DONE) return StorageFailure("write");
  if (connection_.Changes() == 0) return MissingSlotOrObject(object, slot);
  return Status::Ok();
}

Result<std::vector<std::string>> ObjectFile::SlotNames(std::string_view object) {
  auto stmt = Prepared(kSlotNames);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  std::vector<std::string> names;
  int rc;
  while ((rc = ReadStep(**stmt)) == SQLITE_ROW) names.emplace_back((*stmt)->ColumnText(0));
  if (rc != SQLITE_DONE) return StorageFailure("read");
  if (names.empty()) {
    if (auto id = ObjectId(object); !id.ok()) return id.status();
  }
  return names;
}

Result<std::vector<std::string>> ObjectFile::SlotNamesWithPrefix(std::string_view object, std::string_view prefix) {
  auto stmt = Prepared(kSlotNamesWithPrefix);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  // No name in UTF-8 holds the byte 0xFF, so every name that begins with
  // the prefix sorts below the prefix followed by it.
  const std::string past = std::string(prefix) + '\xff';
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, prefix);
  (*stmt)->BindText(3, past);
  std::vector<std::string> names;
  int rc;
  while ((rc = ReadStep(**stmt)) == SQLITE_ROW) names.emplace_back((*stmt)->ColumnText(0));
  if (rc != SQLITE_DONE) return StorageFailure("read");
  if (names.empty()) {
    if (auto id = ObjectId(object); !id.ok()) return id.status();
  }
  return names;
}

Result<std::vector<NamedSlot>> ObjectFile::Slots(std::string_view object) {
  auto stmt = Prepared(kSlots);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  std::vector<NamedSlot> slots;
  int rc;
  while ((rc = ReadStep(**stmt)) == SQLITE_ROW) {
    slots.push_back(NamedSlot{std::string((*stmt)->ColumnText(0)), ColumnValue(**stmt, 1)});
  }
  if (rc != SQLITE_DONE) return StorageFailure("read");
  if (slots.empty()) {
    if (auto id = ObjectId(object); !id.ok()) return id.status();
  }
  return slots;
}

Result<Facet> ObjectFile::GetFacet(std::string_view object, std::string_view slot, std::string_view facet) {
  auto stmt = Prepared(kGetFacet);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, slot);
  (*stmt)->BindText(3, facet);
  const int rc = ReadStep(**stmt);
  if (rc == SQLITE_ROW) {
    return Facet{std::string(facet), static_cast<int>((*stmt)->ColumnInt(0)), ColumnValue(**stmt, 1)};
  }
  if (rc != SQLITE_DONE) return StorageFailure("read");
  Status missing = MissingSlotOrObject(object, slot);
  if (ErrorOf(missing) != LoadError::kNoSlot) return missing;
  return MissingFacet(object, slot, facet);
}

Status ObjectFile::MissingFacet(std::string_view object, std::string_view slot, std::string_view facet) const {
  return Failure(LoadError::kNoSlot, "no facet " + QuotedName(facet) + " on slot " + QuotedName(slot) + " of object " +
                                         QuotedName(object) + " in " + QuotedName(path_.string()));
}

Status ObjectFile::PutFacet(std::string_view object, std::string_view slot, const Facet& facet) {
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  auto id = ObjectId(object);
  if (!id.ok()) return id.status();
  auto stmt = Prepared(kPutFacet);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  std::string list_blob;
  (*stmt)->BindInt(1, *id);
  (*stmt)->BindText(2, slot);
  (*stmt)->BindText(3, facet.name);
  (*stmt)->BindInt(4, facet.type);
  BindValue(**stmt, 5, facet.value, list_blob);
  if ((*stmt)->Step() != SQLITE_DONE) return StorageFailure("write");
  Touch(object);
  return Status::Ok();
}

Status ObjectFile::DeleteFacet(std::string_view object, std::string_view slot, std::string_view facet) {
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  auto stmt = Prepared(kDeleteFacet);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, slot);
  (*stmt)->BindText(3, facet);
  if ((*stmt)->Step() != SQLITE_DONE) return StorageFailure("write");
  if (connection_.Changes() == 0) return MissingSlotOrObject(object, slot);
  Touch(object);
  return Status::Ok();
}

Status ObjectFile::DeleteFacets(std::string_view object, std::string_view slot) {
  auto id = ObjectId(object);
  if (!id.ok()) return id.status();
  if (auto begun = BeginWrite(); !begun.ok()) return begun;
  auto stmt = Prepared(kDeleteFacets);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, slot);
  if ((*stmt)->Step() != SQLITE_DONE) return StorageFailure("write");
  if (connection_.Changes() != 0) Touch(object);
  return Status::Ok();
}

Result<std::vector<Facet>> ObjectFile::Facets(std::string_view object, std::string_view slot) {
  auto stmt = Prepared(kFacets);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  (*stmt)->BindText(2, slot);
  std::vector<Facet> facets;
  int rc;
  while ((rc = ReadStep(**stmt)) == SQLITE_ROW) {
    facets.push_back(Facet{std::string((*stmt)->ColumnText(0)), static_cast<int>((*stmt)->ColumnInt(1)),
                           ColumnValue(**stmt, 2)});
  }
  if (rc != SQLITE_DONE) return StorageFailure("read");
  if (facets.empty()) {
    if (auto id = ObjectId(object); !id.ok()) return id.status();
  }
  return facets;
}

Result<std::vector<SlotFacets>> ObjectFile::FacetsOfEverySlot(std::string_view object) {
  auto stmt = Prepared(kSlotsAndFacets);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  std::vector<SlotFacets> slots;
  int rc;
  while ((rc = ReadStep(**stmt)) == SQLITE_ROW) {
    const std::string_view slot = (*stmt)->ColumnText(0);
    if (slots.empty() || slots.back().slot != slot) slots.push_back(SlotFacets{std::string(slot), {}});
    if ((*stmt)->ColumnIsNull(1)) continue;
    slots.back().facets.push_back(
        Facet{std::string((*stmt)->ColumnText(1)), static_cast<int>((*stmt)->ColumnInt(2)), ColumnValue(**stmt, 3)});
  }
  if (rc != SQLITE_DONE) return StorageFailure("read");
  if (slots.empty()) {
    if (auto id = ObjectId(object); !id.ok()) return id.status();
  }
  return slots;
}

Result<std::vector<std::string>> ObjectFile::SlotsWithFacets(std::string_view object) {
  auto stmt = Prepared(kSlotsWithFacets);
  if (!stmt.ok()) return stmt.status();
  ResetOnExit reset(**stmt);
  (*stmt)->BindText(1, object);
  std::vector<std::string> names;
  int rc;
  while ((rc = ReadStep(**stmt)) == SQLITE_ROW) names.emplace_back((*stmt)->ColumnText(0));
  if (rc != SQLITE_DONE) return StorageFailure("read");
  return names;
}

void RemoveFilesBeside(const stdfs::path& path) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    stdfs::remove(stdfs::path(path.string() + suffix), ignored);
  }
}

}  // namespace pl::objstore
