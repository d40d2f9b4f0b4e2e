/*
 * Wraps SQLite connections and prepared statements in objects that own their handles and turn
 * failures into Status messages naming the database. A Connection is opened, then runs SQL
 * directly through Execute or hands out a Statement through Prepare. A Statement is bound, then
 * either run to its end by Run or stepped row by row and read through the Column calls. Image and
 * LoadImage move a whole database out to memory and in from it.
 */
#include "platform/sqlite/sqlite.h"

#include <cstring>
#include <utility>

namespace pl::sqlite {
namespace {

// How long SQLite keeps retrying on a lock held by another connection before it gives up with a
// busy error.
constexpr int kBusyTimeoutMs = 5000;

std::string Described(std::string_view kind, std::string_view name) {
  return std::string(kind) + " '" + std::string(name) + "'";
}

}  // namespace

Result<Connection> Connection::Open(const std::string& path, std::string_view kind, const OpenOptions& options) {
  Connection connection;
  connection.path_ = path;
  connection.kind_ = kind;
  int flags = options.writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  // create needs writable as well: SQLite refuses the create flag together with read-only.
  if (options.create) flags |= SQLITE_OPEN_CREATE;
  if (options.no_follow) flags |= SQLITE_OPEN_NOFOLLOW;
  // Without SQLite's mutex a connection and its statements must not be used by two threads at
  // once.
  flags |= SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  if (sqlite3_open_v2(path.c_str(), &connection.db_, flags, options.vfs) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message. Error reads it before
    // the local connection's destructor closes it.
    return connection.Error("open");
  }
  sqlite3_busy_timeout(connection.db_, kBusyTimeoutMs);
  return connection;
}

// The name serves only the messages; each call opens a new, separate database.
Result<Connection> Connection::OpenInMemory(std::string_view kind, const std::string& name) {
  Connection connection;
  connection.path_ = name;
  connection.kind_ = kind;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  if (sqlite3_open_v2(":memory:", &connection.db_, flags, nullptr) != SQLITE_OK) return connection.Error("open");
  return connection;
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)), kind_(std::move(other.kind_)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // The old handle is closed before the new one is taken over, or it would leak.
    IgnoreFailure(Close(), "the connection is being replaced");
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
    kind_ = std::move(other.kind_);
  }
  return *this;
}

Connection::~Connection() { IgnoreFailure(Close(), "a destructor has no one to report to"); }

Status Connection::Close() {
  // Makes a second Close harmless, as when the destructor follows an explicit one.
  if (db_ == nullptr) return Status::Ok();
  // Statements are owned elsewhere and finalized first; v2 defers the close
  // until the last one goes, so a stray statement cannot leak the handle.
  const int rc = sqlite3_close_v2(std::exchange(db_, nullptr));
  // db_ is already null here, so the text comes from the code; LastMessage would say "out of
  // memory".
  if (rc != SQLITE_OK) return Status::IoError("cannot close " + Describe() + ": " + sqlite3_errstr(rc));
  return Status::Ok();
}

// Takes several statements separated by ';' and drops any rows. It stops at the first failure, and
// outside a transaction the statements before it stay in effect.
Status Connection::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Error("update");
  return Status::Ok();
}

Result<Statement> Connection::Prepare(std::string_view sql, Reuse reuse) {
  sqlite3_stmt* stmt = nullptr;
  const unsigned int flags = reuse == Reuse::kMany ? SQLITE_PREPARE_PERSISTENT : 0;
  // The length is passed, so sql needs no closing NUL. Only the first statement in it is compiled;
  // the null last argument discards where the rest begins.
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), flags, &stmt, nullptr) != SQLITE_OK) {
    return Error("read");
  }
  // The statement gets its own description, so its messages do not need the Connection object.
  return Statement(stmt, Describe());
}

std::string Connection::Describe() const { return Described(kind_, path_); }

Status Connection::Error(std::string_view action) const {
  return Status::IoError("cannot " + std::string(action) + " " + Describe() + ": " + LastMessage());
}

// sqlite3_open_v2 leaves a null handle when it cannot allocate one, hence the memory code.
int Connection::LastCode() const { return db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM; }

std::string Connection::LastMessage() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"; }

std::int64_t Connection::Changes() const { return sqlite3_changes64(db_); }

// Autocommit is off between BEGIN and the COMMIT or ROLLBACK. SQLite can roll back by itself on
// some errors, after which this is false.
bool Connection::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

Result<DatabaseImage> Connection::Image() const {
  sqlite3_int64 size = 0;
  // With flags 0 SQLite allocates a copy of the database, which the DatabaseImage then receives.
  unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
  if (bytes == nullptr) return Status::IoError("cannot write " + Describe() + ": out of memory");
  return DatabaseImage(bytes, static_cast<std::size_t>(size));
}

Status Connection::LoadImage(std::string_view image) {
  // The bytes are copied into SQLite's own allocator because FREEONCLOSE makes SQLite release them
  // with sqlite3_free. The caller's image may go once this returns.
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  // An allocation of zero bytes gives null, which is no failure for an empty image.
  if (bytes == nullptr && !image.empty()) return Status::IoError("cannot read " + Describe() + ": out of memory");
  if (!image.empty()) std::memcpy(bytes, image.data(), image.size());
  const auto size = static_cast<sqlite3_int64>(image.size());
  // SQLite takes the bytes over, also when it fails.
  if (sqlite3_deserialize(db_, "main", bytes, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    return Error("read");
  }
  return Status::Ok();
}

Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), described_(std::move(other.described_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // Finalizing null does nothing, so a moved-from statement can be assigned to or destroyed.
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    described_ = std::move(other.described_);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// Placeholders count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the text may go
// before the statement runs.
Statement& Statement::BindText(int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty text must stay a text.
  sqlite3_bind_text(stmt_, index, text.data() != nullptr ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  // As with texts, the "" keeps an empty blob from becoming SQL NULL.
  sqlite3_bind_blob(stmt_, index, bytes.data() != nullptr ? bytes.data() : "", static_cast<int>(bytes.size()),
                    SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindDouble(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

Statement& Statement::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::BindNull(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

Statement& Statement::BindOptionalText(int index, const std::optional<std::string>& text) {
  return text ? BindText(index, *text) : BindNull(index);
}

int Statement::Step() { return sqlite3_step(stmt_); }

Status Statement::Run() {
  int step;
  // Rows are stepped over unread, so a statement that returns some still runs to its end.
  while ((step = Step()) == SQLITE_ROW) {
  }
  Status ran = step == SQLITE_DONE ? Status::Ok() : Error("write");
  // Comes after the message is built, since Reset makes further SQLite calls. It also clears the
  // parameters, so each run must bind them again.
  Reset();
  return ran;
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bindings; without this a parameter left unbound would carry its value
  // into the next run.
  sqlite3_clear_bindings(stmt_);
}

// Ask before reading the column in another form: once SQLite has converted a value, its reported
// type is undefined.
ColumnType Statement::Type(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return ColumnType::kInteger;
    case SQLITE_FLOAT:
      return ColumnType::kReal;
    case SQLITE_TEXT:
      return ColumnType::kText;
    case SQLITE_BLOB:
      return ColumnType::kBlob;
    default:
      return ColumnType::kNull;
  }
}

// SQL NULL reads as 0; ask Type first where the two must differ.
std::int64_t Statement::ColumnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

double Statement::ColumnDouble(int index) const { return sqlite3_column_double(stmt_, index); }

std::string_view Statement::ColumnText(int index) const {
  // The blob call comes before the size, so the size fits the form just fetched. The view holds
  // until the next Step or Reset or the statement's end, so copy what must last.
  const void* data = sqlite3_column_blob(stmt_, index);
  const int size = sqlite3_column_bytes(stmt_, index);
  if (data == nullptr) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

std::optional<std::string> Statement::ColumnOptionalText(int index) const {
  // Tested first because ColumnText gives an empty view for both NULL and an empty text.
  if (ColumnIsNull(index)) return std::nullopt;
  return std::string(ColumnText(index));
}

Status Statement::Error(std::string_view action) const {
  sqlite3* db = sqlite3_db_handle(stmt_);
  return Status::IoError("cannot " + std::string(action) + " " + described_ + ": " +
                         (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace pl::sqlite
