// The cost results of a scenario, as the cost engine leaves them in the
// scenario directory's file "CST_RSLT.IDB". The installation ships the file
// empty in its templates directory; an evaluation starts from that copy.
//
// The file is an SQLite database of five tables (made by
// pl::services::CreateEmptyResultsFile):
//   project_values(name, value, units, description)    one row a name
//   cash_flow(name, period, value, units)               one row a name and period
//   indirects(account, name, value, units)              one row an account and name
//   spreadsheet_cells(sheet, page, cell, value)         one row a cell of a page
//   component_values(object, slot, value, units, description)
//                                                       one row a slot of a component
// Values and units are texts as the engine wrote them; names compare as
// stored. A component's slots are listed in the order they were written.
//
// A result is valid when the file opens read-only and holds those tables;
// it reads nothing else and never writes. Every output text is at most
// kResultTextSize bytes with its terminator: a value that does not fit is
// not cut, its query answers 0 with the outputs emptied.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::sqlite {
class Connection;
}

namespace pl::services {

inline constexpr const char* kResultsFileName = "CST_RSLT.IDB";
inline constexpr std::size_t kResultTextSize = 256;

// Makes an empty results file at `file`, which must not exist yet.
PL_EXPORT Status CreateEmptyResultsFile(const std::string& file);

}  // namespace pl::services

class PL_EXPORT CplResult {
 public:
  // No results: not valid.
  CplResult();
  // The results file of `directory` (a scenario directory; "\" or "/",
  // without regard to case).
  explicit CplResult(const char* directory);
  virtual ~CplResult();
  CplResult(const CplResult&) = delete;
  CplResult& operator=(const CplResult&) = delete;

  int IsValid() const;

  // Reads the component values into memory, where the queries then find
  // them. 1 when they were read and the file holds any result; 0 for a file
  // without results (the installation's empty one) or an invalid result.
  int LoadResults();

  // A component's result for a slot: its value, units and description, each
  // into a buffer of kResultTextSize bytes. 1 when the component has the
  // slot; else 0 with the three texts emptied.
  int GetProjectComponentResultValue(const char* object, const char* slot, char* value, char* units,
                                     char* description);
  // The names of a component's result slots (the list is replaced). 1 when
  // it has any; else 0 with the list emptied.
  int GetProjectComponentResultSlots(const char* object, std::vector<std::string>& slots);

  // Project results, read from the file whether loaded or not; each output
  // a buffer of kResultTextSize bytes. 1 when the row is there; else 0 with
  // the outputs emptied.
  // A named project value: value, units and description.
  int GetProjectResultValue(const char* name, char* value, char* units, char* description);
  // A named cash-flow line in one period: value and units.
  int GetProjectResultValueOnCashflow(const char* name, int period, char* value, char* units);
  // A named indirect cost of an account: value and units.
  int GetProjectResultValueOnIndirects(int account, const char* name, char* value, char* units);
  // A cell of a page of a report sheet: its value.
  int GetProjectResultValueFromSpreadsheetCell(const char* sheet, int page, const char* cell, char* value);

 private:
  struct ComponentValue {
    std::string slot;
    std::string value;
    std::string units;
    std::string description;
  };
  using ComponentValues = std::vector<ComponentValue>;

  // The component's values, from memory once loaded, else from the file;
  // nothing when they cannot be read.
  std::optional<ComponentValues> ValuesOf(const char* object);
  // The texts of the first row `sql` selects with `name` bound as ?1 and
  // `number` as ?2 (when the statement has it) into `outputs`, each whole.
  int QueryRow(const char* sql, const char* name, std::optional<int> number, std::initializer_list<char*> outputs);

  std::unique_ptr<pl::sqlite::Connection> m_db;
  std::optional<std::map<std::string, ComponentValues>> m_loaded;
};
