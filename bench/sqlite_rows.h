// The baseline of the benchmarks that write rows: a new SQLite file at the
// library's default settings, one prepared insert, every row written in one
// transaction that Commit ends.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "bench/sqlite_file.h"

namespace pl::bench {

class SqliteRows {
 public:
  // Makes the file at `path` with `schema`, prepares `insert` and begins the
  // transaction; ok() tells whether all of it went.
  SqliteRows(const std::string& path, const char* schema, const char* insert)
      : file_(path), ok_(file_.Run(schema) && file_.Run("BEGIN")), insert_(file_, insert) {
    ok_ = ok_ && insert_.get() != nullptr;
  }

  bool ok() const { return ok_; }

  // One row of texts, bound in order.
  bool Insert(std::initializer_list<std::string_view> values) {
    int column = 0;
    for (std::string_view value : values) {
      sqlite3_bind_text(insert_.get(), ++column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    ok_ = ok_ && sqlite3_step(insert_.get()) == SQLITE_DONE;
    sqlite3_reset(insert_.get());
    return ok_;
  }

  bool Commit() { return ok_ && file_.Run("COMMIT"); }

 private:
  SqliteFile file_;
  bool ok_ = false;
  SqliteStatement insert_;  // finalized before the file closes
};

}  // namespace pl::bench
