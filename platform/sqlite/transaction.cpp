/*
 * Wraps BEGIN, COMMIT and ROLLBACK around a connection's raw handle. A non-null db_ means that
 * this object still owes the database an end to its transaction, and the destructor pays it with a
 * rollback.
 */
#include "platform/sqlite/transaction.h"

#include <utility>

namespace pl::sqlite {
namespace {

Status Run(sqlite3* db, const char* sql, std::string_view action, const std::string& described) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return Status::Ok();
  return Status::IoError("cannot " + std::string(action) + " " + described + ": " + sqlite3_errmsg(db));
}

}  // namespace

Result<Transaction> Transaction::Begin(Connection& connection, Mode mode) {
  if (!connection.valid()) return Status::IoError("cannot write " + connection.Describe() + ": it is closed");
  const char* begin = mode == Mode::kImmediate ? "BEGIN IMMEDIATE" : "BEGIN";
  if (Status begun = Run(connection.db_, begin, "write", connection.Describe()); !begun.ok()) return begun;
  // Keeps the SQLite handle, not the Connection's address, so the Connection may be moved
  // meanwhile.
  return Transaction(connection.db_, connection.Describe());
}

Transaction::Transaction(Transaction&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), described_(std::move(other.described_)) {}

Transaction::~Transaction() {
  if (db_ != nullptr) IgnoreFailure(Run(db_, "ROLLBACK", "roll back", described_), "a destructor has no one to report to");
}

Status Transaction::Commit() {
  if (db_ == nullptr) return Status::IoError("cannot commit " + described_ + ": no transaction");
  Status committed = Run(db_, "COMMIT", "commit", described_);
  // Cleared only on success: after a failed COMMIT, such as one on a busy database, the caller can
  // try again or let the destructor roll back.
  if (committed.ok()) db_ = nullptr;
  return committed;
}

}  // namespace pl::sqlite
