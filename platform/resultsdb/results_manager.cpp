/*
 * Keeps two process-wide slots behind plain functions: a manager, used to attach a results
 * database and ask for its change of state, and a table writer, used to replace rows. The slots
 * are independent, so OpenResultsDb works without CreateDbManager and leaves that manager alone. A
 * rewrite runs OpenResultsDb, then UpdateZ or UpdateU for each row, then CloseResultsDb, which
 * commits.
 */
#include "platform/resultsdb/results_manager.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/resultsdb/results_store.h"

namespace {

using pl::resultsdb::DatabaseName;
using pl::resultsdb::ResultsStore;

struct Manager {
  ResultsStore store;
  DatabaseName name;
};

// The manager made last, and the open table writing, process-wide.
std::optional<Manager>& CurrentManager() {
  static std::optional<Manager> manager;
  return manager;
}
std::optional<ResultsStore::TableWriter>& CurrentWriter() {
  static std::optional<ResultsStore::TableWriter> writer;
  return writer;
}

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The store opened on the scenario's database, created when missing.
std::optional<Manager> MakeManager(const char* project, const char* scenario) {
  if (IsEmpty(project) || IsEmpty(scenario)) return std::nullopt;
  auto store = ResultsStore::OpenInHome();
  if (!store.ok()) return std::nullopt;
  DatabaseName name{project, scenario};
  // A database that exists is taken over with its rows and state. Creating one does not attach it;
  // that is a separate step.
  if (!store->Exists(name) && !store->Create(name).ok()) return std::nullopt;
  return Manager{std::move(*store), std::move(name)};
}

}  // namespace

bool CreateDbManager(const char* project, const char* scenario) {
  // The old manager is replaced even when making the new one fails, so after a false return the
  // other manager calls answer false or -1.
  CurrentManager() = MakeManager(project, scenario);
  return CurrentManager().has_value();
}

bool ManagerAttachDb() {
  auto& manager = CurrentManager();
  return manager && manager->store.Attach(manager->name).ok();
}

int ManagerCheckChangeState(const char* code) {
  auto& manager = CurrentManager();
  // The code must be exactly one character: "EY" gives -1. Testing code[0] first keeps code[1]
  // from being read past the end of an empty string.
  if (!manager || code == nullptr || code[0] == '\0' || code[1] != '\0') return -1;
  return manager->store.CheckChangeState(manager->name, code[0]);
}

bool OpenResultsDb(CStrList& tables, const char* project, const char* scenario) {
  // Dropping a writer left open discards its uncommitted rows and ends its transaction, which
  // would otherwise keep the new writer from getting SQLite's write lock.
  CurrentWriter().reset();
  std::vector<pl::resultsdb::Table> chosen;
  for (const std::string& name : tables.Texts()) {
    const auto table = pl::resultsdb::TableFromName(name);
    if (!table) return false;
    chosen.push_back(*table);
  }
  // This manager ends with the call; the writer outlives it because it holds a connection of its
  // own.
  auto manager = MakeManager(project, scenario);
  if (!manager || !manager->store.Attach(manager->name).ok()) return false;
  auto writer = manager->store.Write(manager->name, std::move(chosen));
  if (!writer.ok()) return false;
  CurrentWriter().emplace(std::move(*writer));
  return true;
}

int UpdateZ(int number, const char* short_code, const char* key, const char* object_name,
            const char* display_name) {
  auto& writer = CurrentWriter();
  if (!writer) return 0;
  pl::resultsdb::ZRow row{number, Text(short_code), Text(key), Text(object_name), std::nullopt};
  // A null display name is stored as SQL NULL and an empty one as an empty string; the other texts
  // turn null into empty.
  if (display_name != nullptr) row.display_name = display_name;
  return writer->Add(row).ok() ? 1 : 0;
}

int UpdateU(int kind, int owner_number, const char* owner_tag, const char* display_name, const char* value_text,
            const char* number_text, const char* units, const char* value_text_again, const char* units_again,
            int new_number, const char* unit_id, const char* number_again, const char* attribute,
            const char* reference, int last) {
  auto& writer = CurrentWriter();
  if (!writer) return 0;
  const pl::resultsdb::URow row{kind,          owner_number,      Text(owner_tag),   Text(display_name),
                                Text(value_text), Text(number_text), Text(units),       Text(value_text_again),
                                Text(units_again), new_number,        Text(unit_id),     Text(number_again),
                                Text(attribute),  Text(reference),   last};
  return writer->Add(row).ok() ? 1 : 0;
}

void CloseResultsDb() {
  auto& writer = CurrentWriter();
  if (writer) pl::IgnoreFailure(writer->Commit(), "closing answers nothing");
  writer.reset();
}
