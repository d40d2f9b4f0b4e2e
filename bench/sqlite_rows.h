// The baseline of the benchmarks that write rows: a new SQLite file at the
// library's default settings, one prepared insert, every row written in one
// transaction that Commit ends.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace pl::bench {

class SqliteRows {
 public:
  // Makes the file at `path` with `schema`, prepares `insert` and begins the
  // transaction; ok() tells whether all of it went.
  SqliteRows(const std::string& path, const char* schema, const char* insert) {
    ok_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
          sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) == SQLITE_OK &&
          sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
          sqlite3_prepare_v2(db_, insert, -1, &insert_, nullptr) == SQLITE_OK;
  }
  ~SqliteRows() {
    sqlite3_finalize(insert_);
    sqlite3_close_v2(db_);
  }
  SqliteRows(const SqliteRows&) = delete;
  SqliteRows& operator=(const SqliteRows&) = delete;

  bool ok() const { return ok_; }

  // One row of texts, bound in order.
  bool Insert(std::initializer_list<std::string_view> values) {
    int column = 0;
    for (std::string_view value : values) {
      sqlite3_bind_text(insert_, ++column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    ok_ = ok_ && sqlite3_step(insert_) == SQLITE_DONE;
    sqlite3_reset(insert_);
    return ok_;
  }

  bool Commit() { return ok_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  bool ok_ = false;
};

}  // namespace pl::bench
