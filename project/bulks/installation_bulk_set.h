// CplInstallationBulkSet: all bulks of one multiple kind of one component
// (7115, 7135 piping lines, 7145, 7175 instrument loops, 7225), kept in the
// component's object of the kind's bulk file. The set's class is the kind's
// set class (7305, 7315, 7325, 7335, 7345).
//
// Layout of that object:
//   "__$$__NB_ENTRIES_SLOTS_"                 pairs entry slot -> entry name,
//                                             in entry order
//   "__$$__NB_ENTRY_<n>"                      an entry's values (1 <= n <=
//                                             the kind's maximum)
//   "__$$__NB_ENTRY_<n>__$$__NB_CARDS_"       an entry's cards
//   "__$$__NB_ENTRIES_SLOTS___$$__NB_CARDS_"  the joined cards of all entries
// and the facet slots of the entries' values (CplValueSlot). Commit joins
// the entries' cards (piping lines by line number, instrument loops by loop
// number) into the set's card slot and into the component's bulk-card deck;
// adding, deleting and rewriting entries leave both until then.
//
// Entry names are free texts, unique within the set; finding an entry by
// name ignores case. Short-lived, like the bulk. Answers are 1/0.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/export.h"
#include "project/bulks/installation_bulk.h"

class PL_EXPORT CplInstallationBulkSet : public CplInstallationBulk {
 public:
  // An empty, invalid set.
  CplInstallationBulkSet();
  // The set of a valid component for a multiple class or a set class; any
  // other class, an invalid component or a null pointer give an invalid
  // set. With `validate` not 0 a missing set is made.
  CplInstallationBulkSet(unsigned long class_id, CplProjectObject& component, int validate);
  CplInstallationBulkSet(unsigned long class_id, CplProjectObject* component, int validate);
  // The set of a multiple or set class in the object `object` (not empty)
  // of `file` (null: the kind's file) under `path` (null: none). Its
  // component file is not known until SetCompFn.
  CplInstallationBulkSet(unsigned long user_instance, unsigned long class_id, const char* object, const char* file,
                         const char* project, const char* scenario, int validate, const char* path);
  ~CplInstallationBulkSet() override;

  using CplInstallationBulk::SetCompFn;

  // The entry names in entry order; the result of loading the pairs.
  int GetEntries(CStrList& entries);
  int IsEntry(const char* name);
  // Adds an entry under the first free entry slot; 0 for an empty name, a
  // name that is an entry already, or a full set.
  int AddEntry(const char* name);
  // Removes an entry: its pair, its slot, its card slot and its values'
  // facet slots. The component's deck waits for the next Commit.
  int DeleteEntry(const char* name);
  // Removes every entry and the set's card slot.
  int DeleteAllEntries();
  // A new bulk (the caller's) over the entry of that name (case ignored);
  // null when there is none.
  CplInstallationBulk* InstantiateEntry(const char* name);
  // The next free entry slot name into `buffer` (at least 32 bytes); 0 for
  // a null buffer or a full set.
  int CreateNewEntrySlot(char* buffer);

  // Writes the entry list, then rebuilds the set's card slot and the
  // component's deck from the entries' cards; 0 for an invalid set, when the
  // entries cannot be listed, and when the list cannot be written (then the
  // file's list, the cards and the deck stay as they were).
  int Commit() override;
  // Removes the set's cards from the component's deck and the set's object
  // from its file; the set is invalid afterwards.
  int Delete() override;
  // Rewrites every entry from the user interface's columns (numbered again
  // from 1); more columns than the kind's maximum are refused (0) with the
  // set unchanged. The set is not committed.
  int SaveData(int count, CStrList& names, CStrList& values, CStrList& facets, CStrList* entry_names) override;
  // All entries as columns; `count` is the number of entries. Entry names
  // are not handed out.
  int GetData(int& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused) override;

 protected:
  friend class CplInstallationBulk;

  void Init() {}
  // The entry slot names in entry order.
  int getEntrySlots(CStrList& slots);
  int getNewEntrySlot(std::string& slot);
  int getEntrySlot(const char* name, std::string& slot);
  int getEntryName(const char* slot, std::string& name);

 private:
  // Whether an entry has the name, whatever its case.
  bool NameTaken(const char* name);
  // The held entry list as read from or written to the file, and the held
  // list brought in step with the file before it is written back
  // (pl::bulks::TakeFiledEntries). REQUIRES: the write transaction held.
  void RememberFiledEntries();
  void TakeFiledEntries();
  void TakeClass(unsigned long class_id);

  std::vector<std::pair<std::string, std::string>> m_filedEntries;
};
