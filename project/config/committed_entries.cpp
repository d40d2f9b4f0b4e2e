/*
 * Holds one process-wide store of committed entries that lives as long as a scope is open. Scopes
 * raise and lower a counter; remembering and finding both check it first and then build the same
 * set key, so an entry is found only under the exact file, object and entry name it was stored
 * with.
 */
#include "project/config/committed_entries.h"

#include <unordered_map>
#include <utility>

namespace pl::config {
namespace {

using EntriesOfSet = std::unordered_map<std::string, CommittedEntry>;

struct Remembered {
  int scopes = 0;
  // By set (its file and object, joined by a new line, which no name
  // holds), then by entry name.
  std::unordered_map<std::string, EntriesOfSet> sets;
};

Remembered& TheRemembered() {
  static Remembered remembered;
  return remembered;
}

std::string SetKey(const std::string& file, const std::string& object) {
  std::string key;
  key.reserve(file.size() + object.size() + 1);
  // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share the key
  // "abc".
  key.append(file).append(1, '\n').append(object);
  return key;
}

}  // namespace

CommittedEntryScope::CommittedEntryScope() { ++TheRemembered().scopes; }

CommittedEntryScope::~CommittedEntryScope() {
  Remembered& remembered = TheRemembered();
  if (--remembered.scopes == 0) remembered.sets.clear();
}

bool CommittedEntryScopeOpen() { return TheRemembered().scopes > 0; }

void RememberCommittedEntry(const std::string& file, const std::string& object, const std::string& entry,
                            CommittedEntry facts) {
  Remembered& remembered = TheRemembered();
  if (remembered.scopes == 0) return;
  remembered.sets[SetKey(file, object)].insert_or_assign(entry, std::move(facts));
}

const CommittedEntry* FindCommittedEntry(const std::string& file, const std::string& object, const std::string& entry) {
  const Remembered& remembered = TheRemembered();
  if (remembered.scopes == 0) return nullptr;
  const auto set = remembered.sets.find(SetKey(file, object));
  if (set == remembered.sets.end()) return nullptr;
  const auto found = set->second.find(entry);
  // The pointer survives later insertions, as unordered_map never moves its elements, but dangles
  // once the outermost scope closes.
  return found != set->second.end() ? &found->second : nullptr;
}

}  // namespace pl::config
