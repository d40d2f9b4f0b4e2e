/*
 * Saves a data share as an SQLite database and loads it back. A load checks the header against the
 * file's length, lets SQLite read through the descriptor already open, and then fills the share in
 * a fixed order: information and records first, then values, arrays and variables, which look
 * their records up by GUID. A save runs the other way: it builds the database in memory, takes its
 * bytes, locks the file to be replaced, compares its stamp with the version last seen and commits
 * the new file. BindValue and ColumnValue are a pair, as are ContentWriter and the load functions,
 * so a change of column or kind on one side needs the same change on the other.
 */
#include "platform/vdb/vds_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/text.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_lock.h"
#include "platform/fs/file_stamp.h"
#include "platform/fs/regular_file.h"
#include "platform/sqlite/descriptor_vfs.h"
#include "platform/sqlite/sqlite.h"
#include "platform/sqlite/transaction.h"
#include "platform/vdb/data_share.h"

namespace pl::vdb {
namespace {

// Written to the "format" row of vds_info; LoadInfo refuses a file whose row differs or is absent.
constexpr std::string_view kFormatName = "pl-vds";
// Version 2 added the records' own variables; a version-1 file has none.
constexpr std::int64_t kFormatVersion = 2;
// Both ends of the range are accepted, so versions 1 and 2 load and version 3 is refused.
constexpr std::int64_t kOldestReadableVersion = 1;
// The length of SQLite's own database header, which holds the magic at offset 0, the page size at
// 16 and the page count at 28.
constexpr std::size_t kHeaderSize = 100;
constexpr char kSqliteMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes

// These numbers are stored in the kind columns of saved files, so an existing number must keep its
// meaning and a new kind needs a new one.
enum class Kind : int { kEmpty = 0, kReal = 1, kInteger = 2, kFlag = 3, kText = 4, kRecord = 5 };
// The qualifier column of stored scalar values: 0 for the plain value.
constexpr int kPlainValue = 0;

// The value and key columns have no declared type on purpose of storage: SQLite then keeps what
// was bound unconverted. With a numeric affinity a real 1.0 would be stored as the integer 1, and
// ColumnValue, which checks the column type against the kind, would refuse it. The location
// columns carry the order of array entries and variables, counted from 0 within their owner.
constexpr const char* kSchemaSql =
    "CREATE TABLE vds_info(name TEXT PRIMARY KEY, value) WITHOUT ROWID;"
    "CREATE TABLE records(id BLOB PRIMARY KEY, class BLOB NOT NULL, type_text TEXT) WITHOUT ROWID;"
    "CREATE TABLE record_values(record BLOB NOT NULL, property BLOB NOT NULL, qualifier INTEGER NOT NULL,"
    " kind INTEGER NOT NULL, value, PRIMARY KEY(record, property, qualifier)) WITHOUT ROWID;"
    "CREATE TABLE array_entries(record BLOB NOT NULL, property BLOB NOT NULL, location INTEGER NOT NULL,"
    " key_kind INTEGER NOT NULL, key, value_kind INTEGER NOT NULL, value,"
    " PRIMARY KEY(record, property, location)) WITHOUT ROWID;"
    "CREATE TABLE record_variables(record BLOB NOT NULL, location INTEGER NOT NULL, id TEXT NOT NULL,"
    " type_code TEXT NOT NULL, kind INTEGER NOT NULL, value, PRIMARY KEY(record, location)) WITHOUT ROWID;";

using pl::sqlite::ColumnType;
using pl::sqlite::Connection;
using pl::sqlite::Statement;

std::wstring Wide(std::string_view text) { return pl::com::NarrowToWide(text); }
std::wstring FileText(const std::filesystem::path& file) { return Wide(file.string()); }

// The load functions report through this, so a failed SQLite step during a load also ends as
// kVdbFileCorrupt, with SQLite's message as the reason.
VdbStatus Corrupt(const std::filesystem::path& file, std::wstring_view why) {
  return VdbStatus::Error(kVdbFileCorrupt, L"\"" + FileText(file) + L"\" is not a readable data share: " + std::wstring(why));
}

// A GUID is kept as 16 bytes, most significant first.
void BindKey(Statement& statement, int index, Key128 key) {
  char bytes[16];
  // For i = 0 the shift is 56 and yields the top byte, for i = 7 it is 0 and yields the lowest.
  // SQLite compares blobs byte by byte, so this layout sorts keys by their high half first and
  // then by the low half.
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<char>(key.high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<char>(key.low >> (56 - 8 * i));
  }
  statement.BindBlob(index, std::string_view(bytes, sizeof bytes));
}

void BindWide(Statement& statement, int index, const std::wstring& text) {
  statement.BindText(index, pl::com::WideToNarrow(text));
}

// Binds a value as its kind (at `kind_index`) and content (the next index).
void BindValue(Statement& statement, int kind_index, const Value& value) {
  // Callers pass the kind's index alone, so each statement must place the content parameter
  // directly after it: 4 means kind at 4 and content at 5.
  const int content = kind_index + 1;
  // One overload for each alternative of Value::data. std::visit picks by the type held, so a new
  // alternative needs its own overload here, a Kind number and a case in ColumnValue.
  struct Binder {
    Statement& statement;
    int kind_index;
    int content;
    void operator()(std::monostate) const {
      statement.BindInt(kind_index, static_cast<int>(Kind::kEmpty)).BindNull(content);
    }
    void operator()(double number) const {
      statement.BindInt(kind_index, static_cast<int>(Kind::kReal)).BindDouble(content, number);
    }
    void operator()(LONG number) const {
      statement.BindInt(kind_index, static_cast<int>(Kind::kInteger)).BindInt(content, number);
    }
    void operator()(bool flag) const {
      statement.BindInt(kind_index, static_cast<int>(Kind::kFlag)).BindInt(content, flag ? 1 : 0);
    }
    void operator()(const std::wstring& text) const {
      statement.BindInt(kind_index, static_cast<int>(Kind::kText));
      BindWide(statement, content, text);
    }
    // A null reference and one to a deleted record both become NULL under kRecord, which
    // ColumnValue turns back into a null RecordRef. ContentWriter leaves such plain property
    // values out, so the NULL is reached for array keys, array values and variables.
    void operator()(const RecordRef& record) const {
      statement.BindInt(kind_index, static_cast<int>(Kind::kRecord));
      // A deleted record is no longer in the share: the reference is saved as none.
      if (record && record->live()) {
        BindKey(statement, content, record->id());
      } else {
        statement.BindNull(content);
      }
    }
  };
  std::visit(Binder{statement, kind_index, content}, value.data);
}

// Yields nothing unless the column is a blob of exactly 16 bytes, so NULL, text and blobs of
// another length are all refused. It undoes BindKey.
std::optional<Key128> ColumnKey(const Statement& statement, int column) {
  if (statement.Type(column) != ColumnType::kBlob) return std::nullopt;
  const std::string_view bytes = statement.ColumnBlob(column);
  if (bytes.size() != 16) return std::nullopt;
  Key128 key;
  for (int i = 0; i < 8; ++i) {
    // The cast to unsigned char matters: where char is signed, a byte such as 0x80 would otherwise
    // widen to a negative number and set all the bits above it.
    key.high = key.high << 8 | static_cast<unsigned char>(bytes[i]);
    key.low = key.low << 8 | static_cast<unsigned char>(bytes[8 + i]);
  }
  return key;
}

std::wstring ColumnWide(const Statement& statement, int column) { return Wide(statement.ColumnText(column)); }

// Reads the kind column and the content column after it. False for a value
// the format does not allow.
bool ColumnValue(const Statement& statement, int kind_column, const DataShare& share, Value* value) {
  const int content = kind_column + 1;
  // A number without a case, such as 6, matches nothing and reaches the return false at the end,
  // so an unknown kind refuses the file instead of reading as empty.
  switch (static_cast<Kind>(static_cast<int>(statement.ColumnInt(kind_column)))) {
    // The content column is not looked at for this kind.
    case Kind::kEmpty:
      *value = Value{};
      return true;
    case Kind::kReal:
      // SQLite stores a NaN as NULL; it comes back as the NaN it was.
      if (statement.Type(content) == ColumnType::kNull) {
        value->data = std::numeric_limits<double>::quiet_NaN();
        return true;
      }
      if (statement.Type(content) != ColumnType::kReal) return false;
      value->data = statement.ColumnDouble(content);
      return true;
    case Kind::kInteger:
      if (statement.Type(content) != ColumnType::kInteger) return false;
      value->data = static_cast<LONG>(statement.ColumnInt(content));
      return true;
    // Written as 1 or 0, but a stored 2 also reads as true.
    case Kind::kFlag:
      if (statement.Type(content) != ColumnType::kInteger) return false;
      value->data = statement.ColumnInt(content) != 0;
      return true;
    case Kind::kText:
      if (statement.Type(content) != ColumnType::kText) return false;
      value->data = ColumnWide(statement, content);
      return true;
    // NULL is a valid null reference, while a blob that is not a 16-byte key makes the value
    // malformed. The lookup finds records already inserted, which is why LoadRecords must have
    // finished before a value is read.
    case Kind::kRecord: {
      if (statement.Type(content) == ColumnType::kNull) {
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

// The caller must make sure that offset + width lies within the bytes and that width is at most 4,
// the size of the result. The two bytes 10 00 (hex) give 0x10 << 8 = 4096.
std::uint32_t BigEndian(std::string_view bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// Checks what can be checked before SQLite reads the file: the header and a
// length that matches the page count the header gives.
VdbStatus CheckHeader(const std::filesystem::path& file, std::string_view header, std::uint64_t size) {
  // The length is tested first, so the comparison here and the reads up to offset 31 below stay
  // inside the header. The comparison includes the terminating zero.
  if (header.size() < kHeaderSize || std::memcmp(header.data(), kSqliteMagic, sizeof kSqliteMagic) != 0) {
    return Corrupt(file, L"it is not a data-share file");
  }
  std::uint64_t page_size = BigEndian(header, 16, 2);
  // The field is two bytes wide and cannot hold 65536, so SQLite stores that page size as 1.
  if (page_size == 1) page_size = 65536;
  const std::uint64_t page_count = BigEndian(header, 28, 4);
  // A power of two has no bit in common with the number below it: 4096 & 4095 is 0, while 3000 &
  // 2999 is not. A file of 4096-byte pages with a page count of 3 must be exactly 12288 bytes
  // long. The product cannot overflow, being below 65536 * 2^32 = 2^48.
  if (page_size < 512 || (page_size & (page_size - 1)) != 0 || page_count == 0 || page_size * page_count != size) {
    return Corrupt(file, L"the file is cut short or damaged");
  }
  return VdbStatus::Ok();
}

// The first kHeaderSize bytes of the file (fewer when it is shorter).
Result<std::string> ReadHeader(int fd, const std::filesystem::path& file) {
  std::string header(kHeaderSize, '\0');
  std::size_t done = 0;
  while (done < header.size()) {
    // One pread may return fewer bytes than asked for, so the loop goes on from `done`. pread
    // takes its offset as an argument and leaves the descriptor's position alone.
    const ssize_t got = ::pread(fd, header.data() + done, header.size() - done, static_cast<off_t>(done));
    // A signal interrupted the call before it read anything; the same range is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Status::IoError("cannot read " + file.string() + ": " + std::strerror(errno));
    // End of file before 100 bytes. The shortened result is no error here; CheckHeader refuses it.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  header.resize(done);
  return header;
}

// Makes the records without their contents, so that references between them can be resolved
// whatever order their rows come in.
VdbStatus LoadRecords(Connection& db, const std::filesystem::path& file, DataShare& share) {
  auto records = db.Prepare("SELECT id, class, type_text FROM records");
  if (!records.ok()) return Corrupt(file, L"it has no record table");
  int step;
  while ((step = records->Step()) == SQLITE_ROW) {
    const std::optional<Key128> id = ColumnKey(*records, 0);
    const std::optional<Key128> class_id = ColumnKey(*records, 1);
    if (!id || !class_id) return Corrupt(file, L"a record has a malformed GUID");
    RecordObject* record = share.Insert(*id, *class_id);
    // The tables come with the file's own schema, so uniqueness is checked by the share and not
    // left to a PRIMARY KEY the file may not declare.
    if (record == nullptr) return Corrupt(file, L"a record GUID appears twice");
    // NULL means that the record has no type text, which is kept apart from an empty one.
    if (!records->ColumnIsNull(2)) record->SetTypeText(ColumnWide(*records, 2));
  }
  // The loop ends at the first step that gives no row. Only SQLITE_DONE means that all rows were
  // read; other codes are errors, and treating them as the end would load a partial share as if it
  // were whole. The other load functions end in the same way.
  return step == SQLITE_DONE ? VdbStatus::Ok() : Corrupt(file, Wide(db.LastMessage()));
}

// Gives each record room for the properties the file holds for it, its plain
// values and its arrays, so that its list is made at its size rather than
// with the spare room growth would leave. Only a reservation: a file whose
// tables cannot be counted is refused by the loads that follow.
void ReserveProperties(Connection& db, DataShare& share) {
  // An array counts once however many entries it has: a record with 3 plain values and one array
  // of 50 entries gets room for 4 properties. Qualified values are not counted, as they are kept
  // in a list apart from the properties.
  constexpr const char* kCounts[] = {
      "SELECT record, COUNT(*) FROM record_values WHERE qualifier = 0 GROUP BY record",
      "SELECT record, COUNT(DISTINCT property) FROM array_entries GROUP BY record",
  };
  // Both counts are added up for a record before its one reservation, since plain values and
  // arrays share the same property list.
  std::unordered_map<RecordObject*, std::size_t> sizes;
  sizes.reserve(share.size());
  for (const char* sql : kCounts) {
    auto counts = db.Prepare(sql);
    if (!counts.ok()) return;
    while (counts->Step() == SQLITE_ROW) {
      const std::optional<Key128> id = ColumnKey(*counts, 0);
      RecordObject* record = id ? share.Find(*id) : nullptr;
      // The lower bound of 0 keeps a negative number from turning into a huge size in the cast.
      // Rows naming an unknown record are passed over here, and LoadValues or LoadArrays reports
      // them.
      if (record != nullptr) sizes[record] += static_cast<std::size_t>(std::max<std::int64_t>(counts->ColumnInt(1), 0));
    }
  }
  for (const auto& [record, size] : sizes) record->ReserveProperties(size);
}

VdbStatus LoadValues(Connection& db, const std::filesystem::path& file, DataShare& share) {
  auto values = db.Prepare("SELECT record, property, qualifier, kind, value FROM record_values");
  if (!values.ok()) return Corrupt(file, L"it has no value table");
  int step;
  while ((step = values->Step()) == SQLITE_ROW) {
    const std::optional<Key128> id = ColumnKey(*values, 0);
    const std::optional<Key128> property = ColumnKey(*values, 1);
    RecordObject* record = id ? share.Find(*id) : nullptr;
    // Unlike a reference to an unknown record, which reads as none, a value whose owner is unknown
    // refuses the whole file.
    if (record == nullptr || !property) return Corrupt(file, L"a value belongs to no record");
    Value value;
    if (!ColumnValue(*values, 3, share, &value)) return Corrupt(file, L"a stored value is malformed");
    const auto qualifier = static_cast<int>(values->ColumnInt(2));
    if (qualifier == kPlainValue) {
      const RecordRef* reference = std::get_if<RecordRef>(&value.data);
      // A null reference is not stored, so the property reads as unset, just as ContentWriter
      // writes no row for it. That covers both a stored NULL and a GUID the share does not hold.
      // For values of other kinds `reference` is null and they are stored, an empty value
      // included.
      if (reference == nullptr || *reference) record->StoreValue(*property, std::move(value));
    } else if ((qualifier == static_cast<int>(Qualifier::kCalculated) ||
                qualifier == static_cast<int>(Qualifier::kInput)) &&
               std::holds_alternative<double>(value.data)) {
      // Reached only for the two known qualifiers and a real value, so std::get cannot throw. An
      // integer in a qualified row is refused, not converted.
      record->StoreQualified(*property, static_cast<Qualifier>(qualifier), std::get<double>(value.data));
    } else {
      return Corrupt(file, L"a qualified value is malformed");
    }
  }
  return step == SQLITE_DONE ? VdbStatus::Ok() : Corrupt(file, Wide(db.LastMessage()));
}

VdbStatus LoadArrays(Connection& db, const std::filesystem::path& file, DataShare& share) {
  // The ordering brings the entries of one array together with rising locations, which the gap
  // check below relies on. The window count repeats the array's length on each of its rows, so the
  // first row already tells how much to reserve.
  auto entries = db.Prepare(
      "SELECT record, property, location, key_kind, key, value_kind, value,"
      " COUNT(*) OVER (PARTITION BY record, property) FROM array_entries ORDER BY record, property, location");
  if (!entries.ok()) return Corrupt(file, L"it has no array table");
  int step;
  while ((step = entries->Step()) == SQLITE_ROW) {
    const std::optional<Key128> id = ColumnKey(*entries, 0);
    const std::optional<Key128> property = ColumnKey(*entries, 1);
    RecordObject* record = id ? share.Find(*id) : nullptr;
    if (record == nullptr || !property) return Corrupt(file, L"an array entry belongs to no record");
    ArrayEntry entry;
    if (!ColumnValue(*entries, 3, share, &entry.key) || !ColumnValue(*entries, 5, share, &entry.value)) {
      return Corrupt(file, L"an array entry is malformed");
    }
    RecordObject::Property& slot = record->PropertySlot(*property);
    if (!slot.entries) {
      // LoadValues has run before, so a value found here means that the property has rows in both
      // tables. A property holds one or the other.
      if (!slot.value.empty()) return Corrupt(file, L"a property is both a value and an array");
      slot.entries = std::make_unique<ArrayEntries>();
      // Its length, so that the array is made at its size.
      slot.entries->Reserve(static_cast<std::size_t>(std::max<std::int64_t>(entries->ColumnInt(7), 0)));
    }
    // The number of entries so far is the location expected next. Locations 0, 1, 3 fail at the
    // third row, where 2 is expected; a repeated location or a first one other than 0 fails too.
    if (entries->ColumnInt(2) != static_cast<std::int64_t>(slot.entries->size())) {
      return Corrupt(file, L"an array has a gap");
    }
    slot.entries->Append(std::move(entry));
  }
  return step == SQLITE_DONE ? VdbStatus::Ok() : Corrupt(file, Wide(db.LastMessage()));
}

VdbStatus LoadVariables(Connection& db, const std::filesystem::path& file, DataShare& share) {
  // Asked of the schema first, because preparing a query on an absent table is an error that could
  // not be told from a damaged one.
  auto present = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'record_variables'");
  if (!present.ok()) return Corrupt(file, Wide(db.LastMessage()));
  if (present->Step() != SQLITE_ROW) return VdbStatus::Ok();  // written before records had variables of their own
  auto variables = db.Prepare(
      "SELECT record, location, id, type_code, kind, value FROM record_variables ORDER BY record, location");
  if (!variables.ok()) return Corrupt(file, L"its variable table is malformed");
  int step;
  while ((step = variables->Step()) == SQLITE_ROW) {
    const std::optional<Key128> id = ColumnKey(*variables, 0);
    RecordObject* record = id ? share.Find(*id) : nullptr;
    if (record == nullptr) return Corrupt(file, L"a variable belongs to no record");
    // The same rule as for arrays: the variables already added give the next location, starting
    // from 0 because the share was empty before the load.
    if (variables->ColumnInt(1) != static_cast<std::int64_t>(record->extra_variables().size())) {
      return Corrupt(file, L"a record's variables have a gap");
    }
    RecordObject::ExtraVariable variable{ColumnWide(*variables, 2), ColumnWide(*variables, 3), Value{}};
    if (!ColumnValue(*variables, 4, share, &variable.value)) return Corrupt(file, L"a variable's value is malformed");
    record->AddExtraVariable(std::move(variable));
  }
  return step == SQLITE_DONE ? VdbStatus::Ok() : Corrupt(file, Wide(db.LastMessage()));
}

// Rows may come in any order, and a name without a branch here is ignored. The format row must
// have been seen by the end.
VdbStatus LoadInfo(Connection& db, const std::filesystem::path& file, DataShare& share) {
  auto info = db.Prepare("SELECT name, value FROM vds_info");
  if (!info.ok()) return Corrupt(file, L"it is not a data-share file");
  bool format_seen = false;
  int step;
  while ((step = info->Step()) == SQLITE_ROW) {
    const std::wstring name = ColumnWide(*info, 0);
    if (name == L"format") {
      if (ColumnWide(*info, 1) != Wide(kFormatName)) return Corrupt(file, L"it is not a data-share file");
      format_seen = true;
    } else if (name == L"version") {
      const std::int64_t version = info->ColumnInt(1);
      if (version < kOldestReadableVersion || version > kFormatVersion) {
        return Corrupt(file, L"it was written in a format version this program does not know");
      }
    } else if (name == L"top_record") {
      const std::optional<Key128> top = ColumnKey(*info, 1);
      if (!top) return Corrupt(file, L"the top record GUID is malformed");
      // Kept as a GUID, since LoadInfo runs before LoadRecords and there is no record to point to
      // yet.
      share.set_top_record(*top);
    }
  }
  if (step != SQLITE_DONE) return Corrupt(file, Wide(db.LastMessage()));
  return format_seen ? VdbStatus::Ok() : Corrupt(file, L"it is not a data-share file");
}

// Failures of a save share the code kVdbFileAccess, whether they come from SQLite, memory, the
// lock or the file system; the text tells them apart.
VdbStatus WriteError(const std::filesystem::path& file, std::wstring_view why) {
  return VdbStatus::Error(kVdbFileAccess, L"cannot save the data share \"" + FileText(file) + L"\": " + std::wstring(why));
}

// How long a save waits for another process's save of the same file.
constexpr std::chrono::seconds kSaveWait{10};

// The file now at `file`, open and locked exclusively: saves of the file
// take turns under the lock of the file they replace, and whoever gets it
// checks that the file still bears the name. Nothing when there is no file.
Result<std::optional<pl::fs::RegularFile>> LockFileToReplace(const std::filesystem::path& file) {
  // Fixed once before the loop, so that repeated turns share the ten seconds and do not each start
  // a new wait.
  const auto deadline = std::chrono::steady_clock::now() + kSaveWait;
  for (;;) {
    auto current = pl::fs::RegularFile::Open(file.string(), O_RDONLY);
    if (!current.ok()) {
      // An empty optional is a success: there is no file to lock or to compare with.
      if (current.status().code() == StatusCode::kNotFound) return std::optional<pl::fs::RegularFile>();
      return current.status();
    }
    const auto locked = pl::fs::LockFileBefore(current->fd(), pl::fs::LockMode::kExclusive, deadline, file);
    if (!locked.ok()) return locked.status();
    if (!*locked) return Status::IoError("another process is saving it");
    // While this call waited, the previous holder may have put a new file under the name, which
    // leaves this lock on the old one. The loop then opens and locks the file that has the name
    // now. The caller must keep the returned file alive, because closing its descriptor gives up
    // the lock.
    if (pl::fs::IsOpenFileAt(current->fd(), file.string())) return std::optional(std::move(*current));
  }
}

// Writes the statements' rows of one record: the record, its values and its
// array entries. False when a write failed.
struct ContentWriter {
  // The statements belong to WriteContent and must outlive the writer. The parameter numbers used
  // in Write follow the column lists of the INSERT statements there.
  Statement& records;
  Statement& values;
  Statement& entries;
  Statement& variables;

  bool Write(const RecordObject& record) {
    BindKey(records, 1, record.id());
    BindKey(records, 2, record.class_id());
    if (record.type_text()) BindWide(records, 3, *record.type_text());
    if (!records.Run().ok()) return false;
    for (const RecordObject::Property& property : record.properties()) {
      if (property.entries) {
        // The index becomes the location, so the rows run from 0 without gaps, as LoadArrays
        // demands.
        for (std::size_t location = 0; location < property.entries->size(); ++location) {
          BindKey(entries, 1, record.id());
          BindKey(entries, 2, property.key);
          entries.BindInt(3, static_cast<std::int64_t>(location));
          // Kind and content take two parameters each: the key goes to 4 and 5, the value to 6 and
          // 7.
          BindValue(entries, 4, (*property.entries)[location].key);
          BindValue(entries, 6, (*property.entries)[location].value);
          if (!entries.Run().ok()) return false;
        }
        continue;
      }
      // Null for a value that is not a reference, so the test below can only drop references.
      const RecordRef* reference = std::get_if<RecordRef>(&property.value.data);
      if (reference != nullptr && !(*reference && (*reference)->live())) continue;  // reads as unset
      BindKey(values, 1, record.id());
      BindKey(values, 2, property.key);
      values.BindInt(3, kPlainValue);
      BindValue(values, 4, property.value);
      if (!values.Run().ok()) return false;
    }
    // Runs for array properties too, as the `continue` above skips just the plain value. The
    // qualifier is part of the primary key, so a property's plain, calculated and input values can
    // stand side by side in record_values.
    for (const RecordObject::QualifiedValue& qualified : record.qualified_values()) {
      BindKey(values, 1, record.id());
      BindKey(values, 2, qualified.key);
      values.BindInt(3, static_cast<int>(qualified.qualifier));
      BindValue(values, 4, Value{qualified.value});
      if (!values.Run().ok()) return false;
    }
    const std::vector<RecordObject::ExtraVariable>& own = record.extra_variables();
    for (std::size_t location = 0; location < own.size(); ++location) {
      BindKey(variables, 1, record.id());
      variables.BindInt(2, static_cast<std::int64_t>(location));
      BindWide(variables, 3, own[location].id);
      BindWide(variables, 4, own[location].type_code);
      BindValue(variables, 5, own[location].value);
      if (!variables.Run().ok()) return false;
    }
    return true;
  }
};

VdbStatus WriteContent(Connection& db, const DataShare& share, const std::filesystem::path& file) {
  // Reads the connection's last message when called, so it has to be called right after the
  // failing step, before the connection is used for something else.
  const auto failed = [&] { return WriteError(file, Wide(db.LastMessage())); };
  if (!db.Execute(kSchemaSql).ok()) return failed();
  // One transaction around all the rows spares SQLite a commit for each INSERT.
  auto transaction = pl::sqlite::Transaction::Begin(db, pl::sqlite::Transaction::Mode::kDeferred);
  if (!transaction.ok()) return failed();

  auto info = db.Prepare("INSERT INTO vds_info(name, value) VALUES(?, ?)", pl::sqlite::Reuse::kMany);
  auto records = db.Prepare("INSERT INTO records(id, class, type_text) VALUES(?, ?, ?)", pl::sqlite::Reuse::kMany);
  auto values = db.Prepare("INSERT INTO record_values(record, property, qualifier, kind, value) VALUES(?, ?, ?, ?, ?)",
                           pl::sqlite::Reuse::kMany);
  auto entries = db.Prepare(
      "INSERT INTO array_entries(record, property, location, key_kind, key, value_kind, value)"
      " VALUES(?, ?, ?, ?, ?, ?, ?)",
      pl::sqlite::Reuse::kMany);
  auto variables = db.Prepare(
      "INSERT INTO record_variables(record, location, id, type_code, kind, value) VALUES(?, ?, ?, ?, ?, ?)",
      pl::sqlite::Reuse::kMany);
  if (!info.ok() || !records.ok() || !values.ok() || !entries.ok() || !variables.ok()) return failed();

  if (!info->BindText(1, "format").BindText(2, kFormatName).Run().ok()) return failed();
  if (!info->BindText(1, "version").BindInt(2, kFormatVersion).Run().ok()) return failed();
  // Without a top record no row is written, and LoadInfo then leaves the share's top record as it
  // was.
  if (const RecordObject* top = share.top_record()) {
    info->BindText(1, "top_record");
    BindKey(*info, 2, top->id());
    if (!info->Run().ok()) return failed();
  }

  // Written in the order of their keys: each row then lands at the end of
  // its table's tree, on pages just used, where rows in the order of the
  // share's hash table would each land on a page anywhere in a tree that
  // outgrows the processor's caches as the share grows.
  ContentWriter writer{*records, *values, *entries, *variables};
  for (const RecordObject* record : share.RecordsInKeyOrder()) {
    if (!writer.Write(*record)) return failed();
  }
  // Must come before the caller takes the database's image, which is meant to hold the committed
  // rows.
  if (!transaction->Commit().ok()) return failed();
  return VdbStatus::Ok();
}

}  // namespace

VdbStatus ReadVdsFile(const std::filesystem::path& file, DataShare& share) {
  // Opened as a regular file only: a FIFO in the share's place would hold the read.
  Result<pl::fs::RegularFile> opened = pl::fs::RegularFile::Open(file.string(), O_RDONLY);
  if (!opened.ok()) {
    return VdbStatus::Error(opened.status().code() == StatusCode::kNotFound ? kVdbFileNotFound : kVdbFileAccess,
                            L"cannot read the data share: " + Wide(opened.status().message()));
  }
  struct stat info {};
  // The header, the length, SQLite's pages and the final stamp are all taken through this one
  // descriptor, so they describe the same file even if another takes its name during the load.
  Result<std::string> header = ReadHeader(opened->fd(), file);
  if (!header.ok()) {
    return VdbStatus::Error(kVdbFileAccess, L"cannot read the data share: " + Wide(header.status().message()));
  }
  if (::fstat(opened->fd(), &info) != 0) {
    return VdbStatus::Error(kVdbFileAccess, L"cannot read the data share: " + FileText(file));
  }
  if (VdbStatus checked = CheckHeader(file, *header, static_cast<std::uint64_t>(info.st_size)); !checked.ok()) {
    return checked;
  }
  // SQLite reads the pages from the file as the records are built, so that
  // a copy of the whole file is not kept in memory beside them; the file is
  // held open until then, whatever takes its name meanwhile.
  pl::sqlite::OpenOptions options;
  options.writable = false;
  options.vfs = pl::sqlite::DescriptorVfsName();
  if (options.vfs == nullptr) {
    return VdbStatus::Error(E_OUTOFMEMORY, L"cannot start SQLite to read \"" + FileText(file) + L"\"");
  }
  auto db = Connection::Open(pl::sqlite::DescriptorFileName(opened->fd()), "data share", options);
  if (!db.ok()) return Corrupt(file, Wide(db.status().message()));
  // Sorting and grouping stay in memory: the file layer opens nothing else.
  if (!db->Execute("PRAGMA temp_store = MEMORY").ok()) return Corrupt(file, Wide(db->LastMessage()));
  {
    // SQLite answers with a single row "ok" when it finds nothing wrong and with descriptions of
    // the problems otherwise, so the first row decides. This runs before the share is touched.
    auto check = db->Prepare("PRAGMA quick_check");
    if (!check.ok() || check->Step() != SQLITE_ROW || ColumnWide(*check, 0) != L"ok") {
      return Corrupt(file, L"the file is damaged");
    }
  }
  // The order is binding: the version is checked before other tables are read, and the records
  // must exist before anything refers to them. A load that fails later leaves in the share what
  // was already put there.
  for (const auto load : {LoadInfo, LoadRecords}) {
    if (VdbStatus loaded = load(*db, file, share); !loaded.ok()) return loaded;
  }
  ReserveProperties(*db, share);
  // Values come before arrays, because LoadArrays finds a property that is both by the value
  // already stored in its slot.
  for (const auto load : {LoadValues, LoadArrays, LoadVariables}) {
    if (VdbStatus loaded = load(*db, file, share); !loaded.ok()) return loaded;
  }
  // Set last, so that a failed load gives the share no version. WriteVdsFile can later compare
  // this stamp with the file on disk.
  share.set_file_version(pl::fs::StampOfOpenFile(opened->fd()));
  return VdbStatus::Ok();
}

VdbStatus WriteVdsFile(const DataShare& share, const std::filesystem::path& file,
                       std::optional<pl::fs::FileStamp>& version) {
  auto db = Connection::OpenInMemory("data share", file.string());
  if (!db.ok()) return WriteError(file, L"cannot start SQLite");
  if (VdbStatus written = WriteContent(*db, share, file); !written.ok()) return written;

  // The image is complete before the lock is taken, so other processes wait for the comparison and
  // the replacement but not for the building of the database.
  const Result<pl::sqlite::DatabaseImage> image = db->Image();
  if (!image.ok()) return WriteError(file, L"out of memory");
  // Has to live until the function returns: it holds the lock across the comparison and the
  // commit, and without it another save could slip in between the two.
  const auto current = LockFileToReplace(file);
  if (!current.ok()) return WriteError(file, Wide(current.status().message()));
  // If this process read stamp A and another has since saved stamp B, the stamps differ and the
  // save is refused. The comparison is skipped when the caller has no version or when no file
  // bears the name.
  if (version && current->has_value() && pl::fs::StampOfOpenFile((*current)->fd()) != version) {
    return WriteError(file, L"another process has saved or changed it since it was read here, and this save would "
                            L"drop those changes; open it again to change it");
  }
  auto writer = pl::fs::AtomicFileWriter::Open(file.string());
  if (!writer.ok()) return WriteError(file, Wide(writer.status().message()));
  if (Status written = writer->Write(image->bytes()); !written.ok()) return WriteError(file, Wide(written.message()));
  if (Status replaced = writer->Commit(); !replaced.ok()) return WriteError(file, Wide(replaced.message()));
  // Updated only after the commit succeeded. If the old stamp stayed, the next save from here
  // would take this process's own file for a foreign change and refuse it.
  version = writer->StampOfCommittedFile();
  return VdbStatus::Ok();
}

}  // namespace pl::vdb
