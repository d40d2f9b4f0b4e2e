/*
 * Puts SQLite calls behind handles that release themselves and report failures as Status values. A
 * Statement that could not be prepared keeps its error, ignores bindings and returns the error
 * from Run, so a caller can chain calls and check once. Transaction is alike: Commit returns the
 * failure of a begin that did not work. The column readers need a Step that has just answered
 * SQLITE_ROW.
 */
#include "platform/resultsdb/sqlite_handles.h"

namespace pl::resultsdb {
namespace {

constexpr int kBusyTimeoutMs = 5000;

Status Failure(sqlite3* db, std::string_view what) {
  return Status::IoError(std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Result<Connection> OpenConnection(const std::string& file) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  // Takes ownership before the result is checked: SQLite usually hands out a handle even when
  // opening fails, and it must still be closed after its message is read.
  Connection db(raw);
  if (opened != SQLITE_OK) return Failure(db.get(), "cannot open the results database \"" + file + "\"");
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

Status Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return Status::Ok();
  Status failed = Status::IoError(std::string("results database: ") + (message != nullptr ? message : "failed"));
  sqlite3_free(message);
  return failed;
}

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
    status_ = Failure(db, "results database statement");
    statement_ = nullptr;
  }
}

Statement& Statement::Bind(int index, std::string_view text) {
  if (statement_ != nullptr) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not live until Step.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t number) {
  if (statement_ != nullptr) sqlite3_bind_int64(statement_, index, number);
  return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& text) {
  if (text) return Bind(index, std::string_view(*text));
  if (statement_ != nullptr) sqlite3_bind_null(statement_, index);
  return *this;
}

// SQLITE_MISUSE is neither a row nor the end, so loops over an unprepared statement stop and count
// as failed.
int Statement::Step() { return statement_ != nullptr ? sqlite3_step(statement_) : SQLITE_MISUSE; }

Status Statement::Run() {
  if (!status_.ok()) return status_;
  int step;
  while ((step = Step()) == SQLITE_ROW) {
  }
  return step == SQLITE_DONE ? Status::Ok() : Failure(db_, "results database write");
}

std::string Statement::Text(int column) const {
  // The text is fetched before its byte count because fetching may convert the value. The count
  // keeps zero bytes inside the text.
  const auto* text = sqlite3_column_text(statement_, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                         : std::string();
}

std::optional<std::string> Statement::OptionalText(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return Text(column);
}

std::int64_t Statement::Number(int column) const { return sqlite3_column_int64(statement_, column); }

Transaction::Transaction(sqlite3* db) : db_(db) {
  status_ = Execute(db, "BEGIN IMMEDIATE");
  open_ = status_.ok();
}

Transaction::~Transaction() {
  if (open_) IgnoreFailure(Execute(db_, "ROLLBACK"), "a destructor has no one to report to");
}

Status Transaction::Commit() {
  if (!open_) return status_.ok() ? Status::IoError("results database: no transaction") : status_;
  Status committed = Execute(db_, "COMMIT");
  // A failed COMMIT leaves open_ set, so the caller may try again, and otherwise the destructor
  // rolls back.
  if (committed.ok()) open_ = false;
  return committed;
}

}  // namespace pl::resultsdb
