/*
 * Keeps the parsed rows of relation objects in memory, so that looking up a relative need not read
 * the object again. RowsCache::Of hands out the kept rows while the object's version is unchanged
 * and otherwise reads them anew. After a write, the caller brings the KnownRows up to date and
 * calls Written to adopt the new version, or Forget to drop them. The cache is one static shared
 * by the whole process, limited to kObjects objects.
 */
#include "platform/relations/known_rows.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "platform/fs/path_text.h"
#include "platform/lists/text_codec.h"
#include "platform/objstore/text_form.h"
#include "platform/relations/class_text.h"
#include "platform/relations/store_access.h"

namespace pl::relations {
namespace {

using objstore::ObjectFile;

bool RowMatches(const std::vector<std::string>& lines, const Relative& relative) {
  // A row needs four lines; a fifth names the slot and counts as empty when absent. The third line
  // is not compared.
  if (lines.size() < 4) return false;
  const std::optional<long> class_id = ParseClassId(lines[3]);
  const std::string_view slot = lines.size() >= 5 ? std::string_view(lines[4]) : std::string_view();
  return class_id && *class_id == relative.class_id && fs::EqualsIgnoreCase(lines[0], relative.file) &&
         lines[1] == relative.name && slot == relative.slot;
}

// Row slots are numbered by digits alone, at most 19 of them.
std::optional<unsigned long long> RowNumber(std::string_view slot) {
  if (slot.empty() || slot.size() > 19) return std::nullopt;
  unsigned long long number = 0;
  const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), number);
  if (error != std::errc() || end != slot.data() + slot.size()) return std::nullopt;
  // Nineteen digits fit unsigned long long; numbers above kLastRow are counted as kLastRow, so
  // several rows can share that number.
  return std::min(number, KnownRows::kLastRow);
}

struct KeptRows {
  ObjectFile::ObjectVersion version;  // of the object they stand for
  std::uint64_t last_use = 0;
  KnownRows rows;
};

// The kept rows by file and relation object, and the count of uses that
// orders them.
struct Kept {
  std::unordered_map<std::string, KeptRows> objects;
  std::uint64_t uses = 0;
};

Kept& TheKept() {
  static Kept kept;
  return kept;
}

std::string RowsKey(const ObjectFile& file, std::string_view relation_object) {
  std::string key = file.path().string();
  // The separator keeps path and object apart: "ab" with "c" must not give the key of "a" with
  // "bc".
  key.push_back('\0');
  key.append(relation_object);
  return key;
}

void ForgetLeastUsed(Kept& kept) {
  const auto least = std::min_element(kept.objects.begin(), kept.objects.end(), [](const auto& a, const auto& b) {
    return a.second.last_use < b.second.last_use;
  });
  if (least != kept.objects.end()) kept.objects.erase(least);
}

}  // namespace

std::vector<std::string> RowLines(const objstore::SlotValue& value) {
  return lists::SplitEntries(objstore::TextForm(value), "\n");
}

Status CheckRowNames(const ObjectFile& file, std::string_view relation_object, const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    const bool digits =
        !row.empty() && std::all_of(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; });
    // "0" and "12" pass, "07" does not, so that a row number has one spelling.
    if (digits && (row[0] != '0' || row.size() == 1)) continue;
    return Status::InvalidArgument("the relation object " + Quoted(relation_object) + " of " +
                                   Quoted(file.path().string()) + " holds the row " + Quoted(row) +
                                   ", which is not a row number: its relations are damaged");
  }
  return Status::Ok();
}

std::optional<std::string> KnownRows::Find(const Relative& relative) const {
  const auto [first, last] = slots_by_name_.equal_range(relative.name);
  for (auto it = first; it != last; ++it) {
    // lines_ and slots_by_name_ change together in Add and Remove, so at() finds each row.
    if (RowMatches(lines_.at(it->second), relative)) return it->second;
  }
  return std::nullopt;
}

void KnownRows::Add(std::string row, std::vector<std::string> lines) {
  // Clears the index entries of an earlier row of this name, which would otherwise stay behind
  // with its old lines.
  Remove(row);
  if (const auto number = RowNumber(row)) numbers_.insert(*number);
  if (lines.size() >= 2) slots_by_name_.emplace(lines[1], row);  // fewer lines match nothing
  lines_.insert_or_assign(std::move(row), std::move(lines));
}

void KnownRows::Remove(const std::string& row) {
  const auto found = lines_.find(row);
  if (found == lines_.end()) return;
  if (found->second.size() >= 2) {
    const auto [first, last] = slots_by_name_.equal_range(found->second[1]);
    // Several rows can share a name, so only the entry of this row is erased.
    const auto named = std::find_if(first, last, [&](const auto& entry) { return entry.second == row; });
    if (named != last) slots_by_name_.erase(named);
  }
  // Erases by iterator: erasing by value would drop all rows that share the capped number.
  if (const auto number = RowNumber(row)) numbers_.erase(numbers_.find(*number));
  lines_.erase(found);
}

Result<KnownRows*> RowsCache::Of(ObjectFile& file, std::string_view relation_object) {
  auto version = file.VersionOf(relation_object);
  if (!version.ok()) return version.status();
  Kept& kept = TheKept();
  const std::string key = RowsKey(file, relation_object);
  if (auto known = kept.objects.find(key); known != kept.objects.end() && known->second.version == *version) {
    known->second.last_use = ++kept.uses;
    return &known->second.rows;
  }
  auto rows = file.Slots(relation_object);
  if (!rows.ok()) return rows.status();
  std::vector<std::string> names;
  names.reserve(rows->size());
  for (const objstore::NamedSlot& row : *rows) names.push_back(row.name);
  if (Status named = CheckRowNames(file, relation_object, names); !named.ok()) return named;
  // Replacing a stale entry does not grow the cache, so only a new key pushes out the least
  // recently used one.
  if (!kept.objects.contains(key) && kept.objects.size() >= kObjects) ForgetLeastUsed(kept);
  KeptRows& known = kept.objects[key];
  known = KeptRows{*version, ++kept.uses, {}};
  for (objstore::NamedSlot& row : *rows) known.rows.Add(std::move(row.name), RowLines(row.value));
  // The pointer holds until this entry is pushed out or dropped, so it should not be kept across
  // calls for other objects.
  return &known.rows;
}

Status RowsCache::Written(ObjectFile& file, std::string_view relation_object) {
  const auto known = TheKept().objects.find(RowsKey(file, relation_object));
  if (known == TheKept().objects.end()) return Status::Ok();
  auto version = file.VersionOf(relation_object);
  if (!version.ok()) {
    TheKept().objects.erase(known);
    return version.status();
  }
  // The rows are not read again here; they must already match what was written, or later lookups
  // answer from the wrong content.
  known->second.version = *version;
  return Status::Ok();
}

void RowsCache::Forget(const ObjectFile& file, std::string_view relation_object) {
  TheKept().objects.erase(RowsKey(file, relation_object));
}

}  // namespace pl::relations
