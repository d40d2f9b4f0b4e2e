#include "platform/vdb/vds_file.h"

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/text.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/vdb/data_share.h"

namespace pl::vdb {
namespace {

constexpr std::string_view kFormatName = "pl-vds";
constexpr sqlite3_int64 kFormatVersion = 1;
constexpr std::size_t kHeaderSize = 100;
constexpr char kSqliteMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes

enum class Kind : int { kEmpty = 0, kReal = 1, kInteger = 2, kFlag = 3, kText = 4, kRecord = 5 };
// The qualifier column of stored scalar values: 0 for the plain value.
constexpr int kPlainValue = 0;

constexpr const char* kSchemaSql =
    "CREATE TABLE vds_info(name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
    "CREATE TABLE records(id BLOB PRIMARY KEY, class BLOB NOT NULL, type_text TEXT) WITHOUT ROWID;"
    "CREATE TABLE record_values(record BLOB NOT NULL, property BLOB NOT NULL, qualifier INTEGER NOT NULL,"
    " kind INTEGER NOT NULL, value, PRIMARY KEY(record, property, qualifier)) WITHOUT ROWID;"
    "CREATE TABLE array_entries(record BLOB NOT NULL, property BLOB NOT NULL, location INTEGER NOT NULL,"
    " key_kind INTEGER NOT NULL, key, value_kind INTEGER NOT NULL, value,"
    " PRIMARY KEY(record, property, location)) WITHOUT ROWID;";

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct SqliteFree {
  void operator()(unsigned char* bytes) const { sqlite3_free(bytes); }
};

std::wstring Wide(std::string_view text) { return pl::com::NarrowToWide(text); }
std::wstring FileText(const std::filesystem::path& file) { return Wide(file.string()); }

VdbStatus Corrupt(const std::filesystem::path& file, std::wstring_view why) {
  return VdbStatus::Error(kVdbFileCorrupt, L"\"" + FileText(file) + L"\" is not a readable data share: " + std::wstring(why));
}

// One prepared statement.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement_); }

  bool ok() const { return statement_ != nullptr; }
  sqlite3_stmt* get() const { return statement_; }

  void BindKey(int index, Key128 key) {
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
      bytes[i] = static_cast<unsigned char>(key.high >> (56 - 8 * i));
      bytes[8 + i] = static_cast<unsigned char>(key.low >> (56 - 8 * i));
    }
    sqlite3_bind_blob(statement_, index, bytes, sizeof bytes, SQLITE_TRANSIENT);
  }
  void BindText(int index, const std::wstring& text) {
    const std::string narrow = pl::com::WideToNarrow(text);
    sqlite3_bind_text(statement_, index, narrow.data(), static_cast<int>(narrow.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, sqlite3_int64 value) { sqlite3_bind_int64(statement_, index, value); }
  void BindNull(int index) { sqlite3_bind_null(statement_, index); }

  // Binds a value as its kind (at `kind_index`) and content (the next index).
  void BindValue(int kind_index, const Value& value) {
    const int content = kind_index + 1;
    struct Binder {
      Statement& statement;
      int kind_index;
      int content;
      void operator()(std::monostate) const {
        statement.BindInt(kind_index, static_cast<int>(Kind::kEmpty));
        statement.BindNull(content);
      }
      void operator()(double number) const {
        statement.BindInt(kind_index, static_cast<int>(Kind::kReal));
        sqlite3_bind_double(statement.get(), content, number);
      }
      void operator()(LONG number) const {
        statement.BindInt(kind_index, static_cast<int>(Kind::kInteger));
        statement.BindInt(content, number);
      }
      void operator()(bool flag) const {
        statement.BindInt(kind_index, static_cast<int>(Kind::kFlag));
        statement.BindInt(content, flag ? 1 : 0);
      }
      void operator()(const std::wstring& text) const {
        statement.BindInt(kind_index, static_cast<int>(Kind::kText));
        statement.BindText(content, text);
      }
      void operator()(const RecordRef& record) const {
        statement.BindInt(kind_index, static_cast<int>(Kind::kRecord));
        // A deleted record is no longer in the share: the reference is saved as none.
        if (record && record->live()) {
          statement.BindKey(content, record->id());
        } else {
          statement.BindNull(content);
        }
      }
    };
    std::visit(Binder{*this, kind_index, content}, value.data);
  }

  // Runs a statement that answers no rows, then makes it ready again.
  bool Run() {
    const int step = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    return step == SQLITE_DONE;
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

std::optional<Key128> ColumnKey(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_BLOB || sqlite3_column_bytes(statement, column) != 16) {
    return std::nullopt;
  }
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
  Key128 key;
  for (int i = 0; i < 8; ++i) {
    key.high = key.high << 8 | bytes[i];
    key.low = key.low << 8 | bytes[8 + i];
  }
  return key;
}

std::wstring ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::wstring() : Wide(std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
}

// Reads the kind column and the content column after it. False for a value
// the format does not allow.
bool ColumnValue(sqlite3_stmt* statement, int kind_column, const DataShare& share, Value* value) {
  const int content = kind_column + 1;
  switch (static_cast<Kind>(sqlite3_column_int(statement, kind_column))) {
    case Kind::kEmpty:
      *value = Value{};
      return true;
    case Kind::kReal:
      // SQLite stores a NaN as NULL; it comes back as the NaN it was.
      if (sqlite3_column_type(statement, content) == SQLITE_NULL) {
        value->data = std::numeric_limits<double>::quiet_NaN();
        return true;
      }
      if (sqlite3_column_type(statement, content) != SQLITE_FLOAT) return false;
      value->data = sqlite3_column_double(statement, content);
      return true;
    case Kind::kInteger:
      if (sqlite3_column_type(statement, content) != SQLITE_INTEGER) return false;
      value->data = static_cast<LONG>(sqlite3_column_int64(statement, content));
      return true;
    case Kind::kFlag:
      if (sqlite3_column_type(statement, content) != SQLITE_INTEGER) return false;
      value->data = sqlite3_column_int(statement, content) != 0;
      return true;
    case Kind::kText:
      if (sqlite3_column_type(statement, content) != SQLITE_TEXT) return false;
      value->data = ColumnText(statement, content);
      return true;
    case Kind::kRecord: {
      if (sqlite3_column_type(statement, content) == SQLITE_NULL) {
        value->data = RecordRef();
        return true;
      }
      const std::optional<Key128> target = ColumnKey(statement, content);
      if (!target) return false;
      // A reference to a record the file does not hold reads as none.
      value->data = RecordRef(share.Find(*target));
      return true;
    }
  }
  return false;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// Checks what can be checked before SQLite reads the bytes: the header and a
// length that matches the page count the header gives.
VdbStatus CheckImage(const std::filesystem::path& file, const std::string& bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kSqliteMagic, sizeof kSqliteMagic) != 0) {
    return Corrupt(file, L"it is not a data-share file");
  }
  std::uint64_t page_size = BigEndian(bytes, 16, 2);
  if (page_size == 1) page_size = 65536;
  const std::uint64_t page_count = BigEndian(bytes, 28, 4);
  if (page_size < 512 || (page_size & (page_size - 1)) != 0 || page_count == 0 ||
      page_size * page_count != bytes.size()) {
    return Corrupt(file, L"the file is cut short or damaged");
  }
  return VdbStatus::Ok();
}

VdbStatus LoadRecords(sqlite3* db, const std::filesystem::path& file, DataShare& share) {
  Statement records(db, "SELECT id, class, type_text FROM records");
  if (!records.ok()) return Corrupt(file, L"it has no record table");
  int step;
  while ((step = sqlite3_step(records.get())) == SQLITE_ROW) {
    const std::optional<Key128> id = ColumnKey(records.get(), 0);
    const std::optional<Key128> class_id = ColumnKey(records.get(), 1);
    if (!id || !class_id) return Corrupt(file, L"a record has a malformed GUID");
    RecordObject* record = share.Insert(*id, *class_id);
    if (record == nullptr) return Corrupt(file, L"a record GUID appears twice");
    if (sqlite3_column_type(records.get(), 2) != SQLITE_NULL) record->SetTypeText(ColumnText(records.get(), 2));
  }
  return step == SQLITE_DONE ? VdbStatus::Ok() : Corrupt(file, Wide(sqlite3_errmsg(db)));
}

VdbStatus LoadValues(sqlite3* db, const std::filesystem::path& file, DataShare& share) {
  Statement values(db, "SELECT record, property, qualifier, kind, value FROM record_values");
  if (!values.ok()) return Corrupt(file, L"it has no value table");
  int step;
  while ((step = sqlite3_step(values.get())) == SQLITE_ROW) {
    const std::optional<Key128> id = ColumnKey(values.get(), 0);
    const std::optional<Key128> property = ColumnKey(values.get(), 1);
    RecordObject* record = id ? share.Find(*id) : nullptr;
    if (record == nullptr || !property) return Corrupt(file, L"a value belongs to no record");
    Value value;
    if (!ColumnValue(values.get(), 3, share, &value)) return Corrupt(file, L"a stored value is malformed");
    const int qualifier = sqlite3_column_int(values.get(), 2);
    if (qualifier == kPlainValue) {
      const RecordRef* reference = std::get_if<RecordRef>(&value.data);
      if (reference == nullptr || *reference) record->StoreValue(*property, std::move(value));
    } else if ((qualifier == static_cast<int>(Qualifier::kCalculated) ||
                qualifier == static_cast<int>(Qualifier::kInput)) &&
               std::holds_alternative<double>(value.data)) {
      record->StoreQualified(*property, static_cast<Qualifier>(qualifier), std::get<double>(value.data));
    } else {
      return Corrupt(file, L"a qualified value is malformed");
    }
  }
  return step == SQLITE_DONE ? VdbStatus::Ok() : Corrupt(file, Wide(sqlite3_errmsg(db)));
}

VdbStatus LoadArrays(sqlite3* db, const std::filesystem::path& file, DataShare& share) {
  Statement entries(db,
                    "SELECT record, property, location, key_kind, key, value_kind, value FROM array_entries"
                    " ORDER BY record, property, location");
  if (!entries.ok()) return Corrupt(file, L"it has no array table");
  int step;
  while ((step = sqlite3_step(entries.get())) == SQLITE_ROW) {
    const std::optional<Key128> id = ColumnKey(entries.get(), 0);
    const std::optional<Key128> property = ColumnKey(entries.get(), 1);
    RecordObject* record = id ? share.Find(*id) : nullptr;
    if (record == nullptr || !property) return Corrupt(file, L"an array entry belongs to no record");
    ArrayEntry entry;
    if (!ColumnValue(entries.get(), 3, share, &entry.key) || !ColumnValue(entries.get(), 5, share, &entry.value)) {
      return Corrupt(file, L"an array entry is malformed");
    }
    RecordObject::Property& slot = record->PropertySlot(*property);
    if (!slot.entries) {
      if (!slot.value.empty()) return Corrupt(file, L"a property is both a value and an array");
      slot.entries = std::make_unique<ArrayEntries>();
    }
    if (sqlite3_column_int64(entries.get(), 2) != static_cast<sqlite3_int64>(slot.entries->size())) {
      return Corrupt(file, L"an array has a gap");
    }
    slot.entries->Append(std::move(entry));
  }
  return step == SQLITE_DONE ? VdbStatus::Ok() : Corrupt(file, Wide(sqlite3_errmsg(db)));
}

VdbStatus LoadInfo(sqlite3* db, const std::filesystem::path& file, DataShare& share) {
  Statement info(db, "SELECT name, value FROM vds_info");
  if (!info.ok()) return Corrupt(file, L"it is not a data-share file");
  bool format_seen = false;
  int step;
  while ((step = sqlite3_step(info.get())) == SQLITE_ROW) {
    const std::wstring name = ColumnText(info.get(), 0);
    if (name == L"format") {
      if (ColumnText(info.get(), 1) != Wide(kFormatName)) return Corrupt(file, L"it is not a data-share file");
      format_seen = true;
    } else if (name == L"version") {
      if (sqlite3_column_int64(info.get(), 1) != kFormatVersion) {
        return Corrupt(file, L"it was written in a format version this program does not know");
      }
    } else if (name == L"top_record") {
      const std::optional<Key128> top = ColumnKey(info.get(), 1);
      if (!top) return Corrupt(file, L"the top record GUID is malformed");
      share.set_top_record(*top);
    }
  }
  if (step != SQLITE_DONE) return Corrupt(file, Wide(sqlite3_errmsg(db)));
  return format_seen ? VdbStatus::Ok() : Corrupt(file, L"it is not a data-share file");
}

VdbStatus WriteError(const std::filesystem::path& file, std::wstring_view why) {
  return VdbStatus::Error(kVdbFileAccess, L"cannot save the data share \"" + FileText(file) + L"\": " + std::wstring(why));
}

VdbStatus WriteContent(sqlite3* db, const DataShare& share, const std::filesystem::path& file) {
  const auto failed = [&] { return WriteError(file, Wide(sqlite3_errmsg(db))); };
  if (sqlite3_exec(db, kSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();

  Statement info(db, "INSERT INTO vds_info(name, value) VALUES(?, ?)");
  Statement records(db, "INSERT INTO records(id, class, type_text) VALUES(?, ?, ?)");
  Statement values(db, "INSERT INTO record_values(record, property, qualifier, kind, value) VALUES(?, ?, ?, ?, ?)");
  Statement entries(db,
                    "INSERT INTO array_entries(record, property, location, key_kind, key, value_kind, value)"
                    " VALUES(?, ?, ?, ?, ?, ?, ?)");
  if (!info.ok() || !records.ok() || !values.ok() || !entries.ok()) return failed();

  sqlite3_bind_text(info.get(), 1, "format", -1, SQLITE_STATIC);
  sqlite3_bind_text(info.get(), 2, kFormatName.data(), static_cast<int>(kFormatName.size()), SQLITE_STATIC);
  if (!info.Run()) return failed();
  sqlite3_bind_text(info.get(), 1, "version", -1, SQLITE_STATIC);
  info.BindInt(2, kFormatVersion);
  if (!info.Run()) return failed();
  if (const RecordObject* top = share.top_record()) {
    sqlite3_bind_text(info.get(), 1, "top_record", -1, SQLITE_STATIC);
    info.BindKey(2, top->id());
    if (!info.Run()) return failed();
  }

  bool ok = true;
  share.ForEachRecord([&](const RecordObject& record) {
    if (!ok) return;
    records.BindKey(1, record.id());
    records.BindKey(2, record.class_id());
    if (record.type_text()) records.BindText(3, *record.type_text());
    ok = records.Run();
    for (const RecordObject::Property& property : record.properties()) {
      if (!ok) return;
      if (property.entries) {
        for (std::size_t location = 0; ok && location < property.entries->size(); ++location) {
          entries.BindKey(1, record.id());
          entries.BindKey(2, property.key);
          entries.BindInt(3, static_cast<sqlite3_int64>(location));
          entries.BindValue(4, (*property.entries)[location].key);
          entries.BindValue(6, (*property.entries)[location].value);
          ok = entries.Run();
        }
        continue;
      }
      const RecordRef* reference = std::get_if<RecordRef>(&property.value.data);
      if (reference != nullptr && !(*reference && (*reference)->live())) continue;  // reads as unset
      values.BindKey(1, record.id());
      values.BindKey(2, property.key);
      values.BindInt(3, kPlainValue);
      values.BindValue(4, property.value);
      ok = values.Run();
    }
    for (const RecordObject::QualifiedValue& qualified : record.qualified_values()) {
      if (!ok) return;
      values.BindKey(1, record.id());
      values.BindKey(2, qualified.key);
      values.BindInt(3, static_cast<int>(qualified.qualifier));
      values.BindValue(4, Value{qualified.value});
      ok = values.Run();
    }
  });
  if (!ok) return failed();
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
  return VdbStatus::Ok();
}

}  // namespace

VdbStatus ReadVdsFile(const std::filesystem::path& file, DataShare& share) {
  Result<std::string> bytes = pl::fs::ReadFile(file.string());
  if (!bytes.ok()) {
    return VdbStatus::Error(bytes.status().code() == StatusCode::kNotFound ? kVdbFileNotFound : kVdbFileAccess,
                            L"cannot read the data share: " + Wide(bytes.status().message()));
  }
  if (VdbStatus checked = CheckImage(file, *bytes); !checked.ok()) return checked;

  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
  Database db(raw);
  if (opened != SQLITE_OK) return VdbStatus::Error(E_OUTOFMEMORY, L"cannot start SQLite to read \"" + FileText(file) + L"\"");
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes->size()));
  if (image == nullptr) return VdbStatus::Error(E_OUTOFMEMORY, L"no memory to read \"" + FileText(file) + L"\"");
  std::memcpy(image, bytes->data(), bytes->size());
  const auto size = static_cast<sqlite3_int64>(bytes->size());
  // SQLite takes the image over, also when it fails.
  if (sqlite3_deserialize(db.get(), "main", image, size, size,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    return Corrupt(file, Wide(sqlite3_errmsg(db.get())));
  }
  {
    Statement check(db.get(), "PRAGMA quick_check");
    if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW ||
        ColumnText(check.get(), 0) != L"ok") {
      return Corrupt(file, L"the file is damaged");
    }
  }
  for (const auto load : {LoadInfo, LoadRecords, LoadValues, LoadArrays}) {
    if (VdbStatus loaded = load(db.get(), file, share); !loaded.ok()) return loaded;
  }
  return VdbStatus::Ok();
}

VdbStatus WriteVdsFile(const DataShare& share, const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
  Database db(raw);
  if (opened != SQLITE_OK) return WriteError(file, L"cannot start SQLite");
  if (VdbStatus written = WriteContent(db.get(), share, file); !written.ok()) return written;

  sqlite3_int64 size = 0;
  const std::unique_ptr<unsigned char, SqliteFree> image(sqlite3_serialize(db.get(), "main", &size, 0));
  if (image == nullptr) return WriteError(file, L"out of memory");
  const Status replaced = pl::fs::AtomicWriteFile(
      file.string(), std::string_view(reinterpret_cast<const char*>(image.get()), static_cast<std::size_t>(size)));
  if (!replaced.ok()) return WriteError(file, Wide(replaced.message()));
  return VdbStatus::Ok();
}

}  // namespace pl::vdb
