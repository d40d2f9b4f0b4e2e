// CplAreaConfigItemSet: the index entries an area keeps of its own, the
// man-hour indices (class 2362, entries of class 2360) and the material
// indices (2363, entries 2361). The entries live inside the area's object in
// the project file "proj", laid out as a project-level item set's:
//   "__$$__MH_ENTRIES_SLOTS_" / "__$$__MAT_ENTRIES_SLOTS_"
//        one facet per entry, named by the entry slot and valued with the
//        entry's name
//   "__$$__MH_ENTRY_<n>" / "__$$__MAT_ENTRY_<n>"
//        the entry's values, as its facets (n = 1..99999, the lowest free
//        number when added)
//   the entry slot followed by "__$$__CFG_CARDS_"
//        the entry's deck
//   the entries slot followed by "__$$__CFG_CARDS_"
//        the set's deck: the entries' decks in entry order
// Entry names are unique within a set and found without regard to case.
//
// A set is a short-lived accessor of one operation; adding and deleting
// entries store at once. Single-threaded.
#pragma once

#include <memory>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/config/config_item.h"

class CplBaseData;
class CplProjectObject;

class PL_EXPORT CplAreaConfigItemSet : public CplProjectConfigItem {
 public:
  // An empty, invalid set.
  CplAreaConfigItemSet();
  // The set of class 2362 or 2363 of `area`; with `validate` 1 a missing
  // entries slot is made. Invalid for another class or an invalid area.
  CplAreaConfigItemSet(unsigned long class_id, CplProjectObject* area, int validate);
  // The set by names, in the scenario's "proj" under `object` (the area's
  // object name); `basis_path` is also the path.
  CplAreaConfigItemSet(unsigned long user_instance, unsigned long class_id, const char* object, const char* project,
                       const char* scenario, int validate, const char* basis_path);
  ~CplAreaConfigItemSet() override;

  // The entry names in the order of the entries slot (replacing `names`);
  // 0 when the entries slot cannot be loaded.
  int GetEntries(CStrList& names);
  int IsEntry(const char* name);
  // Adds an entry under the lowest free number; 0 for an empty or existing
  // name or no free number.
  int AddEntry(const char* name);
  // Deletes the entry's facet, its slot and its card slot; its cards stay in
  // the set's deck until the next Commit.
  int DeleteEntry(const char* name);
  // A new item over the entry, of the set's entry class (the caller deletes
  // it; it may be invalid), or null when the set has no such entry.
  CplProjectConfigItem* InstantiateEntry(const char* name);
  // Deletes every entry; 0 when they cannot be listed.
  int DeleteAllEntries();

  // Stores the entries' decks, in entry order and joined by new lines, as
  // the set's deck.
  int Commit() override;

  // The grid exchange with the user interface: one row per value, one
  // column per entry. SaveData replaces every entry by the `count` columns
  // (named by `entry_names`, else "Item 1", "Item 2", ...) and commits the
  // set; it answers the last column's write, 0 when there was none. The
  // save is one change of the area's object file: when a column cannot be
  // added or written (or the process is killed), none of it is kept, and 0
  // is answered.
  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units, CStrList* entry_names) override;
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units, CStrList* unused) override;

  // The area's index data, with the project's index data of "INDEXING.DAT"
  // as its parent; 0 when already loaded. UnLoadIndexData releases the area's
  // data (0); SaveIndexData stores it (0 when none is loaded).
  int LoadIndexData();
  int UnLoadIndexData();
  int SaveIndexData();

 protected:
  void Init();
  // The entry slot names, in the order of the entries slot.
  int getEntrySlots(CStrList& slots);
  // The lowest free entry slot name into `out` (at least kEntrySlotBufferSize
  // bytes).
  int getNewEntrySlot(char* out);
  // The entry slot of `name` into `out` (kEntrySlotBufferSize bytes).
  int getEntrySlot(const char* name, char* out);
  // Whether an entry has the name, whatever its case.
  bool NameTaken(const char* name);
  static constexpr std::size_t kEntrySlotBufferSize = 256;

 private:
  // Opens the slot object over the class's entries slot, or leaves the set
  // invalid for a class that is no area item-set class.
  void Bind(int validate);
  // The prefix of the entry slot names of this set's class.
  const char* EntryPrefix() const;
  // Deletes `slots` of the area's object in one call.
  int DeleteAreaSlots(CStrList& slots);

  std::unique_ptr<CplBaseData> m_projectIndexData;
};
