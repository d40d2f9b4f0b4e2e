// For fuzz targets of files kept in SQLite: the input written as the file
// itself, or as rows put into the tables of a well-formed file, so that the
// readers' checks on the content are reached, not only SQLite's own.
//
// The input is read as rows: a byte choosing the table, then for each
// column a type byte (NULL, integer, real, text or blob) and a length byte
// before the column's bytes. Integers are kept small so that they hit the
// codes and positions a reader checks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "platform/sqlite/sqlite.h"

namespace pl::sqlite::fuzz {

// One table: its INSERT statement and the number of its placeholders.
struct TableInsert {
  const char* sql;
  int columns;
};

class InputBytes {
 public:
  explicit InputBytes(std::string_view bytes) : bytes_(bytes) {}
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

inline void BindColumn(Statement& statement, int index, InputBytes& input) {
  const std::uint8_t type = input.Byte();
  const std::string_view bytes = input.Take(input.Byte());
  switch (type % 5) {
    case 0:
      statement.BindNull(index);
      break;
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
    case 3:
      statement.BindText(index, bytes);
      break;
    default:
      statement.BindBlob(index, bytes);
      break;
  }
}

// Puts up to `max_rows` rows of the input into the tables; rows a
// constraint refuses are passed over. False when a statement cannot be made.
inline bool PutRows(Connection& db, std::span<const TableInsert> tables, InputBytes input, int max_rows = 64) {
  if (!db.Execute("PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF").ok()) return false;
  for (int rows = 0; !input.empty() && rows < max_rows; ++rows) {
    const TableInsert& table = tables[input.Byte() % tables.size()];
    auto statement = db.Prepare(table.sql);
    if (!statement.ok()) return false;
    for (int column = 1; column <= table.columns; ++column) BindColumn(*statement, column, input);
    if (!statement->Run().ok()) continue;
  }
  return true;
}

// Writes `bytes` to `file`, not flushed to disk (a fuzz input need not last).
// False when the file cannot be written.
inline bool WriteInputFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// Puts `empty`, the bytes of a well-formed file without content, at `file`
// and the input's rows into its tables; false when that cannot be done.
inline bool WriteFileWithRows(const std::filesystem::path& file, const std::string& empty, std::string_view kind,
                              std::span<const TableInsert> tables, InputBytes input) {
  if (!WriteInputFile(file, empty)) return false;
  auto db = Connection::Open(file.string(), kind, {});
  if (!db.ok() || !PutRows(*db, tables, input)) return false;
  return db->Close().ok();
}

}  // namespace pl::sqlite::fuzz
