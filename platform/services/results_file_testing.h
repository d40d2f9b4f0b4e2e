// For tests: a scenario's results file with the component values a test
// puts into it.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/services/cpl_result.h"
#include "platform/sqlite/sqlite.h"
#include "platform/status.h"

namespace pl::services::testing {

struct ComponentResult {
  const char* object;
  const char* slot;
  std::string value;
  const char* units;
  const char* description;
};

// Makes `directory` (when missing) and its results file (which must not
// exist yet) with these rows.
inline Status WriteResultsFile(const std::string& directory, std::initializer_list<ComponentResult> rows) {
  if (Status made = pl::fs::MakeDirectories(directory); !made.ok()) return made;
  const std::string file = pl::fs::Join(directory, kResultsFileName);
  if (Status made = CreateEmptyResultsFile(file); !made.ok()) return made;
  auto db = pl::sqlite::Connection::Open(file, "results file", {});
  if (!db.ok()) return db.status();
  for (const ComponentResult& row : rows) {
    auto insert = db->Prepare(
        "INSERT INTO component_values(object, slot, value, units, description) VALUES(?1, ?2, ?3, ?4, ?5)");
    if (!insert.ok()) return insert.status();
    insert->BindText(1, row.object).BindText(2, row.slot).BindText(3, row.value).BindText(4, row.units);
    if (Status put = insert->BindText(5, row.description).Run(); !put.ok()) return put;
  }
  return db->Close();
}

}  // namespace pl::services::testing
