// Owned SQLite handles for every database file of the system (object files,
// data shares, the results database): a connection and prepared statements,
// each released on destruction. Statements are fixed texts of the program;
// every value reaches SQL through a bound parameter. Failures come back as a
// Status that says what kind of file failed, names it and quotes SQLite's
// message ("cannot write object file '/p/x.aee': disk I/O error").
//
// A connection and its statements are used by one thread at a time.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::sqlite {

class Statement;

// How Connection::Open opens a file.
struct OpenOptions {
  bool writable = true;  // else read-only
  bool create = false;   // make the file when missing
  // Refuse the file when its name is a symbolic link.
  bool no_follow = false;
  // The SQLite file layer to open through, by its registered name; nullptr
  // for SQLite's default.
  const char* vfs = nullptr;
};

// The bytes of a database file as SQLite made them, held (not copied) until
// the object goes. Move-only.
class DatabaseImage {
 public:
  DatabaseImage(unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  std::string_view bytes() const { return {reinterpret_cast<const char*>(bytes_.get()), size_}; }

 private:
  struct Free {
    void operator()(unsigned char* bytes) const { sqlite3_free(bytes); }
  };
  std::unique_ptr<unsigned char, Free> bytes_;
  std::size_t size_;
};

// Whether a statement is prepared for one run or kept and run many times.
enum class Reuse { kOnce, kMany };

// One open database. Move-only; closes on destruction.
class Connection {
 public:
  // Opens the file at `path`; `kind` says in messages what it is ("object
  // file"). Extended result codes are on, and a busy database is waited for
  // a few seconds before a call fails.
  static Result<Connection> Open(const std::string& path, std::string_view kind, const OpenOptions& options);
  // A private database in memory, named `name` in messages.
  static Result<Connection> OpenInMemory(std::string_view kind, const std::string& name);

  Connection() = default;
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  bool valid() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // Runs fixed statements that return no rows.
  Status Execute(const char* sql);
  Result<Statement> Prepare(std::string_view sql, Reuse reuse = Reuse::kOnce);
  // A failed Status for the last SQLite error, naming the action and the file.
  Status Error(std::string_view action) const;
  // The extended code of the last SQLite error (SQLITE_OK when none).
  int LastCode() const;
  // SQLite's own text for the last error.
  std::string LastMessage() const;
  // The rows the last INSERT, UPDATE or DELETE changed.
  std::int64_t Changes() const;
  // Whether a transaction is open (SQLite rolls one back by itself after
  // some failures).
  bool InTransaction() const;

  // The whole database as the bytes of a database file.
  Result<DatabaseImage> Image() const;
  // Replaces the database by the database file whose bytes are `image`,
  // read-only. The bytes are copied.
  Status LoadImage(std::string_view image);

  Status Close();

 private:
  friend class Transaction;
  std::string Describe() const;

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string kind_;
};

// The type of a column's value in the current row.
enum class ColumnType { kInteger, kReal, kText, kBlob, kNull };

// One prepared statement. Bind, Step (or Run), read columns, Reset for the
// next use.
class Statement {
 public:
  Statement() = default;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  bool valid() const { return stmt_ != nullptr; }

  // Binds are 1-based, as in SQL text; texts and blobs are copied. An empty
  // text or blob stays one (it does not become NULL).
  Statement& BindText(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindDouble(int index, double value);
  Statement& BindInt(int index, std::int64_t value);
  Statement& BindNull(int index);
  // The text, or NULL for none.
  Statement& BindOptionalText(int index, const std::optional<std::string>& text);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Steps to the end, then resets for the next use; ok when no step failed.
  Status Run();
  // Ready for new bindings and a new run.
  void Reset();

  ColumnType Type(int index) const;
  std::int64_t ColumnInt(int index) const;
  double ColumnDouble(int index) const;
  // Valid until the next Step or Reset; a number reads as its text.
  std::string_view ColumnText(int index) const;
  std::string_view ColumnBlob(int index) const { return ColumnText(index); }
  std::optional<std::string> ColumnOptionalText(int index) const;
  bool ColumnIsNull(int index) const { return Type(index) == ColumnType::kNull; }

  // A failed Status for the last error of the statement's database.
  Status Error(std::string_view action) const;

 private:
  friend class Connection;
  Statement(sqlite3_stmt* stmt, std::string described) : stmt_(stmt), described_(std::move(described)) {}

  sqlite3_stmt* stmt_ = nullptr;
  std::string described_;  // the kind and name of the file, for messages
};

}  // namespace pl::sqlite
