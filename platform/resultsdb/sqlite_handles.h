// Owning handles over an SQLite connection and a prepared statement. Every
// value reaches SQL through a bound parameter; statements are fixed texts.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::resultsdb {

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Opens (creating when missing) the database file, waiting up to a few
// seconds for another process's write to end.
Result<Connection> OpenConnection(const std::string& file);

// Runs statements that take no parameters (the schema, transaction control).
Status Execute(sqlite3* db, const char* sql);

// One prepared statement of fixed text.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement_); }

  // Ok, or the preparation's failure naming the database's message.
  const Status& status() const { return status_; }

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t number);
  Statement& Bind(int index, const std::optional<std::string>& text);
  Statement& Bind(int index, const char* text) = delete;  // say std::string_view or optional

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Steps to the end; ok when no step failed.
  Status Run();

  std::string Text(int column) const;
  std::optional<std::string> OptionalText(int column) const;
  std::int64_t Number(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  Status status_;
};

// A transaction begun immediately (so a read-then-write cannot interleave
// with another process's) and rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(sqlite3* db);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  const Status& status() const { return status_; }
  Status Commit();

 private:
  sqlite3* db_;
  Status status_;
  bool open_ = false;
};

}  // namespace pl::resultsdb
