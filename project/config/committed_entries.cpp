#include "project/config/committed_entries.h"

#include <unordered_map>
#include <utility>

namespace pl::config {
namespace {

struct Remembered {
  int scopes = 0;
  // By file, set object and entry name, each ended by a new line (which no
  // name holds).
  std::unordered_map<std::string, CommittedEntry> entries;
};

Remembered& TheRemembered() {
  static Remembered remembered;
  return remembered;
}

std::string KeyOf(const std::string& file, const std::string& object, const std::string& entry) {
  std::string key;
  key.reserve(file.size() + object.size() + entry.size() + 3);
  key.append(file).append(1, '\n').append(object).append(1, '\n').append(entry).append(1, '\n');
  return key;
}

}  // namespace

CommittedEntryScope::CommittedEntryScope() { ++TheRemembered().scopes; }

CommittedEntryScope::~CommittedEntryScope() {
  Remembered& remembered = TheRemembered();
  if (--remembered.scopes == 0) remembered.entries.clear();
}

bool CommittedEntryScopeOpen() { return TheRemembered().scopes > 0; }

void RememberCommittedEntry(const std::string& file, const std::string& object, const std::string& entry,
                            CommittedEntry facts) {
  Remembered& remembered = TheRemembered();
  if (remembered.scopes == 0) return;
  remembered.entries.insert_or_assign(KeyOf(file, object, entry), std::move(facts));
}

const CommittedEntry* FindCommittedEntry(const std::string& file, const std::string& object, const std::string& entry) {
  const Remembered& remembered = TheRemembered();
  if (remembered.scopes == 0) return nullptr;
  const auto found = remembered.entries.find(KeyOf(file, object, entry));
  return found != remembered.entries.end() ? &found->second : nullptr;
}

}  // namespace pl::config
