/*
 * Opens a scenario's results file read-only and answers queries from it by copying texts into the
 * caller's buffers. Component queries go through ValuesOf, which reads the file until LoadResults
 * has succeeded and the in-memory map from then on. Project, cash-flow, indirect and cell queries
 * go to the file each time. A missing or unusable file leaves m_db null, and the queries then
 * answer 0. CreateEmptyResultsFile is the one function here that writes.
 */
#include "platform/services/cpl_result.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/settings/c_buffer.h"
#include "platform/sqlite/sqlite.h"

namespace {

constexpr std::string_view kKind = "results file";
constexpr int kTextSize = static_cast<int>(pl::services::kResultTextSize);

// The transaction makes the five tables appear together or not at all. In a file made from this
// schema the primary keys allow one row per lookup, so the single-value queries read just the
// first.
constexpr const char* kSchema =
    "BEGIN;"
    "CREATE TABLE project_values(name TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL, units TEXT NOT NULL,"
    " description TEXT NOT NULL);"
    "CREATE TABLE cash_flow(name TEXT NOT NULL, period INTEGER NOT NULL, value TEXT NOT NULL,"
    " units TEXT NOT NULL, PRIMARY KEY(name, period));"
    "CREATE TABLE indirects(account INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,"
    " units TEXT NOT NULL, PRIMARY KEY(account, name));"
    "CREATE TABLE spreadsheet_cells(sheet TEXT NOT NULL, page INTEGER NOT NULL, cell TEXT NOT NULL,"
    " value TEXT NOT NULL, PRIMARY KEY(sheet, page, cell));"
    "CREATE TABLE component_values(object TEXT NOT NULL, slot TEXT NOT NULL, value TEXT NOT NULL,"
    " units TEXT NOT NULL, description TEXT NOT NULL, PRIMARY KEY(object, slot));"
    "COMMIT;";

// Answers a row when the file holds any result; preparing it also proves
// that every table is there.
constexpr const char* kAnyResult =
    "SELECT EXISTS(SELECT 1 FROM project_values) OR EXISTS(SELECT 1 FROM cash_flow)"
    " OR EXISTS(SELECT 1 FROM indirects) OR EXISTS(SELECT 1 FROM spreadsheet_cells)"
    " OR EXISTS(SELECT 1 FROM component_values)";
// Rowid order is the order of insertion here, and it survives the grouping by object in
// LoadResults, so slots are listed alike from memory and from the file.
constexpr const char* kAllComponentValues =
    "SELECT object, slot, value, units, description FROM component_values ORDER BY rowid";
// QueryRow binds the name as ?1 and the number, if there is one, as ?2. The statements it runs
// must keep that numbering, and their columns must come in the order of the outputs passed with
// them.
constexpr const char* kProjectValue = "SELECT value, units, description FROM project_values WHERE name = ?1";
constexpr const char* kCashFlowValue = "SELECT value, units FROM cash_flow WHERE name = ?1 AND period = ?2";
constexpr const char* kIndirectValue = "SELECT value, units FROM indirects WHERE name = ?1 AND account = ?2";
constexpr const char* kCellValue = "SELECT value FROM spreadsheet_cells WHERE cell = ?1 AND page = ?2 AND sheet = ?3";
constexpr const char* kComponentValues =
    "SELECT slot, value, units, description FROM component_values WHERE object = ?1 ORDER BY rowid";

std::unique_ptr<pl::sqlite::Connection> OpenResultsFile(const char* directory) {
  if (directory == nullptr || *directory == '\0') return nullptr;
  const auto entry = pl::fs::ResolveExistingEntry(pl::fs::Join(directory, pl::services::kResultsFileName));
  if (!entry.ok() || entry->type != std::filesystem::file_type::regular) return nullptr;
  auto db = pl::sqlite::Connection::Open(entry->path.string(), kKind, {.writable = false, .no_follow = true});
  // Prepare compiles the query without running it. A file with the tables but no rows therefore
  // opens as valid, and it is LoadResults that answers 0 for it.
  if (!db.ok() || !db->Prepare(kAnyResult).ok()) return nullptr;
  return std::make_unique<pl::sqlite::Connection>(std::move(*db));
}

// Copies the three texts whole, or empties all three.
int PutValue(std::string_view value, std::string_view units, std::string_view description, char* value_out,
             char* units_out, char* description_out) {
  // The chain stops at the first text that does not fit, when earlier buffers may already be
  // filled; hence all three are emptied below.
  const bool fitted = pl::settings::CopyWholeToBuffer(value, value_out, kTextSize) &&
                      pl::settings::CopyWholeToBuffer(units, units_out, kTextSize) &&
                      pl::settings::CopyWholeToBuffer(description, description_out, kTextSize);
  if (fitted) return 1;
  for (char* out : {value_out, units_out, description_out}) {
    if (out != nullptr) out[0] = '\0';
  }
  return 0;
}

}  // namespace

namespace pl::services {

Status CreateEmptyResultsFile(const std::string& file) {
  if (pl::fs::Exists(file)) return Status::InvalidArgument("results file '" + file + "' exists already");
  auto db = pl::sqlite::Connection::Open(file, kKind, {.writable = true, .create = true, .no_follow = true});
  if (!db.ok()) return db.status();
  if (Status made = db->Execute(kSchema); !made.ok()) return made;
  // Closing is part of the result, so a failure to close reaches the caller.
  return db->Close();
}

}  // namespace pl::services

// Defined here and not in the header, where Connection is only declared: destroying the unique_ptr
// member needs the complete type.
CplResult::CplResult() = default;

CplResult::CplResult(const char* directory) : m_db(OpenResultsFile(directory)) {}

CplResult::~CplResult() = default;

int CplResult::IsValid() const { return m_db != nullptr ? 1 : 0; }

int CplResult::LoadResults() {
  if (!m_db) return 0;
  auto any = m_db->Prepare(kAnyResult);
  // Rows in any of the five tables will do. A file with only cash-flow rows loads an empty map and
  // still answers 1.
  if (!any.ok() || any->Step() != SQLITE_ROW || any->ColumnInt(0) == 0) return 0;
  auto all = m_db->Prepare(kAllComponentValues);
  if (!all.ok()) return 0;
  std::map<std::string, ComponentValues> loaded;
  int step = SQLITE_ROW;
  while ((step = all->Step()) == SQLITE_ROW) {
    loaded[std::string(all->ColumnText(0))].push_back(ComponentValue{
        std::string(all->ColumnText(1)), std::string(all->ColumnText(2)), std::string(all->ColumnText(3)),
        std::string(all->ColumnText(4))});
  }
  // An error partway must not pass for the end of the rows. The partial map is dropped, and
  // m_loaded stays as it was.
  if (step != SQLITE_DONE) return 0;
  m_loaded = std::move(loaded);
  return 1;
}

// Keeps two cases apart: std::nullopt when there is no file, no name or a failed read, and an
// empty list when the component has no rows.
std::optional<CplResult::ComponentValues> CplResult::ValuesOf(const char* object) {
  if (!m_db || object == nullptr) return std::nullopt;
  if (m_loaded) {
    const auto found = m_loaded->find(object);
    // The map holds every component read from the file, so a name missing from it is answered
    // without asking the file again.
    return found != m_loaded->end() ? found->second : ComponentValues{};
  }
  auto select = m_db->Prepare(kComponentValues);
  if (!select.ok()) return std::nullopt;
  select->BindText(1, object);
  ComponentValues values;
  int step = SQLITE_ROW;
  while ((step = select->Step()) == SQLITE_ROW) {
    values.push_back(ComponentValue{std::string(select->ColumnText(0)), std::string(select->ColumnText(1)),
                                    std::string(select->ColumnText(2)), std::string(select->ColumnText(3))});
  }
  if (step != SQLITE_DONE) return std::nullopt;
  return values;
}

int CplResult::GetProjectComponentResultValue(const char* object, const char* slot, char* value, char* units,
                                              char* description) {
  if (value == nullptr || units == nullptr || description == nullptr) return 0;
  // Emptied before the lookup, so the later returns of 0 leave no text from an earlier call;
  // PutValue does the same when a text does not fit.
  value[0] = units[0] = description[0] = '\0';
  if (slot == nullptr) return 0;
  const auto values = ValuesOf(object);
  if (!values) return 0;
  for (const ComponentValue& one : *values) {
    if (one.slot == slot) return PutValue(one.value, one.units, one.description, value, units, description);
  }
  return 0;
}

int CplResult::GetProjectComponentResultSlots(const char* object, std::vector<std::string>& slots) {
  slots.clear();
  const auto values = ValuesOf(object);
  if (!values) return 0;
  for (const ComponentValue& one : *values) slots.push_back(one.slot);
  return slots.empty() ? 0 : 1;
}

// Used by the queries with a name and at most one number. The outputs are filled by position: the
// first column goes to the first buffer, and so on.
int CplResult::QueryRow(const char* sql, const char* name, std::optional<int> number,
                        std::initializer_list<char*> outputs) {
  for (char* out : outputs) {
    if (out == nullptr) return 0;
    out[0] = '\0';
  }
  if (!m_db || name == nullptr) return 0;
  auto select = m_db->Prepare(sql);
  if (!select.ok()) return 0;
  select->BindText(1, name);
  if (number) select->BindInt(2, *number);
  if (select->Step() != SQLITE_ROW) return 0;
  int column = 0;
  for (char* out : outputs) {
    if (!pl::settings::CopyWholeToBuffer(select->ColumnText(column++), out, kTextSize)) {
      // Columns before this one were already copied, so every output is emptied again. The first
      // loop has made sure that none is null.
      for (char* emptied : outputs) emptied[0] = '\0';
      return 0;
    }
  }
  return 1;
}

int CplResult::GetProjectResultValue(const char* name, char* value, char* units, char* description) {
  return QueryRow(kProjectValue, name, std::nullopt, {value, units, description});
}

int CplResult::GetProjectResultValueOnCashflow(const char* name, int period, char* value, char* units) {
  return QueryRow(kCashFlowValue, name, period, {value, units});
}

int CplResult::GetProjectResultValueOnIndirects(int account, const char* name, char* value, char* units) {
  // The account is passed as the number, since the statement has it as ?2 although this method
  // takes it first.
  return QueryRow(kIndirectValue, name, account, {value, units});
}

// Does its own binding because a cell has three keys, two of them texts, which QueryRow cannot
// take. The output is emptied before the other arguments are checked.
int CplResult::GetProjectResultValueFromSpreadsheetCell(const char* sheet, int page, const char* cell, char* value) {
  if (value != nullptr) value[0] = '\0';
  if (!m_db || sheet == nullptr || cell == nullptr || value == nullptr) return 0;
  auto select = m_db->Prepare(kCellValue);
  if (!select.ok()) return 0;
  select->BindText(1, cell).BindInt(2, page).BindText(3, sheet);
  if (select->Step() != SQLITE_ROW) return 0;
  return pl::settings::CopyWholeToBuffer(select->ColumnText(0), value, kTextSize) ? 1 : 0;
}
