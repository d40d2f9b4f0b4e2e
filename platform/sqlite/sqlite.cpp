#include "platform/sqlite/sqlite.h"

#include <utility>

namespace pl::sqlite {

namespace {

constexpr int kBusyTimeoutMs = 5000;

}  // namespace

Result<Connection> Connection::Open(const std::string& path, bool writable, bool create, const char* vfs) {
  Connection connection;
  connection.path_ = path;
  int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  if (create) flags |= SQLITE_OPEN_CREATE;
  flags |= SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  const int rc = sqlite3_open_v2(path.c_str(), &connection.db_, flags, vfs);
  if (rc != SQLITE_OK) return connection.Error("open");
  sqlite3_busy_timeout(connection.db_, kBusyTimeoutMs);
  return connection;
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    IgnoreFailure(Close(), "the connection is being replaced");
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

Connection::~Connection() { IgnoreFailure(Close(), "a destructor has no one to report to"); }

Status Connection::Close() {
  if (db_ == nullptr) return Status::Ok();
  // Statements are owned elsewhere and finalized first; v2 defers the close
  // until the last one goes, so a stray statement cannot leak the handle.
  const int rc = sqlite3_close_v2(std::exchange(db_, nullptr));
  if (rc != SQLITE_OK) return Status::IoError("cannot close '" + path_ + "': " + sqlite3_errstr(rc));
  return Status::Ok();
}

Status Connection::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Error("update");
  return Status::Ok();
}

Result<Statement> Connection::Prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK) {
    return Error("read");
  }
  return Statement(stmt);
}

Status Connection::Error(std::string_view action) const {
  std::string message = "cannot " + std::string(action) + " object file '" + path_ + "': ";
  message += db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
  return Status::IoError(std::move(message));
}

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::BindText(int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty text must stay a text.
  sqlite3_bind_text(stmt_, index, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

void Statement::BindBlob(int index, std::string_view bytes) {
  sqlite3_bind_blob(stmt_, index, bytes.data() != nullptr ? bytes.data() : "", static_cast<int>(bytes.size()),
                    SQLITE_STATIC);
}

void Statement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

void Statement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void Statement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }

int Statement::Step() { return sqlite3_step(stmt_); }

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::ColumnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

double Statement::ColumnDouble(int index) const { return sqlite3_column_double(stmt_, index); }

std::string_view Statement::ColumnText(int index) const {
  const void* data = sqlite3_column_blob(stmt_, index);
  const int size = sqlite3_column_bytes(stmt_, index);
  if (data == nullptr) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

bool Statement::ColumnIsNull(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

}  // namespace pl::sqlite
