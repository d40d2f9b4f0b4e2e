// The installation's results databases, kept in one SQLite file in its home
// ("results.db"). The file holds a catalogue of results databases, one per
// project scenario, and their rows of the reference-number table ("dbo.Z")
// and the user-attribute table ("dbo.U"). A results database is created,
// attached and detached, taken offline and back online, backed up into a
// file of its own and restored from one, renamed and dropped; an attached,
// online database answers change states. Project and scenario names are data
// (bound parameters, compared without regard to ASCII case), never SQL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite/sqlite.h"
#include "platform/sqlite/transaction.h"
#include "platform/status.h"

namespace pl::resultsdb {

using pl::sqlite::Connection;
using pl::sqlite::Statement;
using pl::sqlite::Transaction;

inline constexpr const char* kResultsFileName = "results.db";

// Which results database: the scenario of a project.
struct DatabaseName {
  std::string project;
  std::string scenario;
};

// One row of the reference-number table.
struct ZRow {
  std::int64_t number = 0;
  std::string short_code;
  std::string key;
  std::string object_name;
  std::optional<std::string> display_name;  // absent when the item has none
  bool operator==(const ZRow&) const = default;
};

// One row of the user-attribute table, its fifteen fields in order.
struct URow {
  std::int64_t kind = 0;
  std::int64_t owner_number = 0;
  std::string owner_tag;
  std::string display_name;
  std::string value_text;
  std::string number_text;
  std::string units;
  std::string value_text_again;
  std::string units_again;
  std::int64_t new_number = 0;
  std::string unit_id;
  std::string number_again;
  std::string attribute;
  std::string reference;
  std::int64_t last = 0;
  bool operator==(const URow&) const = default;
};

enum class Table { kZ, kU };

// "dbo.Z" and "dbo.U" (also without the "dbo." owner, any case); nothing
// else names a table.
std::optional<Table> TableFromName(std::string_view name);

// The change-state codes: 'E' an evaluation is about to run, 'Y' it has run
// (results are current), 'R' reports are being generated.
inline constexpr char kEvaluating = 'E';
inline constexpr char kEvaluated = 'Y';
inline constexpr char kReporting = 'R';

struct DatabaseInfo {
  bool online = true;
  bool attached = false;
  char change_state = kEvaluated;
};

class ResultsStore {
 public:
  // Opens the file, creating it and its tables when missing.
  static Result<ResultsStore> Open(const std::string& file);
  // The file of the installation's home (platform/settings); fails when no
  // home is set.
  static Result<ResultsStore> OpenInHome();

  // Creates an empty, online, detached database; InvalidArgument when one of
  // the name exists already or a name is empty.
  Status Create(const DatabaseName& name);
  // NotFound when there is none.
  Result<DatabaseInfo> Info(const DatabaseName& name);
  bool Exists(const DatabaseName& name);
  // Drops the database with all its rows.
  Status Drop(const DatabaseName& name);
  // Gives the database another name; InvalidArgument when the new one is taken.
  Status Rename(const DatabaseName& from, const DatabaseName& to);

  // An offline database cannot be attached nor used until it is back online;
  // taking it offline detaches it.
  Status SetOnline(const DatabaseName& name, bool online);
  // Attaching needs an online database; detaching keeps its rows.
  Status Attach(const DatabaseName& name);
  Status Detach(const DatabaseName& name);

  // Asks for a change of state (see the codes above) of an attached, online
  // database: 1 when granted (the state is now `code`); 0 when refused
  // because the other activity is under way ('E' while reports are being
  // generated, 'R' while an evaluation runs); -1 for an unknown code or a
  // database that is missing, offline or detached.
  int CheckChangeState(const DatabaseName& name, char code);

  // Writes the database's rows of a table as one whole: the old rows are
  // replaced when the writer commits, and kept when it is dropped uncommitted.
  // The database must be attached and online.
  class TableWriter {
   public:
    TableWriter(TableWriter&&) noexcept = default;
    TableWriter& operator=(TableWriter&&) noexcept = default;
    ~TableWriter() = default;
    Status Add(const ZRow& row);
    Status Add(const URow& row);
    Status Commit();

   private:
    friend class ResultsStore;
    TableWriter(Connection db, std::int64_t id, std::vector<Table> tables);
    Connection db_;  // a connection of its own, holding the transaction
    std::int64_t id_;
    std::vector<Table> tables_;
    std::int64_t next_row_ = 0;
    std::unique_ptr<Transaction> transaction_;
  };
  Result<TableWriter> Write(const DatabaseName& name, std::vector<Table> tables);

  // The rows in the order they were written.
  Result<std::vector<ZRow>> ReadZ(const DatabaseName& name);
  Result<std::vector<URow>> ReadU(const DatabaseName& name);

  // Writes the database (state and rows) into a file of its own at `file`,
  // replacing an older backup only once the new one is whole.
  Status Backup(const DatabaseName& name, const std::string& file);
  // Replaces the rows and change state of `name` (created when missing) by
  // those of a backup file, all or nothing.
  Status Restore(const std::string& file, const DatabaseName& name);

 private:
  ResultsStore(Connection db, std::string file) : db_(std::move(db)), file_(std::move(file)) {}
  Result<std::int64_t> Id(const DatabaseName& name);
  Status SetFlag(const DatabaseName& name, const char* sql, std::int64_t value);

  Connection db_;
  std::string file_;
};

}  // namespace pl::resultsdb
