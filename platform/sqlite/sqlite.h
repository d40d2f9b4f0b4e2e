// Owned SQLite handles for the object-file store: a connection and prepared
// statements, each released on destruction. Failures come back as a Status
// that names the file and quotes SQLite's message.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::sqlite {

class Statement;

// One open database file. Move-only; closes on destruction.
class Connection {
 public:
  // Opens an existing file (or creates one with `create`), read-write when
  // `writable`, else read-only. Rollback journal, full sync, a busy wait of a
  // few seconds for other processes. `vfs` names the SQLite file layer to
  // open through; nullptr for the default.
  static Result<Connection> Open(const std::string& path, bool writable, bool create, const char* vfs = nullptr);

  Connection() = default;
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  bool valid() const { return db_ != nullptr; }
  sqlite3* get() const { return db_; }
  const std::string& path() const { return path_; }

  // Runs statements that return no rows.
  Status Execute(const char* sql);
  Result<Statement> Prepare(std::string_view sql);
  // A failed Status for the last SQLite error, naming the action and the file.
  Status Error(std::string_view action) const;
  Status Close();

 private:
  sqlite3* db_ = nullptr;
  std::string path_;
};

// One prepared statement. Bind, Step, read columns, Reset for the next use.
class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  bool valid() const { return stmt_ != nullptr; }

  // Binds are 1-based, as in SQL text.
  void BindText(int index, std::string_view text);
  void BindBlob(int index, std::string_view bytes);
  void BindDouble(int index, double value);
  void BindInt(int index, std::int64_t value);
  void BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ready for new bindings and a new run.
  void Reset();

  std::int64_t ColumnInt(int index) const;
  double ColumnDouble(int index) const;
  std::string_view ColumnText(int index) const;  // valid until the next Step or Reset
  bool ColumnIsNull(int index) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace pl::sqlite
