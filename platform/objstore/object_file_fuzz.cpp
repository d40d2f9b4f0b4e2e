// libFuzzer target: object files, as a project received from elsewhere may
// hold them. The first byte picks the form:
//  - even: the remaining bytes are the file itself;
//  - odd: the remaining bytes are rows put into the tables of a well-formed
//    empty object file (see fuzz_rows.h), so that the reads of objects,
//    slots and facets meet malformed content, not only SQLite's checks.
// Every object, slot and facet the file holds is read; then the file is
// repaired (see repair.h), and what the repair leaves is read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/objstore/object_file.h"
#include "platform/objstore/repair.h"
#include "platform/sqlite/fuzz_rows.h"

namespace {

const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path directory = [] {
    auto made = pl::fs::TempDirectory::Create("object_file_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory kept = std::move(*made);
    return kept.path();
  }();
  return directory;
}

constexpr pl::sqlite::fuzz::TableInsert kTables[] = {
    {"INSERT INTO objects(id, name, parents) VALUES(?, ?, ?)", 3},
    {"INSERT INTO slots(object_id, name, kind, value, number, units) VALUES(?, ?, ?, ?, ?, ?)", 6},
    {"INSERT INTO facets(object_id, slot, name, type, kind, value, number, units) VALUES(?, ?, ?, ?, ?, ?, ?, ?)", 8},
};

// The bytes of a well-formed empty object file, made once.
const std::string& EmptyFile() {
  static const std::string bytes = [] {
    const std::filesystem::path file = WorkDirectory() / "empty.aee";
    if (!pl::objstore::ObjectFile::CreateEmpty(file).ok()) std::abort();
    auto read = pl::fs::ReadFile(file.string());
    if (!read.ok()) std::abort();
    return *read;
  }();
  return bytes;
}

void ReadEverything(pl::objstore::ObjectFile& file) {
  auto objects = file.ObjectNames();
  if (!objects.ok()) return;
  for (const std::string& object : *objects) {
    pl::IgnoreFailure(file.Parents(object), "reading only");
    auto slots = file.Slots(object);
    if (!slots.ok()) continue;
    for (const auto& slot : *slots) pl::IgnoreFailure(file.Facets(object, slot.name), "reading only");
    pl::IgnoreFailure(file.SlotsWithFacets(object), "reading only");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path file = WorkDirectory() / "input.aee";
  std::error_code ignored;
  // A log or journal an earlier input left beside the name would be played
  // into this one.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::filesystem::remove(file.string() + suffix, ignored);
  }
  if (data[0] % 2 == 0) {
    if (!pl::sqlite::fuzz::WriteInputFile(file, bytes)) std::abort();
  } else if (!pl::sqlite::fuzz::WriteFileWithRows(file, EmptyFile(), "object file", kTables,
                                                  pl::sqlite::fuzz::InputBytes(bytes))) {
    std::abort();
  }
  // The reads meet the damage that the whole check of a default open refuses.
  pl::IgnoreFailure(pl::objstore::ObjectFile::Open(file).status(), "either answer is right for random bytes");
  auto opened = pl::objstore::ObjectFile::Open(file, pl::objstore::ObjectFile::OpenCheck::kHeader);
  if (!opened.ok()) return 0;
  ReadEverything(**opened);
  pl::IgnoreFailure((*opened)->Close(), "nothing was written");
  if (!pl::objstore::RepairObjectFile(file).ok()) return 0;
  auto repaired = pl::objstore::ObjectFile::Open(file);
  if (!repaired.ok()) std::abort();  // a repaired file opens
  ReadEverything(**repaired);
  pl::IgnoreFailure((*repaired)->Close(), "nothing was written");
  return 0;
}
