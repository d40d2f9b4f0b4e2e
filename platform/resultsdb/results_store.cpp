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

constexpr std::int64_t kBackupFormat = 1;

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
  AttachedBackup(sqlite3* db, const std::string& file) : db_(db) {
    Statement attach(db, "ATTACH DATABASE ?1 AS backup");
    status_ = attach.Bind(1, std::string_view(file)).Run();
  }
  AttachedBackup(const AttachedBackup&) = delete;
  AttachedBackup& operator=(const AttachedBackup&) = delete;
  ~AttachedBackup() {
    if (status_.ok()) IgnoreFailure(Execute(db_, "DETACH DATABASE backup"), "a destructor has no one to report to");
  }
  const Status& status() const { return status_; }

 private:
  sqlite3* db_;
  Status status_;
};

}  // namespace

std::optional<Table> TableFromName(std::string_view name) {
  if (name.size() > 4 && (name.substr(0, 4) == "dbo." || name.substr(0, 4) == "DBO.")) name.remove_prefix(4);
  if (name == "Z" || name == "z") return Table::kZ;
  if (name == "U" || name == "u") return Table::kU;
  return std::nullopt;
}

Result<ResultsStore> ResultsStore::Open(const std::string& file) {
  auto db = OpenConnection(file);
  if (!db.ok()) return db.status();
  if (Status made = Execute(db->get(), kSchema); !made.ok()) return made;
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

Result<std::int64_t> ResultsStore::Id(const DatabaseName& name) {
  Statement find(db_.get(), "SELECT id FROM databases WHERE project = ?1 AND scenario = ?2");
  if (!find.status().ok()) return find.status();
  find.Bind(1, std::string_view(name.project)).Bind(2, std::string_view(name.scenario));
  if (find.Step() != SQLITE_ROW) return NoSuch(name);
  return find.Number(0);
}

Status ResultsStore::Create(const DatabaseName& name) {
  if (name.project.empty() || name.scenario.empty()) {
    return Status::InvalidArgument("a results database needs a project and a scenario name");
  }
  if (Exists(name)) return Status::InvalidArgument(Describe(name) + " exists already");
  Statement insert(db_.get(), "INSERT INTO databases(project, scenario) VALUES(?1, ?2)");
  return insert.Bind(1, std::string_view(name.project)).Bind(2, std::string_view(name.scenario)).Run();
}

bool ResultsStore::Exists(const DatabaseName& name) { return Id(name).ok(); }

Result<DatabaseInfo> ResultsStore::Info(const DatabaseName& name) {
  Statement find(db_.get(),
                 "SELECT online, attached, change_state FROM databases WHERE project = ?1 AND scenario = ?2");
  if (!find.status().ok()) return find.status();
  find.Bind(1, std::string_view(name.project)).Bind(2, std::string_view(name.scenario));
  if (find.Step() != SQLITE_ROW) return NoSuch(name);
  const std::string state = find.Text(2);
  return DatabaseInfo{find.Number(0) != 0, find.Number(1) != 0, state.empty() ? kEvaluated : state[0]};
}

Status ResultsStore::Drop(const DatabaseName& name) {
  Transaction transaction(db_.get());
  if (!transaction.status().ok()) return transaction.status();
  auto id = Id(name);
  if (!id.ok()) return id.status();
  for (const char* sql : {"DELETE FROM z_rows WHERE db = ?1", "DELETE FROM u_rows WHERE db = ?1",
                          "DELETE FROM databases WHERE id = ?1"}) {
    Statement remove(db_.get(), sql);
    if (Status removed = remove.Bind(1, *id).Run(); !removed.ok()) return removed;
  }
  return transaction.Commit();
}

Status ResultsStore::Rename(const DatabaseName& from, const DatabaseName& to) {
  if (to.project.empty() || to.scenario.empty()) {
    return Status::InvalidArgument("a results database needs a project and a scenario name");
  }
  Transaction transaction(db_.get());
  if (!transaction.status().ok()) return transaction.status();
  auto id = Id(from);
  if (!id.ok()) return id.status();
  auto taken = Id(to);
  if (taken.ok() && *taken != *id) return Status::InvalidArgument(Describe(to) + " exists already");
  Statement rename(db_.get(), "UPDATE databases SET project = ?1, scenario = ?2 WHERE id = ?3");
  if (Status renamed =
          rename.Bind(1, std::string_view(to.project)).Bind(2, std::string_view(to.scenario)).Bind(3, *id).Run();
      !renamed.ok()) {
    return renamed;
  }
  return transaction.Commit();
}

Status ResultsStore::SetFlag(const DatabaseName& name, const char* sql, std::int64_t value) {
  Transaction transaction(db_.get());
  if (!transaction.status().ok()) return transaction.status();
  auto id = Id(name);
  if (!id.ok()) return id.status();
  Statement update(db_.get(), sql);
  if (Status updated = update.Bind(1, value).Bind(2, *id).Run(); !updated.ok()) return updated;
  return transaction.Commit();
}

Status ResultsStore::SetOnline(const DatabaseName& name, bool online) {
  return SetFlag(name,
                 online ? "UPDATE databases SET online = ?1 WHERE id = ?2"
                        : "UPDATE databases SET online = ?1, attached = 0 WHERE id = ?2",
                 online ? 1 : 0);
}

Status ResultsStore::Attach(const DatabaseName& name) {
  auto info = Info(name);
  if (!info.ok()) return info.status();
  if (!info->online) return Status::InvalidArgument(Describe(name) + " is offline");
  return SetFlag(name, "UPDATE databases SET attached = ?1 WHERE id = ?2 AND online = 1", 1);
}

Status ResultsStore::Detach(const DatabaseName& name) {
  return SetFlag(name, "UPDATE databases SET attached = ?1 WHERE id = ?2", 0);
}

int ResultsStore::CheckChangeState(const DatabaseName& name, char code) {
  if (!IsKnownState(code)) return -1;
  Transaction transaction(db_.get());
  if (!transaction.status().ok()) return -1;
  auto info = Info(name);
  if (!info.ok() || !info->online || !info->attached) return -1;
  if ((code == kEvaluating && info->change_state == kReporting) ||
      (code == kReporting && info->change_state == kEvaluating)) {
    return 0;
  }
  Statement update(db_.get(), "UPDATE databases SET change_state = ?1 WHERE project = ?2 AND scenario = ?3");
  const std::string state(1, code);
  if (!update.Bind(1, std::string_view(state))
           .Bind(2, std::string_view(name.project))
           .Bind(3, std::string_view(name.scenario))
           .Run()
           .ok()) {
    return -1;
  }
  return transaction.Commit().ok() ? 1 : -1;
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
  auto db = OpenConnection(file_);
  if (!db.ok()) return db.status();
  TableWriter writer(std::move(*db), *id, std::move(tables));
  writer.transaction_ = std::make_unique<Transaction>(writer.db_.get());
  if (!writer.transaction_->status().ok()) return writer.transaction_->status();
  for (Table table : writer.tables_) {
    Statement clear(writer.db_.get(),
                    table == Table::kZ ? "DELETE FROM z_rows WHERE db = ?1" : "DELETE FROM u_rows WHERE db = ?1");
    if (Status cleared = clear.Bind(1, *id).Run(); !cleared.ok()) return cleared;
  }
  return writer;
}

Status ResultsStore::TableWriter::Add(const ZRow& row) {
  if (!transaction_) return Status::InvalidArgument("the results table writer is closed");
  if (std::find(tables_.begin(), tables_.end(), Table::kZ) == tables_.end()) {
    return Status::InvalidArgument("table \"dbo.Z\" was not opened for writing");
  }
  Statement insert(db_.get(),
                   "INSERT INTO z_rows(db, row, number, short_code, key, object_name, display_name)"
                   " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  return insert.Bind(1, id_)
      .Bind(2, next_row_++)
      .Bind(3, row.number)
      .Bind(4, std::string_view(row.short_code))
      .Bind(5, std::string_view(row.key))
      .Bind(6, std::string_view(row.object_name))
      .Bind(7, row.display_name)
      .Run();
}

Status ResultsStore::TableWriter::Add(const URow& row) {
  if (!transaction_) return Status::InvalidArgument("the results table writer is closed");
  if (std::find(tables_.begin(), tables_.end(), Table::kU) == tables_.end()) {
    return Status::InvalidArgument("table \"dbo.U\" was not opened for writing");
  }
  Statement insert(db_.get(),
                   "INSERT INTO u_rows(db, row, kind, owner_number, owner_tag, display_name, value_text, number_text,"
                   " units, value_text_again, units_again, new_number, unit_id, number_again, attribute, reference,"
                   " last) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
  return insert.Bind(1, id_)
      .Bind(2, next_row_++)
      .Bind(3, row.kind)
      .Bind(4, row.owner_number)
      .Bind(5, std::string_view(row.owner_tag))
      .Bind(6, std::string_view(row.display_name))
      .Bind(7, std::string_view(row.value_text))
      .Bind(8, std::string_view(row.number_text))
      .Bind(9, std::string_view(row.units))
      .Bind(10, std::string_view(row.value_text_again))
      .Bind(11, std::string_view(row.units_again))
      .Bind(12, row.new_number)
      .Bind(13, std::string_view(row.unit_id))
      .Bind(14, std::string_view(row.number_again))
      .Bind(15, std::string_view(row.attribute))
      .Bind(16, std::string_view(row.reference))
      .Bind(17, row.last)
      .Run();
}

Status ResultsStore::TableWriter::Commit() {
  if (!transaction_) return Status::InvalidArgument("the results table writer is closed");
  Status committed = transaction_->Commit();
  transaction_.reset();
  return committed;
}

Result<std::vector<ZRow>> ResultsStore::ReadZ(const DatabaseName& name) {
  auto id = Id(name);
  if (!id.ok()) return id.status();
  Statement read(db_.get(),
                 "SELECT number, short_code, key, object_name, display_name FROM z_rows WHERE db = ?1 ORDER BY row");
  if (!read.status().ok()) return read.status();
  read.Bind(1, *id);
  std::vector<ZRow> rows;
  int step;
  while ((step = read.Step()) == SQLITE_ROW) {
    rows.push_back({read.Number(0), read.Text(1), read.Text(2), read.Text(3), read.OptionalText(4)});
  }
  if (step != SQLITE_DONE) return Status::IoError("cannot read table \"dbo.Z\" of the " + Describe(name));
  return rows;
}

Result<std::vector<URow>> ResultsStore::ReadU(const DatabaseName& name) {
  auto id = Id(name);
  if (!id.ok()) return id.status();
  Statement read(db_.get(), (std::string("SELECT ") + kUColumns + " FROM u_rows WHERE db = ?1 ORDER BY row").c_str());
  if (!read.status().ok()) return read.status();
  read.Bind(1, *id);
  std::vector<URow> rows;
  int step;
  while ((step = read.Step()) == SQLITE_ROW) {
    rows.push_back({read.Number(0), read.Number(1), read.Text(2), read.Text(3), read.Text(4), read.Text(5),
                    read.Text(6), read.Text(7), read.Text(8), read.Number(9), read.Text(10), read.Text(11),
                    read.Text(12), read.Text(13), read.Number(14)});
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
  auto temp = pl::fs::MakeTempFile("resultsdb", directory.empty() ? "." : directory);
  if (!temp.ok()) return temp.status();
  const std::string temp_file = temp->string();
  Status copied = [&]() -> Status {
    AttachedBackup backup(db_.get(), temp_file);
    if (!backup.status().ok()) return backup.status();
    if (Status made = Execute(db_.get(), kBackupSchema); !made.ok()) return made;
    Transaction transaction(db_.get());
    if (!transaction.status().ok()) return transaction.status();
    const std::string state(1, info->change_state);
    Statement header(db_.get(), "INSERT INTO backup.backup_info(format, change_state) VALUES(?1, ?2)");
    if (Status written = header.Bind(1, kBackupFormat).Bind(2, std::string_view(state)).Run(); !written.ok()) {
      return written;
    }
    Statement z(db_.get(),
                "INSERT INTO backup.z_rows SELECT row, number, short_code, key, object_name, display_name"
                " FROM main.z_rows WHERE db = ?1");
    if (Status written = z.Bind(1, *id).Run(); !written.ok()) return written;
    Statement u(db_.get(), (std::string("INSERT INTO backup.u_rows SELECT row, ") + kUColumns +
                            " FROM main.u_rows WHERE db = ?1")
                               .c_str());
    if (Status written = u.Bind(1, *id).Run(); !written.ok()) return written;
    return transaction.Commit();
  }();
  if (copied.ok() && std::rename(temp_file.c_str(), target->c_str()) != 0) {
    copied = Status::IoError("cannot replace the results backup \"" + target->string() + "\"");
  }
  if (!copied.ok()) IgnoreFailure(pl::fs::RemoveFile(temp_file), "cleanup; the copy's failure is reported");
  return copied;
}

Status ResultsStore::Restore(const std::string& file, const DatabaseName& name) {
  auto source = pl::fs::ResolveExisting(file);
  if (!source.ok() || !std::filesystem::is_regular_file(*source)) {
    return Status::NotFound("no results backup \"" + file + "\"");
  }
  if (!Exists(name)) {
    if (Status made = Create(name); !made.ok()) return made;
  }
  auto id = Id(name);
  if (!id.ok()) return id.status();
  AttachedBackup backup(db_.get(), source->string());
  if (!backup.status().ok()) return backup.status();
  Statement header(db_.get(), "SELECT format, change_state FROM backup.backup_info");
  if (!header.status().ok() || header.Step() != SQLITE_ROW || header.Number(0) != kBackupFormat) {
    return Status::InvalidArgument("\"" + file + "\" is not a results backup");
  }
  const std::string state = header.Text(1);
  if (state.size() != 1 || !IsKnownState(state[0])) {
    return Status::InvalidArgument("\"" + file + "\" holds an unknown change state");
  }
  Transaction transaction(db_.get());
  if (!transaction.status().ok()) return transaction.status();
  const std::string u_copy = std::string("INSERT INTO main.u_rows(db, row, ") + kUColumns + ") SELECT ?1, row, " +
                             kUColumns + " FROM backup.u_rows";
  for (const char* sql : {"DELETE FROM main.z_rows WHERE db = ?1", "DELETE FROM main.u_rows WHERE db = ?1",
                          "INSERT INTO main.z_rows(db, row, number, short_code, key, object_name, display_name)"
                          " SELECT ?1, row, number, short_code, key, object_name, display_name FROM backup.z_rows",
                          u_copy.c_str()}) {
    Statement step(db_.get(), sql);
    if (Status done = step.Bind(1, *id).Run(); !done.ok()) return done;
  }
  Statement set_state(db_.get(), "UPDATE main.databases SET change_state = ?1 WHERE id = ?2");
  if (Status done = set_state.Bind(1, std::string_view(state)).Bind(2, *id).Run(); !done.ok()) return done;
  return transaction.Commit();
}

}  // namespace pl::resultsdb
