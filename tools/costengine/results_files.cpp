/*
 * Turns the items of the cross file into rows of the results database and an executive summary.
 * WriteResultFiles adds up the item costs once and hands the same total to both writers, so their
 * figures agree. The database comes first, in one transaction, and the summary is written only
 * after its commit; a summary that fails therefore leaves the new rows in place.
 */
#include "tools/costengine/results_files.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/services/cpl_result.h"
#include "platform/sqlite/sqlite.h"
#include "platform/sqlite/transaction.h"
#include "tools/costengine/cross_file.h"

namespace pl::costengine {

namespace {

constexpr const char* kSummaryFile = "EXECSUM.TXT";
constexpr const char* kCurrency = "USD";

struct Item {
  long reference = 0;
  std::string object_name;
};

// The items of the reference cross file (area lines carry 0).
std::vector<Item> Items() {
  std::vector<Item> items;
  for (const std::vector<std::string>& fields : CrossFileLines()) {
    if (fields.size() < 5) continue;
    // strtol gives 0 for a field without a leading number, so such lines drop out together with
    // the area lines.
    const long reference = std::strtol(fields[0].c_str(), nullptr, 10);
    if (reference > 0) items.push_back({reference, fields[3]});
  }
  return items;
}

// Binds the texts to ?1, ?2 and so on in their order and the number, when given, to the parameter
// after them: three texts and a period fill ?1 to ?4. The SQL must therefore number its texts
// first.
Status Insert(sqlite::Connection& db, const char* sql, const std::vector<std::string>& texts,
              std::optional<long> number = std::nullopt) {
  auto statement = db.Prepare(sql);
  if (!statement.ok()) return statement.status();
  int index = 1;
  for (const std::string& text : texts) statement->BindText(index++, text);
  if (number) statement->BindInt(index, *number);
  return statement->Run();
}

Status FillResults(double total, const std::vector<Item>& items) {
  const std::string file = services::kResultsFileName;
  if (!fs::Exists(file)) {
    if (Status made = services::CreateEmptyResultsFile(file); !made.ok()) return made;
  }
  auto db = sqlite::Connection::Open(file, "results file", {.writable = true});
  if (!db.ok()) return db.status();
  // Clearing and filling share this transaction, and each failure returns before Commit, so a
  // partial set of rows is never committed.
  auto transaction = sqlite::Transaction::Begin(*db, sqlite::Transaction::Mode::kImmediate);
  if (!transaction.ok()) return transaction.status();
  // Rows of an earlier run would otherwise stay beside the new ones, as most of the inserts below
  // replace nothing. A table name cannot be a bound parameter, so it is joined into the SQL.
  for (const char* table : {"component_values", "project_values", "cash_flow", "indirects", "spreadsheet_cells"}) {
    if (Status cleared = db->Execute((std::string("DELETE FROM ") + table).c_str()); !cleared.ok()) return cleared;
  }
  Status status;
  // Keeps the first failure only. The inserts after it still run, since each is evaluated before
  // keep is called; the check ahead of Commit then returns that first failure.
  const auto keep = [&status](Status step) {
    if (status.ok() && !step.ok()) status = std::move(step);
  };
  for (const Item& item : items) {
    keep(Insert(*db, "INSERT OR REPLACE INTO component_values VALUES(?1, ?2, ?3, ?4, ?5)",
                         {item.object_name, "DIRECT COSTS", std::to_string(1000 * item.reference), kCurrency,
                          "Direct cost"}));
  }
  const std::string total_text = std::to_string(static_cast<long>(total));
  keep(Insert(*db, "INSERT INTO project_values VALUES(?1, ?2, ?3, ?4)",
                       {"Total Direct Cost", total_text, kCurrency, "Sum of the items' direct costs"}));
  keep(Insert(*db, "INSERT INTO project_values VALUES(?1, ?2, ?3, ?4)",
                       {"Number of Items", std::to_string(items.size()), "", "Items costed"}));
  // Items 1 and 2 make a total of 3000, so each period gets 1500 and the freight below 300.
  for (const long period : {1L, 2L}) {
    keep(Insert(*db, "INSERT INTO cash_flow(name, value, units, period) VALUES(?1, ?2, ?3, ?4)",
                         {"Capital Cost", std::to_string(static_cast<long>(total / 2)), kCurrency}, period));
  }
  keep(Insert(*db, "INSERT INTO indirects(name, value, units, account) VALUES(?1, ?2, ?3, ?4)",
                       {"Freight", std::to_string(static_cast<long>(total / 10)), kCurrency}, 1));
  keep(Insert(*db, "INSERT INTO spreadsheet_cells(sheet, cell, value, page) VALUES(?1, ?2, ?3, ?4)",
                       {"PROJSUM.PLS", "B2", total_text}, 1));
  if (!status.ok()) return status;
  return transaction->Commit();
}

bool WriteSummary(double total) {
  std::ofstream out(kSummaryFile, std::ios::trunc);
  out << "EXECUTIVE SUMMARY (stand-in engine)\n"
      << "CAPITAL COST: | " << static_cast<long>(total) << " | " << kCurrency << "\n"
      << "INVESTMENT:\n"
      << "Total Operating Cost | " << static_cast<long>(2 * total) << " | " << kCurrency << "/Year\n"
      << "Total Product Sales | " << static_cast<long>(3 * total) << " | " << kCurrency << "/Year\n"
      << "Desired Rate of Return | 20 | Percent/Year\n"
      << "P.O. Period | 4.5 | Year\n";
  // The flush comes before the test so that a failure to write buffered text still shows in the
  // result.
  return static_cast<bool>(out.flush());
}

}  // namespace

bool WriteResultFiles() {
  const std::vector<Item> items = Items();
  double total = 0;
  // The factor of 1000 must match the one in the component rows, or the total would differ from
  // their sum.
  for (const Item& item : items) total += 1000.0 * static_cast<double>(item.reference);
  return FillResults(total, items).ok() && WriteSummary(total);
}

}  // namespace pl::costengine
