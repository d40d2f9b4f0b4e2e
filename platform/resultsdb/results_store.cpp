/*
 * Keeps one catalogue row per results database in a single SQLite file and ties the Z and U rows
 * to it by its id, so a rename touches the catalogue alone. Calls turn a name into that id with Id
 * and run bound statements through Run; Drop, Rename and CheckChangeState hold an immediate
 * transaction around both lookup and change. Rows are rewritten through Write, which hands out a
 * TableWriter on a second connection that holds its transaction until Commit. Backup and Restore
 * instead attach another file to the store's own connection and copy rows between the two with
 * SQL.
 */
#include "platform/resultsdb/results_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"
#include "platform/settings/settings.h"

namespace pl::resultsdb {
namespace {

// Backup writes this number into backup_info and Restore refuses a file with another one, so raise
// it when the backup tables change shape.
constexpr std::int64_t kBackupFormat = 1;

// Run on every Open; IF NOT EXISTS leaves tables already in the file as they are, so a column
// added here does not reach an existing file by itself. The defaults make a new database online,
// detached and in state 'Y'. NOCASE on both names lets the UNIQUE pair and the lookups treat
// "Tower" and "TOWER" as one.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS databases("
    " id INTEGER PRIMARY KEY,"
    " project TEXT NOT NULL COLLATE NOCASE,"
    " scenario TEXT NOT NULL COLLATE NOCASE,"
    " online INTEGER NOT NULL DEFAULT 1,"
    " attached INTEGER NOT NULL DEFAULT 0,"
    " change_state TEXT NOT NULL DEFAULT 'Y',"
    " UNIQUE(project, scenario));"
    "CREATE TABLE IF NOT EXISTS z_rows("
    " db INTEGER NOT NULL, row INTEGER NOT NULL, number INTEGER NOT NULL, short_code TEXT NOT NULL,"
    " key TEXT NOT NULL, object_name TEXT NOT NULL, display_name TEXT, PRIMARY KEY(db, row));"
    "CREATE TABLE IF NOT EXISTS u_rows("
    " db INTEGER NOT NULL, row INTEGER NOT NULL, kind INTEGER NOT NULL, owner_number INTEGER NOT NULL,"
    " owner_tag TEXT NOT NULL, display_name TEXT NOT NULL, value_text TEXT NOT NULL, number_text TEXT NOT NULL,"
    " units TEXT NOT NULL, value_text_again TEXT NOT NULL, units_again TEXT NOT NULL,"
    " new_number INTEGER NOT NULL, unit_id TEXT NOT NULL, number_again TEXT NOT NULL, attribute TEXT NOT NULL,"
    " reference TEXT NOT NULL, last INTEGER NOT NULL, PRIMARY KEY(db, row));";

// The backup file: the database's state and rows without the catalogue.
constexpr const char* kBackupSchema =
    "CREATE TABLE backup.backup_info(format INTEGER NOT NULL, change_state TEXT NOT NULL);"
    "CREATE TABLE backup.z_rows(row INTEGER PRIMARY KEY, number INTEGER NOT NULL, short_code TEXT NOT NULL,"
    " key TEXT NOT NULL, object_name TEXT NOT NULL, display_name TEXT);"
    "CREATE TABLE backup.u_rows(row INTEGER PRIMARY KEY, kind INTEGER NOT NULL, owner_number INTEGER NOT NULL,"
    " owner_tag TEXT NOT NULL, display_name TEXT NOT NULL, value_text TEXT NOT NULL, number_text TEXT NOT NULL,"
    " units TEXT NOT NULL, value_text_again TEXT NOT NULL, units_again TEXT NOT NULL,"
    " new_number INTEGER NOT NULL, unit_id TEXT NOT NULL, number_again TEXT NOT NULL, attribute TEXT NOT NULL,"
    " reference TEXT NOT NULL, last INTEGER NOT NULL);";

// Shared by ReadU, Backup and Restore. The order must match the fields of URow, which ReadU fills
// by position, and the columns of backup.u_rows after row, which Backup fills by position.
constexpr const char* kUColumns =
    "kind, owner_number, owner_tag, display_name, value_text, number_text, units, value_text_again, units_again,"
    " new_number, unit_id, number_again, attribute, reference, last";

std::string Describe(const DatabaseName& name) {
  return "results database of project \"" + name.project + "\", scenario \"" + name.scenario + "\"";
}

Status NoSuch(const DatabaseName& name) { return Status::NotFound("no " + Describe(name)); }

bool IsKnownState(char code) { return code == kEvaluating || code == kEvaluated || code == kReporting; }

// Detaches the backup file from the connection when the copy is done.
class AttachedBackup {
 public:
  // SQLite cannot detach a database that a transaction or running statement still uses, so this
  // object must outlive both. Locals are destroyed in reverse order, so declaring it before them
  // is enough. The fixed name backup allows one such file per connection at a time.
  AttachedBackup(Connection& db, const std::string& file) : db_(db) {
    auto attach = db.Prepare("ATTACH DATABASE ?1 AS backup");
    status_ = attach.ok() ? attach->BindText(1, file).Run() : attach.status();
  }
  AttachedBackup(const AttachedBackup&) = delete;
  AttachedBackup& operator=(const AttachedBackup&) = delete;
  ~AttachedBackup() {
    if (status_.ok()) IgnoreFailure(db_.Execute("DETACH DATABASE backup"), "a destructor has no one to report to");
  }
  const Status& status() const { return status_; }

 private:
  Connection& db_;
  Status status_;
};

// Prepares `sql` and runs it with the parameters `bind` sets.
template <typename Binder>
Status Run(Connection& db, const char* sql, Binder bind) {
  auto statement = db.Prepare(sql);
  if (!statement.ok()) return statement.status();
  bind(*statement);
  return statement->Run();
}

Result<Connection> OpenResultsFile(const std::string& file) {
  return Connection::Open(file, "results database", {.writable = true, .create = true, .no_follow = true});
}

}  // namespace

std::optional<Table> TableFromName(std::string_view name) {
  // The prefix goes only when a name follows it: "dbo.Z" becomes "Z", while a bare "dbo." stays
  // whole and names no table.
  if (name.size() > 4 && (name.substr(0, 4) == "dbo." || name.substr(0, 4) == "DBO.")) name.remove_prefix(4);
  if (name == "Z" || name == "z") return Table::kZ;
  if (name == "U" || name == "u") return Table::kU;
  return std::nullopt;
}

Result<ResultsStore> ResultsStore::Open(const std::string& file) {
  auto db = OpenResultsFile(file);
  if (!db.ok()) return db.status();
  if (Status made = db->Execute(kSchema); !made.ok()) return made;
  return ResultsStore(std::move(*db), file);
}

Result<ResultsStore> ResultsStore::OpenInHome() {
  const std::string home = pl::settings::Home();
  if (home.empty()) return Status::InvalidArgument("no installation home is set for the results database");
  if (Status made = pl::fs::MakeDirectories(home); !made.ok()) return made;
  auto resolved = pl::fs::ResolveForWrite(pl::fs::Join(home, kResultsFileName));
  if (!resolved.ok()) return resolved.status();
  return Open(resolved->string());
}

// Turns a name into the key used by z_rows and u_rows. The names are matched without regard to
// ASCII case through the collation of their columns.
Result<std::int64_t> ResultsStore::Id(const DatabaseName& name) {
  auto find = db_.Prepare("SELECT id FROM databases WHERE project = ?1 AND scenario = ?2");
  if (!find.ok()) return find.status();
  find->BindText(1, name.project).BindText(2, name.scenario);
  if (find->Step() != SQLITE_ROW) return NoSuch(name);
  return find->ColumnInt(0);
}

Status ResultsStore::Create(const DatabaseName& name) {
  if (name.project.empty() || name.scenario.empty()) {
    return Status::InvalidArgument("a results database needs a project and a scenario name");
  }
  if (Exists(name)) return Status::InvalidArgument(Describe(name) + " exists already");
  return Run(db_, "INSERT INTO databases(project, scenario) VALUES(?1, ?2)",
             [&](Statement& insert) { insert.BindText(1, name.project).BindText(2, name.scenario); });
}

bool ResultsStore::Exists(const DatabaseName& name) { return Id(name).ok(); }

Result<DatabaseInfo> ResultsStore::Info(const DatabaseName& name) {
  auto find = db_.Prepare("SELECT online, attached, change_state FROM databases WHERE project = ?1 AND scenario = ?2");
  if (!find.ok()) return find.status();
  find->BindText(1, name.project).BindText(2, name.scenario);
  if (find->Step() != SQLITE_ROW) return NoSuch(name);
  const std::string_view state = find->ColumnText(2);
  return DatabaseInfo{find->ColumnInt(0) != 0, find->ColumnInt(1) != 0, state.empty() ? kEvaluated : state[0]};
}

Status ResultsStore::Drop(const DatabaseName& name) {
  auto transaction = Transaction::Begin(db_, Transaction::Mode::kImmediate);
  if (!transaction.ok()) return transaction.status();
  auto id = Id(name);
  if (!id.ok()) return id.status();
  // The schema has no foreign keys, so the rows are removed by hand. The id is not AUTOINCREMENT,
  // so SQLite may give a freed one to a later database, and rows left behind would then turn up in
  // it.
  for (const char* sql : {"DELETE FROM z_rows WHERE db = ?1", "DELETE FROM u_rows WHERE db = ?1",
                          "DELETE FROM databases WHERE id = ?1"}) {
    if (Status removed = Run(db_, sql, [&](Statement& remove) { remove.BindInt(1, *id); }); !removed.ok()) {
      return removed;
    }
  }
  return transaction->Commit();
}

Status ResultsStore::Rename(const DatabaseName& from, const DatabaseName& to) {
  if (to.project.empty() || to.scenario.empty()) {
    return Status::InvalidArgument("a results database needs a project and a scenario name");
  }
  auto transaction = Transaction::Begin(db_, Transaction::Mode::kImmediate);
  if (!transaction.ok()) return transaction.status();
  auto id = Id(from);
  if (!id.ok()) return id.status();
  auto taken = Id(to);
  // Only another database's id counts as taken, so a change of case passes: renaming "Tower" to
  // "TOWER" finds the same id through NOCASE and goes ahead.
  if (taken.ok() && *taken != *id) return Status::InvalidArgument(Describe(to) + " exists already");
  if (Status renamed = Run(db_, "UPDATE databases SET project = ?1, scenario = ?2 WHERE id = ?3",
                           [&](Statement& rename) {
                             rename.BindText(1, to.project).BindText(2, to.scenario).BindInt(3, *id);
                           });
      !renamed.ok()) {
    return renamed;
  }
  return transaction->Commit();
}

// The statement must take the new value as ?1 and the database's id as ?2. Looking the id up first
// turns an unknown name into NotFound, where an UPDATE alone would match no row and succeed.
Status ResultsStore::SetFlag(const DatabaseName& name, const char* sql, std::int64_t value) {
  auto transaction = Transaction::Begin(db_, Transaction::Mode::kImmediate);
  if (!transaction.ok()) return transaction.status();
  auto id = Id(name);
  if (!id.ok()) return id.status();
  if (Status updated = Run(db_, sql, [&](Statement& update) { update.BindInt(1, value).BindInt(2, *id); });
      !updated.ok()) {
    return updated;
  }
  return transaction->Commit();
}

Status ResultsStore::SetOnline(const DatabaseName& name, bool online) {
  // Going offline clears attached in the same statement, so the two flags cannot disagree; coming
  // back online leaves the database detached until Attach is called.
  return SetFlag(name,
                 online ? "UPDATE databases SET online = ?1 WHERE id = ?2"
                        : "UPDATE databases SET online = ?1, attached = 0 WHERE id = ?2",
                 online ? 1 : 0);
}

Status ResultsStore::Attach(const DatabaseName& name) {
  auto info = Info(name);
  if (!info.ok()) return info.status();
  if (!info->online) return Status::InvalidArgument(Describe(name) + " is offline");
  // The condition on online repeats the check above inside the write, so a database taken offline
  // in between is not marked attached.
  return SetFlag(name, "UPDATE databases SET attached = ?1 WHERE id = ?2 AND online = 1", 1);
}

Status ResultsStore::Detach(const DatabaseName& name) {
  return SetFlag(name, "UPDATE databases SET attached = ?1 WHERE id = ?2", 0);
}

// Evaluation and reporting exclude each other, and 'Y' ends either. From 'E', a request for 'R'
// gives 0; once 'Y' has been granted, 'R' gives 1. Asking for the state already held is granted
// too, so the state does not count how many hold it.
int ResultsStore::CheckChangeState(const DatabaseName& name, char code) {
  if (!IsKnownState(code)) return -1;
  // The write lock is taken before the state is read, so two processes cannot both see 'Y' and be
  // granted 'E' and 'R'.
  auto transaction = Transaction::Begin(db_, Transaction::Mode::kImmediate);
  if (!transaction.ok()) return -1;
  auto info = Info(name);
  if (!info.ok() || !info->online || !info->attached) return -1;
  if ((code == kEvaluating && info->change_state == kReporting) ||
      (code == kReporting && info->change_state == kEvaluating)) {
    return 0;
  }
  const std::string state(1, code);
  if (!Run(db_, "UPDATE databases SET change_state = ?1 WHERE project = ?2 AND scenario = ?3",
           [&](Statement& update) { update.BindText(1, state).BindText(2, name.project).BindText(3, name.scenario); })
           .ok()) {
    return -1;
  }
  return transaction->Commit().ok() ? 1 : -1;
}

ResultsStore::TableWriter::TableWriter(Connection db, std::int64_t id, std::vector<Table> tables)
    : db_(std::move(db)), id_(id), tables_(std::move(tables)) {}

Result<ResultsStore::TableWriter> ResultsStore::Write(const DatabaseName& name, std::vector<Table> tables) {
  auto info = Info(name);
  if (!info.ok()) return info.status();
  if (!info->online || !info->attached) {
    return Status::InvalidArgument(Describe(name) + " is not attached and online");
  }
  auto id = Id(name);
  if (!id.ok()) return id.status();
  // A second connection keeps the long transaction apart from the store's own calls. While it is
  // open, SQLite lets no other connection write to the file, so state changes, even of other
  // databases, have to wait or fail.
  auto db = OpenResultsFile(file_);
  if (!db.ok()) return db.status();
  TableWriter writer(std::move(*db), *id, std::move(tables));
  auto transaction = Transaction::Begin(writer.db_, Transaction::Mode::kImmediate);
  if (!transaction.ok()) return transaction.status();
  writer.transaction_ = std::make_unique<Transaction>(std::move(*transaction));
  // The deletes belong to the writer's transaction, so other connections do not see them before
  // Commit. A table named twice is just cleared twice; one not named keeps its rows.
  for (Table table : writer.tables_) {
    if (Status cleared = Run(writer.db_,
                             table == Table::kZ ? "DELETE FROM z_rows WHERE db = ?1" : "DELETE FROM u_rows WHERE db = ?1",
                             [&](Statement& clear) { clear.BindInt(1, *id); });
        !cleared.ok()) {
      return cleared;
    }
  }
  return writer;
}

Status ResultsStore::TableWriter::Add(const ZRow& row) {
  if (!transaction_) return Status::InvalidArgument("the results table writer is closed");
  if (std::find(tables_.begin(), tables_.end(), Table::kZ) == tables_.end()) {
    return Status::InvalidArgument("table \"dbo.Z\" was not opened for writing");
  }
  return Run(db_,
             "INSERT INTO z_rows(db, row, number, short_code, key, object_name, display_name)"
             " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
             [&](Statement& insert) {
               // One counter serves both tables: adding Z, U, Z gives z_rows 0 and 2 and u_rows 1.
               // Gaps do not matter, since the number just keeps the order for reading and makes
               // the key unique. A failed insert uses up its number as well.
               insert.BindInt(1, id_)
                   .BindInt(2, next_row_++)
                   .BindInt(3, row.number)
                   .BindText(4, row.short_code)
                   .BindText(5, row.key)
                   .BindText(6, row.object_name)
                   .BindOptionalText(7, row.display_name);
             });
}

Status ResultsStore::TableWriter::Add(const URow& row) {
  if (!transaction_) return Status::InvalidArgument("the results table writer is closed");
  if (std::find(tables_.begin(), tables_.end(), Table::kU) == tables_.end()) {
    return Status::InvalidArgument("table \"dbo.U\" was not opened for writing");
  }
  // The placeholders run two ahead of the fields, as ?1 and ?2 are the database and row: kind is
  // ?3 and last, the fifteenth field, is ?17.
  return Run(db_,
             "INSERT INTO u_rows(db, row, kind, owner_number, owner_tag, display_name, value_text, number_text,"
             " units, value_text_again, units_again, new_number, unit_id, number_again, attribute, reference,"
             " last) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)",
             [&](Statement& insert) {
               insert.BindInt(1, id_)
                   .BindInt(2, next_row_++)
                   .BindInt(3, row.kind)
                   .BindInt(4, row.owner_number)
                   .BindText(5, row.owner_tag)
                   .BindText(6, row.display_name)
                   .BindText(7, row.value_text)
                   .BindText(8, row.number_text)
                   .BindText(9, row.units)
                   .BindText(10, row.value_text_again)
                   .BindText(11, row.units_again)
                   .BindInt(12, row.new_number)
                   .BindText(13, row.unit_id)
                   .BindText(14, row.number_again)
                   .BindText(15, row.attribute)
                   .BindText(16, row.reference)
                   .BindInt(17, row.last);
             });
}

Status ResultsStore::TableWriter::Commit() {
  if (!transaction_) return Status::InvalidArgument("the results table writer is closed");
  Status committed = transaction_->Commit();
  // The transaction goes away whether or not the commit worked. A null transaction_ marks the
  // writer as closed, so later Add and Commit calls are refused and a failed commit cannot be
  // tried again.
  transaction_.reset();
  return committed;
}

Result<std::vector<ZRow>> ResultsStore::ReadZ(const DatabaseName& name) {
  auto id = Id(name);
  if (!id.ok()) return id.status();
  auto read =
      db_.Prepare("SELECT number, short_code, key, object_name, display_name FROM z_rows WHERE db = ?1 ORDER BY row");
  if (!read.ok()) return read.status();
  read->BindInt(1, *id);
  std::vector<ZRow> rows;
  int step;
  while ((step = read->Step()) == SQLITE_ROW) {
    rows.push_back({read->ColumnInt(0), std::string(read->ColumnText(1)), std::string(read->ColumnText(2)),
                    std::string(read->ColumnText(3)), read->ColumnOptionalText(4)});
  }
  // The loop also ends on an error, so without this test a read that broke off would pass as a
  // short but complete table.
  if (step != SQLITE_DONE) return Status::IoError("cannot read table \"dbo.Z\" of the " + Describe(name));
  return rows;
}

Result<std::vector<URow>> ResultsStore::ReadU(const DatabaseName& name) {
  auto id = Id(name);
  if (!id.ok()) return id.status();
  auto read = db_.Prepare(std::string("SELECT ") + kUColumns + " FROM u_rows WHERE db = ?1 ORDER BY row");
  if (!read.ok()) return read.status();
  read->BindInt(1, *id);
  std::vector<URow> rows;
  int step;
  while ((step = read->Step()) == SQLITE_ROW) {
    // ColumnText gives a view that the next Step ends, so each text is copied. Column numbers
    // start at 0 in kUColumns order, so new_number, the tenth column, is 9.
    const auto text = [&](int column) { return std::string(read->ColumnText(column)); };
    rows.push_back({read->ColumnInt(0), read->ColumnInt(1), text(2), text(3), text(4), text(5), text(6), text(7),
                    text(8), read->ColumnInt(9), text(10), text(11), text(12), text(13), read->ColumnInt(14)});
  }
  if (step != SQLITE_DONE) return Status::IoError("cannot read table \"dbo.U\" of the " + Describe(name));
  return rows;
}

Status ResultsStore::Backup(const DatabaseName& name, const std::string& file) {
  auto target = pl::fs::ResolveForWrite(file);
  if (!target.ok()) return target.status();
  auto info = Info(name);
  if (!info.ok()) return info.status();
  auto id = Id(name);
  if (!id.ok()) return id.status();
  const std::string directory = target->parent_path().string();
  // The temporary file lies beside the target because a rename cannot cross file systems. A target
  // without a directory part uses ".".
  auto temp = pl::fs::MakeTempFile("resultsdb", directory.empty() ? "." : directory);
  if (!temp.ok()) return temp.status();
  const std::string temp_file = temp->string();
  // Leaving the lambda ends the AttachedBackup, so the file is detached before it is renamed or
  // removed below.
  Status copied = [&]() -> Status {
    AttachedBackup backup(db_, temp_file);
    if (!backup.status().ok()) return backup.status();
    if (Status made = db_.Execute(kBackupSchema); !made.ok()) return made;
    auto transaction = Transaction::Begin(db_, Transaction::Mode::kImmediate);
    if (!transaction.ok()) return transaction.status();
    const std::string state(1, info->change_state);
    if (Status written = Run(db_, "INSERT INTO backup.backup_info(format, change_state) VALUES(?1, ?2)",
                             [&](Statement& header) { header.BindInt(1, kBackupFormat).BindText(2, state); });
        !written.ok()) {
      return written;
    }
    // The insert has no column list and fills by position. The db column is left out, so the
    // backup is not tied to this id and can be restored under another name.
    const std::string u_copy =
        std::string("INSERT INTO backup.u_rows SELECT row, ") + kUColumns + " FROM main.u_rows WHERE db = ?1";
    for (const char* sql : {"INSERT INTO backup.z_rows SELECT row, number, short_code, key, object_name, display_name"
                            " FROM main.z_rows WHERE db = ?1",
                            u_copy.c_str()}) {
      if (Status written = Run(db_, sql, [&](Statement& copy) { copy.BindInt(1, *id); }); !written.ok()) {
        return written;
      }
    }
    return transaction->Commit();
  }();
  // An older backup stays in place until this rename; a failure before it touches just the
  // temporary file.
  if (copied.ok() && std::rename(temp_file.c_str(), target->c_str()) != 0) {
    copied = Status::IoError("cannot replace the results backup \"" + target->string() + "\"");
  }
  if (!copied.ok()) IgnoreFailure(pl::fs::RemoveFile(temp_file), "cleanup; the copy's failure is reported");
  return copied;
}

Status ResultsStore::Restore(const std::string& file, const DatabaseName& name) {
  auto source = pl::fs::ResolveExisting(file);
  // ATTACH would create a missing file on a connection opened for creating, so the file must exist
  // before it is attached.
  if (!source.ok() || !std::filesystem::is_regular_file(*source)) {
    return Status::NotFound("no results backup \"" + file + "\"");
  }
  if (!Exists(name)) {
    if (Status made = Create(name); !made.ok()) return made;
  }
  auto id = Id(name);
  if (!id.ok()) return id.status();
  AttachedBackup backup(db_, source->string());
  if (!backup.status().ok()) return backup.status();
  auto header = db_.Prepare("SELECT format, change_state FROM backup.backup_info");
  // Checked before any row is deleted: a missing table, an empty one and another format number all
  // lead to the same refusal.
  if (!header.ok() || header->Step() != SQLITE_ROW || header->ColumnInt(0) != kBackupFormat) {
    return Status::InvalidArgument("\"" + file + "\" is not a results backup");
  }
  const std::string state(header->ColumnText(1));
  if (state.size() != 1 || !IsKnownState(state[0])) {
    return Status::InvalidArgument("\"" + file + "\" holds an unknown change state");
  }
  auto transaction = Transaction::Begin(db_, Transaction::Mode::kImmediate);
  if (!transaction.ok()) return transaction.status();
  const std::string u_copy = std::string("INSERT INTO main.u_rows(db, row, ") + kUColumns + ") SELECT ?1, row, " +
                             kUColumns + " FROM backup.u_rows";
  // The old rows go first, or the copied ones would clash with them on the key (db, row). Each
  // statement takes the target's id as ?1, so rows saved under id 3 can come back under id 7 with
  // their row numbers and order kept.
  for (const char* sql : {"DELETE FROM main.z_rows WHERE db = ?1", "DELETE FROM main.u_rows WHERE db = ?1",
                          "INSERT INTO main.z_rows(db, row, number, short_code, key, object_name, display_name)"
                          " SELECT ?1, row, number, short_code, key, object_name, display_name FROM backup.z_rows",
                          u_copy.c_str()}) {
    if (Status done = Run(db_, sql, [&](Statement& step) { step.BindInt(1, *id); }); !done.ok()) return done;
  }
  // The online and attached flags are not part of a backup, so the target keeps its own.
  if (Status done = Run(db_, "UPDATE main.databases SET change_state = ?1 WHERE id = ?2",
                        [&](Statement& set_state) { set_state.BindText(1, state).BindInt(2, *id); });
      !done.ok()) {
    return done;
  }
  return transaction->Commit();
}

}  // namespace pl::resultsdb
