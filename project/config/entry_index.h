// The entries of an item set as its entries slot lists them (entry slot and
// entry name, in slot order), with the look-ups the set makes of them: the
// first entry of a name without regard to case, an exact name, a slot, the
// lowest free entry number.
//
// While an EntryIndexScope is open, the index of each set object is read
// once and shared by every set over that object: an operation that adds,
// finds and deletes many entries (a contractor set's commit, the ordered
// card writers) then pays for one reading rather than one per entry. The
// sets keep the shared index in step with their own additions and
// deletions; a scope is opened only around work in which the entries slot
// is written by nothing else.
//
// Outside a scope, the index of each of a few objects is kept with the
// version its open file gave the object when the index was read (see
// ObjectFile::VersionOf): a look-up while the object is as it was answers
// from it, so that listing a set and then looking up each of its entries
// reads the entries once. Any write to the object, here or by another
// process, gives it a new version, and the next look-up reads the entries
// again. Single-threaded, as the sets are.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/objstore/object_file.h"

namespace pl::config {

struct SetEntry {
  std::string slot;
  std::string name;
};

class EntryIndex {
 public:
  // The entries of a set whose entry slots are "<prefix><n>"; `loaded` 0
  // when the entries slot could not be read (then no entries).
  EntryIndex(std::string prefix, int loaded, std::vector<SetEntry> entries);

  int loaded() const { return loaded_; }
  std::vector<SetEntry> InOrder() const;
  std::size_t Length() const { return order_.size(); }

  // The slot of the entry `name` stands for (pl::core::FindEntry: exactly
  // that name, else the only one of that name without regard to case); null
  // when none is, or when the name is ambiguous.
  const std::string* SlotOfName(std::string_view name) const;
  // The entry `name` stands for (as SlotOfName), and the entry in `slot`;
  // null when there is none.
  const SetEntry* EntryNamed(std::string_view name) const;
  const SetEntry* EntryInSlot(std::string_view slot) const;
  // Whether an entry has exactly that name.
  bool HasName(std::string_view name) const;
  // Whether an entry has that name without regard to case.
  bool NameTaken(std::string_view name) const;
  bool HasSlot(std::string_view slot) const;
  // The entry slot "<prefix><n>" of the lowest n from 1 to `last` that no
  // entry uses; empty when there is none.
  std::string LowestFreeSlot(int last);

  // An entry written last into the slot, and an entry's slot removed.
  void Add(SetEntry entry);
  void Remove(std::string_view slot);

 private:
  // Whether `name` begins with the prefix of the entry slots, without regard
  // to ASCII letter case; such names are rare, and a set's entries are often
  // looked for by slot as well as by name.
  bool ShapedLikeSlot(std::string_view name) const;
  bool NoEntryCanHave(std::string_view name) const;

  // Entries are numbered in order; additions take the next number.
  std::uint64_t next_ = 0;
  std::string prefix_;
  int loaded_ = 0;
  std::map<std::uint64_t, SetEntry> order_;
  std::unordered_map<std::string, std::uint64_t> by_slot_;
  // Names folded to upper case, each with its entries' numbers.
  std::unordered_map<std::string, std::set<std::uint64_t>> by_folded_name_;
  // Every entry number below this one is known to be taken.
  int free_from_ = 1;
  // The entries whose names are ShapedLikeSlot.
  std::size_t slot_shaped_names_ = 0;
};

// Keeps the shared indexes while open; scopes nest, the indexes go when the
// outermost one closes.
class EntryIndexScope {
 public:
  EntryIndexScope();
  EntryIndexScope(const EntryIndexScope&) = delete;
  EntryIndexScope& operator=(const EntryIndexScope&) = delete;
  ~EntryIndexScope();
};

bool EntryIndexScopeOpen();
// The shared index of `object` in `file`; null when no scope is open or the
// object's index has not been kept.
EntryIndex* SharedEntryIndex(const std::string& file, const std::string& object);
// Keeps `index` as the shared index of the object and answers it; null,
// keeping nothing, when no scope is open.
EntryIndex* KeepEntryIndex(const std::string& file, const std::string& object, EntryIndex index);
// The shared index of the object about to be written through `file`: the
// object's indexes kept under other names of files (the same file may be
// named in more than one way) are dropped first. Null when none is kept.
EntryIndex* EntryIndexToWrite(const std::string& file, const std::string& object);
// Drops every shared index of an object of that name, whatever its file
// (its entries slot was written some other way).
void ForgetEntryIndexes(std::string_view object);

// The index kept of `object` in the file at `path` (as the open file names
// it) when it was read at `version`; null when none is.
using ObjectVersion = pl::objstore::ObjectFile::ObjectVersion;
EntryIndex* EntryIndexAtVersion(const std::string& path, const std::string& object, const ObjectVersion& version);
// Keeps `index`, read at `version`, in place of what was kept of the object.
EntryIndex* KeepEntryIndexAtVersion(const std::string& path, const std::string& object, const ObjectVersion& version,
                                    EntryIndex index);

}  // namespace pl::config
