/*
 * Keeps the entries of an item set in memory and answers look-ups by name, by slot and for the
 * lowest free number. Entries live in one map under a running number that gives their order; the
 * slot and folded-name maps hold only those numbers, so Add and Remove must change all three
 * together. Below the class are two process-wide stores of such indexes: one shared while a scope
 * is open, the other checked against an object's version. Both hand out pointers into their maps,
 * which end when the index is replaced or dropped.
 */
#include "project/config/entry_index.h"

#include <charconv>
#include <utility>

#include "project/core/entry_names.h"

namespace pl::config {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char FoldedChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldedChar(c);
  return folded;
}

// n of an entry slot that reads "<prefix><n>" as the sets write it (no sign,
// no leading zero); 0 for any other slot.
int EntryNumberOf(std::string_view slot, std::string_view prefix) {
  if (slot.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = slot.substr(prefix.size());
  // A slot ending in "07" is not the one LowestFreeSlot would write for 7, so it must not count as
  // taking number 7.
  if (digits.empty() || digits.front() == '0') return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Digits too large for an int set the error, and "12a" stops the parse before the end; both give
  // 0.
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return number;
}

// Keyed by object first, so that all files' indexes of one object can be dropped in a single step.
// The transparent std::less<> allows a look-up by string_view without building a string.
struct Shared {
  int scopes = 0;
  // By object name, then by the name of its file.
  std::map<std::string, std::map<std::string, EntryIndex>, std::less<>> indexes;
};

struct IndexAtVersion {
  ObjectVersion version;
  EntryIndex index;
};

// By path and object name; a few sets are worked on at a time.
constexpr std::size_t kObjectsKeptByVersion = 8;
std::map<std::pair<std::string, std::string>, IndexAtVersion>& KeptByVersion() {
  static std::map<std::pair<std::string, std::string>, IndexAtVersion> kept;
  return kept;
}

Shared& TheShared() {
  static Shared shared;
  return shared;
}

}  // namespace

EntryIndex::EntryIndex(std::string prefix, int loaded, std::vector<SetEntry> entries)
    : prefix_(std::move(prefix)), loaded_(loaded) {
  // Add reads prefix_, which the initializer list has already set.
  for (SetEntry& entry : entries) Add(std::move(entry));
}

std::vector<SetEntry> EntryIndex::InOrder() const {
  std::vector<SetEntry> entries;
  entries.reserve(order_.size());
  for (const auto& [number, entry] : order_) entries.push_back(entry);
  return entries;
}

bool EntryIndex::ShapedLikeSlot(std::string_view name) const {
  if (name.size() < prefix_.size()) return false;
  for (std::size_t i = 0; i < prefix_.size(); ++i) {
    if (FoldedChar(name[i]) != FoldedChar(prefix_[i])) return false;
  }
  return true;
}

bool EntryIndex::NoEntryCanHave(std::string_view name) const {
  // When no entry's name begins like a slot, a name that does cannot match, and the look-up ends
  // without folding or hashing it.
  return slot_shaped_names_ == 0 && ShapedLikeSlot(name);
}

const std::string* EntryIndex::SlotOfName(std::string_view name) const {
  const SetEntry* entry = EntryNamed(name);
  return entry != nullptr ? &entry->slot : nullptr;
}

const SetEntry* EntryIndex::EntryNamed(std::string_view name) const {
  if (name.empty() || NoEntryCanHave(name)) return nullptr;
  const auto found = by_folded_name_.find(Folded(name));
  if (found == by_folded_name_.end()) return nullptr;
  // FindEntry asks for candidates by position, so the numbers are copied from the set, whose
  // ascending order is the entries' order.
  const std::vector<std::uint64_t> alike(found->second.begin(), found->second.end());
  const auto chosen = pl::core::FindEntry(
      alike.size(), [&](std::size_t i) -> std::string_view { return order_.at(alike[i]).name; }, name);
  return chosen ? &order_.at(alike[*chosen]) : nullptr;
}

const SetEntry* EntryIndex::EntryInSlot(std::string_view slot) const {
  const auto found = by_slot_.find(std::string(slot));
  return found != by_slot_.end() ? &order_.at(found->second) : nullptr;
}

bool EntryIndex::NameTaken(std::string_view name) const {
  if (name.empty() || NoEntryCanHave(name)) return false;
  const auto found = by_folded_name_.find(Folded(name));
  // Unlike EntryNamed, this is true for an ambiguous name too: "Abc" and "ABC" both stored make
  // "abc" taken, though it stands for neither.
  return found != by_folded_name_.end() && !found->second.empty();
}

bool EntryIndex::HasName(std::string_view name) const {
  if (NoEntryCanHave(name)) return false;
  const auto found = by_folded_name_.find(Folded(name));
  if (found == by_folded_name_.end()) return false;
  for (const std::uint64_t number : found->second) {
    if (order_.at(number).name == name) return true;
  }
  return false;
}

bool EntryIndex::HasSlot(std::string_view slot) const { return by_slot_.count(std::string(slot)) != 0; }

std::string EntryIndex::LowestFreeSlot(int last) {
  // Starts at the lowest number that may be free rather than at 1. With 1, 2 and 4 taken it starts
  // at 3 and returns that slot. The slot is not reserved: until it is added, the same one is
  // returned again.
  for (int number = free_from_; number <= last; ++number) {
    std::string slot = prefix_ + std::to_string(number);
    if (HasSlot(slot)) continue;
    free_from_ = number;
    return slot;
  }
  return {};
}

void EntryIndex::Add(SetEntry entry) {
  // A slot listed twice keeps its first place, as a listing of the slot's
  // values would show it once.
  const std::uint64_t number = next_;
  // Nothing else has changed yet, so a duplicate slot leaves the index as it was and uses up no
  // number.
  if (!by_slot_.emplace(entry.slot, number).second) return;
  ++next_;
  // Moves on by one at most. If 2 is added before 1, free_from_ ends at 2 although 2 is taken; the
  // bound still holds, and LowestFreeSlot steps over it.
  if (EntryNumberOf(entry.slot, prefix_) == free_from_) ++free_from_;
  if (ShapedLikeSlot(entry.name)) ++slot_shaped_names_;
  by_folded_name_[Folded(entry.name)].insert(number);
  // The newest entry goes last.
  order_.emplace_hint(order_.end(), number, std::move(entry));
}

void EntryIndex::Remove(std::string_view slot) {
  const auto found = by_slot_.find(std::string(slot));
  if (found == by_slot_.end()) return;
  const std::uint64_t number = found->second;
  const auto entry = order_.find(number);
  if (ShapedLikeSlot(entry->second.name)) --slot_shaped_names_;
  const auto named = by_folded_name_.find(Folded(entry->second.name));
  named->second.erase(number);
  // A name left without entries is removed altogether, so a name that is found has at least one.
  if (named->second.empty()) by_folded_name_.erase(named);
  // Has to come before the entry is erased: `slot` may view the entry's own string, as when the
  // caller passes on what SlotOfName returned.
  if (const int removed = EntryNumberOf(slot, prefix_); removed > 0 && removed < free_from_) free_from_ = removed;
  order_.erase(entry);
  by_slot_.erase(found);
}

EntryIndexScope::EntryIndexScope() { ++TheShared().scopes; }

EntryIndexScope::~EntryIndexScope() {
  Shared& shared = TheShared();
  // An inner scope only lowers the count. Closing the outermost one ends every pointer
  // SharedEntryIndex and KeepEntryIndex gave out; the indexes kept by version stay.
  if (--shared.scopes == 0) shared.indexes.clear();
}

bool EntryIndexScopeOpen() { return TheShared().scopes > 0; }

EntryIndex* SharedEntryIndex(const std::string& file, const std::string& object) {
  Shared& shared = TheShared();
  if (shared.scopes == 0) return nullptr;
  const auto of_object = shared.indexes.find(object);
  if (of_object == shared.indexes.end()) return nullptr;
  const auto of_file = of_object->second.find(file);
  return of_file == of_object->second.end() ? nullptr : &of_file->second;
}

EntryIndex* KeepEntryIndex(const std::string& file, const std::string& object, EntryIndex index) {
  Shared& shared = TheShared();
  if (shared.scopes == 0) return nullptr;
  auto& of_object = shared.indexes[object];
  // emplace does not replace an existing element, so the old index has to go first, and pointers
  // to it with it.
  of_object.erase(file);
  return &of_object.emplace(file, std::move(index)).first->second;
}

EntryIndex* EntryIndexToWrite(const std::string& file, const std::string& object) {
  Shared& shared = TheShared();
  // No test for an open scope is needed: without one nothing is kept, and the last to close
  // empties the map.
  const auto of_object = shared.indexes.find(object);
  if (of_object == shared.indexes.end()) return nullptr;
  // The coming write is entered only in the index returned, so one kept under another name for the
  // same file would go stale.
  std::erase_if(of_object->second, [&](const auto& kept) { return kept.first != file; });
  const auto of_file = of_object->second.find(file);
  return of_file == of_object->second.end() ? nullptr : &of_file->second;
}

void ForgetEntryIndexes(std::string_view object) {
  Shared& shared = TheShared();
  if (const auto of_object = shared.indexes.find(object); of_object != shared.indexes.end()) {
    shared.indexes.erase(of_object);
  }
  // The indexes kept by version go as well, whatever their path, even when no scope is open.
  std::erase_if(KeptByVersion(), [&](const auto& kept) { return kept.first.second == object; });
}

EntryIndex* EntryIndexAtVersion(const std::string& path, const std::string& object, const ObjectVersion& version) {
  const auto kept = KeptByVersion().find({path, object});
  // An index of another version is passed over, not erased; it stays until KeepEntryIndexAtVersion
  // replaces it or the store is emptied.
  return kept != KeptByVersion().end() && kept->second.version == version ? &kept->second.index : nullptr;
}

EntryIndex* KeepEntryIndexAtVersion(const std::string& path, const std::string& object, const ObjectVersion& version,
                                    EntryIndex index) {
  auto& kept = KeptByVersion();
  kept.erase({path, object});
  // The object's own old index is already gone, so renewing one of eight leaves seven and clears
  // nothing. A ninth object finds eight and empties the store, which ends all pointers handed out
  // from it.
  if (kept.size() >= kObjectsKeptByVersion) kept.clear();
  return &kept.emplace(std::pair{path, object}, IndexAtVersion{version, std::move(index)}).first->second.index;
}

}  // namespace pl::config
