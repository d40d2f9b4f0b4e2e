// libFuzzer target: data-share files. The first byte picks the form:
//  - even: the remaining bytes are the file itself;
//  - odd: the remaining bytes are rows put into the tables of a well-formed
//    empty data share (each row: a table byte, then its columns, each
//    column a type byte and a length byte before its bytes), so that the
//    checks on the content are reached, not only SQLite's own.
// Whatever reads with records must write back and read again to as many.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/sqlite/fuzz_rows.h"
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

constexpr pl::sqlite::fuzz::TableInsert kTables[] = {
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
    std::optional<pl::fs::FileStamp> any_version;
    if (!pl::vdb::WriteVdsFile(empty, file, any_version).ok()) std::abort();
    auto read = pl::fs::ReadFile(file.string());
    if (!read.ok()) std::abort();
    return *read;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path file = WorkDirectory() / "input.vds";
  if (data[0] % 2 == 0) {
    if (!pl::sqlite::fuzz::WriteInputFile(file, bytes)) std::abort();
  } else if (!pl::sqlite::fuzz::WriteFileWithRows(file, EmptyShare(), "data share", kTables,
                                                  pl::sqlite::fuzz::InputBytes(bytes))) {
    std::abort();
  }

  pl::vdb::DataShare share(file);
  // An empty share has nothing to write back (and the write's flush to disk
  // would cost most of the time).
  if (!pl::vdb::ReadVdsFile(file, share).ok() || share.size() == 0) return 0;
  const std::filesystem::path again = WorkDirectory() / "again.vds";
  std::optional<pl::fs::FileStamp> any_version;
  if (!pl::vdb::WriteVdsFile(share, again, any_version).ok()) std::abort();
  pl::vdb::DataShare reread(again);
  if (!pl::vdb::ReadVdsFile(again, reread).ok() || reread.size() != share.size()) std::abort();
  return 0;
}
