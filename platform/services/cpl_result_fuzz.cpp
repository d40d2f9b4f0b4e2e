// libFuzzer target: results files. The first byte picks the form:
//  - even: the remaining bytes are the file itself;
//  - odd: the remaining bytes are rows put into the tables of a well-formed
//    empty results file (each row: a table byte, then its columns, each a
//    type byte and a length byte before its bytes).
// Whatever opens must answer every query within its output buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/services/cpl_result.h"
#include "platform/sqlite/fuzz_rows.h"

namespace {

const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path directory = [] {
    auto made = pl::fs::TempDirectory::Create("cpl_result_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory kept = std::move(*made);
    return kept.path();
  }();
  return directory;
}

constexpr pl::sqlite::fuzz::TableInsert kTables[] = {
    {"INSERT OR IGNORE INTO project_values(name, value, units, description) VALUES(?, ?, ?, ?)", 4},
    {"INSERT OR IGNORE INTO cash_flow(name, period, value, units) VALUES(?, ?, ?, ?)", 4},
    {"INSERT OR IGNORE INTO indirects(account, name, value, units) VALUES(?, ?, ?, ?)", 4},
    {"INSERT OR IGNORE INTO spreadsheet_cells(sheet, page, cell, value) VALUES(?, ?, ?, ?)", 4},
    {"INSERT OR IGNORE INTO component_values(object, slot, value, units, description) VALUES(?, ?, ?, ?, ?)", 5},
};

// The bytes of a well-formed empty results file, made once.
const std::string& EmptyFile() {
  static const std::string bytes = [] {
    const std::filesystem::path file = WorkDirectory() / "empty.IDB";
    if (!pl::services::CreateEmptyResultsFile(file.string()).ok()) std::abort();
    auto read = pl::fs::ReadFile(file.string());
    if (!read.ok()) std::abort();
    return *read;
  }();
  return bytes;
}

// The objects the file names, when it can say.
std::vector<std::string> ObjectsOf(const std::filesystem::path& file) {
  std::vector<std::string> objects = {"", "P-101"};
  auto db = pl::sqlite::Connection::Open(file.string(), "results file", {.writable = false});
  if (!db.ok()) return objects;
  auto select = db->Prepare("SELECT DISTINCT object FROM component_values LIMIT 16");
  if (!select.ok()) return objects;
  while (select->Step() == SQLITE_ROW) objects.emplace_back(select->ColumnText(0));
  return objects;
}

// Every query of each object, loaded or not.
void Ask(CplResult& result, const std::vector<std::string>& objects) {
  char value[pl::services::kResultTextSize];
  char units[pl::services::kResultTextSize];
  char description[pl::services::kResultTextSize];
  for (const std::string& object : objects) {
    std::vector<std::string> slots;
    result.GetProjectComponentResultSlots(object.c_str(), slots);
    for (const std::string& slot : slots) {
      result.GetProjectComponentResultValue(object.c_str(), slot.c_str(), value, units, description);
    }
    // The project queries, with the object's name as their name.
    result.GetProjectResultValue(object.c_str(), value, units, description);
    result.GetProjectResultValueOnCashflow(object.c_str(), 1, value, units);
    result.GetProjectResultValueOnIndirects(1, object.c_str(), value, units);
    result.GetProjectResultValueFromSpreadsheetCell(object.c_str(), 1, object.c_str(), value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path file = WorkDirectory() / pl::services::kResultsFileName;
  if (data[0] % 2 == 0) {
    if (!pl::sqlite::fuzz::WriteInputFile(file, bytes)) std::abort();
  } else if (!pl::sqlite::fuzz::WriteFileWithRows(file, EmptyFile(), "results file", kTables,
                                                  pl::sqlite::fuzz::InputBytes(bytes))) {
    std::abort();
  }

  const std::vector<std::string> objects = ObjectsOf(file);
  CplResult opened(WorkDirectory().c_str());
  Ask(opened, objects);
  CplResult loaded(WorkDirectory().c_str());
  loaded.LoadResults();
  Ask(loaded, objects);
  return 0;
}
