// CplUCLEntrySet: the entries of one unit-cost library item (class 9002),
// kept in the item's own object:
//   "__$$__LIB_ENTRIES_SLOTS_"                   pairs entry slot -> entry
//                                                name, in entry order
//   "__$$__LIB_ENTRY_<n>"                        an entry (1 <= n <= 300)
//   "__$$__LIB_ENTRY_<n>__$$__LIB_CARDS_"        its "K" cards
//   "__$$__LIB_ENTRIES_SLOTS___$$__LIB_CARDS_"   all entries' cards, joined
// Commit joins the entries' cards into the set's card slot and the item's
// "__$$__ALL_LIB_ITEM_CARDS_"; adding, changing and deleting entries leave
// both as they were until then.
//
// A new entry takes the lowest free slot number; numbers freed by deleting
// are taken again. Entry names are free texts, unique within the set;
// InstantiateEntry finds a name without regard to case, IsEntry exactly.
// Short-lived, like the item. Answers are 1/0.
#pragma once

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/libraries/ucl_entry.h"

class CplUCLLibrary;
class CplUCLObject;

class PL_EXPORT CplUCLEntrySet : public CplUCLEntry {
 public:
  // An unbound, invalid set.
  CplUCLEntrySet();
  // The set of a valid item (a null or invalid item gives an invalid set);
  // with `create` not 0 a missing set slot is made.
  CplUCLEntrySet(CplUCLObject& item, int create);
  CplUCLEntrySet(CplUCLObject* item, int create);
  ~CplUCLEntrySet() override;

  // The entry names in entry order; the result of reading the set's pairs.
  int GetEntries(CStrList& entries);
  int IsEntry(const char* name);
  // Adds an empty entry; 0 for an empty name, a name in the set, or when
  // all 300 slots are taken.
  int AddEntry(const char* name);
  // Removes the entry's pair, its slot and its card slot.
  int DeleteEntry(const char* name);
  // Removes the set's card slot and every entry.
  int DeleteAllEntries();
  // A new entry (the caller's) over the slot of that name, case ignored;
  // null when there is none.
  CplUCLEntry* InstantiateEntry(const char* name);

  // Writes the set, then rebuilds the joined "K" cards; answers the write.
  int Commit() override;
  // Removes the item's whole object from its file; the set is then invalid.
  int Delete() override;

  // Adds an entry "Item <k>" (k from the number of entries plus one, the
  // first free, below 999) copied from the library entry `ref_id`, adapted
  // (ProcessLibData) and committed; the lists get its pairs. A project whose
  // currency differs from the library's cost basis asks for a conversion
  // factor. 0 when the library entry cannot be read or no name is free.
  int GetDataFromLib(CplUCLLibrary* library, CplString ref_id, CStrList& names, CStrList& values,
                     CStrList& facets);

  // Replaces all entries by the `count` columns of the multi-entry lists,
  // named by `entry_names` when given and not empty (a missing name gives
  // "Item <i + 1>"), then commits the set; answers the last entry write, 1
  // when none was written.
  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
               CStrList* entry_names) override;
  // All entries as columns of the multi-entry lists (cleared first); `count`
  // is the number of entries. 1.
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused) override;

 protected:
  // The entry slot names in entry order.
  int getEntrySlots(CStrList& slots);
  // The next free entry slot name into `buffer` (at least 32 bytes); 0 when
  // all are taken.
  int getNewEntrySlot(char* buffer);
  // The slot name of the entry `name` (case ignored) into `buffer` (at
  // least 32 bytes); 0 when there is none.
  int getEntrySlot(const char* name, char* buffer);

 private:
  void TakeItem(CplUCLObject* item, int create);
};
