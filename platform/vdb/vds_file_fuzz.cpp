// libFuzzer target: data-share files. The first byte picks the form:
//  - even: the remaining bytes are the file itself;
//  - odd: the remaining bytes are rows put into the tables of a well-formed
//    empty data share (each row: a table byte, then its columns, each
//    column a type byte and a length byte before its bytes), so that the
//    checks on the content are reached, not only SQLite's own.
// Whatever reads must write back and read again to as many records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/sqlite/sqlite.h"
#include "platform/vdb/data_share.h"
#include "platform/vdb/vds_file.h"

namespace {

const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path directory = [] {
    auto made = pl::fs::TempDirectory::Create("vds_file_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory kept = std::move(*made);
    return kept.path();
  }();
  return directory;
}

// Takes bytes off the front of the input.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool empty() const { return bytes_.empty(); }
  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }
  std::string_view Take(std::size_t count) {
    count = std::min(count, bytes_.size());
    const std::string_view taken = bytes_.substr(0, count);
    bytes_.remove_prefix(count);
    return taken;
  }

 private:
  std::string_view bytes_;
};

// Binds one column: NULL, an integer, a real, a text or a blob (a blob of
// 16 bytes is a GUID).
void BindColumn(pl::sqlite::Statement& statement, int index, Reader& input) {
  const std::uint8_t type = input.Byte();
  const std::string_view bytes = input.Take(input.Byte());
  switch (type % 5) {
    case 0: statement.BindNull(index); break;
    case 1: {
      std::int64_t number = 0;
      for (const char c : bytes.substr(0, 8)) number = (number << 8) | static_cast<std::uint8_t>(c);
      statement.BindInt(index, number % 16);
      break;
    }
    case 2: {
      double number = 0;
      if (bytes.size() >= sizeof number) std::memcpy(&number, bytes.data(), sizeof number);
      statement.BindDouble(index, number);
      break;
    }
    case 3: statement.BindText(index, bytes); break;
    default: statement.BindBlob(index, bytes); break;
  }
}

struct Table {
  const char* insert;
  int columns;
};
constexpr Table kTables[] = {
    {"INSERT OR IGNORE INTO vds_info(name, value) VALUES(?, ?)", 2},
    {"INSERT OR IGNORE INTO records(id, class, type_text) VALUES(?, ?, ?)", 3},
    {"INSERT OR IGNORE INTO record_values(record, property, qualifier, kind, value) VALUES(?, ?, ?, ?, ?)", 5},
    {"INSERT OR IGNORE INTO array_entries(record, property, location, key_kind, key, value_kind, value)"
     " VALUES(?, ?, ?, ?, ?, ?, ?)",
     7},
};

// The bytes of a well-formed empty data share, written once.
const std::string& EmptyShare() {
  static const std::string bytes = [] {
    const std::filesystem::path file = WorkDirectory() / "empty.vds";
    pl::vdb::DataShare empty(file);
    if (!pl::vdb::WriteVdsFile(empty, file).ok()) std::abort();
    auto read = pl::fs::ReadFile(file.string());
    if (!read.ok()) std::abort();
    return *read;
  }();
  return bytes;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) std::abort();
}

// Writes an empty data share to `file`, then puts the input's rows into it.
bool WriteRows(const std::filesystem::path& file, Reader input) {
  WriteBytes(file, EmptyShare());
  auto db = pl::sqlite::Connection::Open(file.string(), "data share", {});
  if (!db.ok() || !db->Execute("PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF").ok()) return false;
  int rows = 0;
  while (!input.empty() && rows++ < 64) {
    const Table& table = kTables[input.Byte() % std::size(kTables)];
    auto statement = db->Prepare(table.insert);
    if (!statement.ok()) return false;
    for (int column = 1; column <= table.columns; ++column) BindColumn(*statement, column, input);
    if (!statement->Run().ok()) continue;  // a NOT NULL column given NULL
  }
  return db->Close().ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path file = WorkDirectory() / "input.vds";
  if (data[0] % 2 == 0) {
    WriteBytes(file, bytes);
  } else if (!WriteRows(file, Reader(bytes))) {
    std::abort();
  }

  pl::vdb::DataShare share(file);
  if (!pl::vdb::ReadVdsFile(file, share).ok()) return 0;
  const std::filesystem::path again = WorkDirectory() / "again.vds";
  if (!pl::vdb::WriteVdsFile(share, again).ok()) std::abort();
  pl::vdb::DataShare reread(again);
  if (!pl::vdb::ReadVdsFile(again, reread).ok() || reread.size() != share.size()) std::abort();
  return 0;
}
