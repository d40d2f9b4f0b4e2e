// A transaction on one connection, rolled back unless committed: a failure
// anywhere between Begin and Commit leaves the database as it was.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/sqlite/sqlite.h"
#include "platform/status.h"

namespace pl::sqlite {

class Transaction {
 public:
  // kImmediate takes the write lock at once, so that a read-then-write
  // cannot interleave with another process's write.
  enum class Mode { kDeferred, kImmediate };

  // REQUIRES: the connection outlives the transaction (it may be moved).
  static Result<Transaction> Begin(Connection& connection, Mode mode);

  Transaction(Transaction&& other) noexcept;
  Transaction& operator=(Transaction&& other) = delete;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  Status Commit();

 private:
  Transaction(sqlite3* db, std::string described) : db_(db), described_(std::move(described)) {}

  sqlite3* db_;  // nullptr once committed or rolled back
  std::string described_;
};

}  // namespace pl::sqlite
