// CplProjectConfigItemSet: a configuration object of the standard basis (or
// the schedule) that holds a variable number of named entries of one kind,
// each entry a CplProjectConfigItem over a slot of the set's object.
//
// Layout inside the set's object, binding for every reader of an item set:
//   "__$$__CFG_ENTRIES_SLOTS_"            one facet per entry, named
//                                         "__$$__CFG_ENTRY_<n>" (n = 1..99999,
//                                         the lowest free number when added)
//                                         and valued with the entry's name
//   "__$$__CFG_ENTRY_<n>"                 the entry's values, as its facets
//   "__$$__CFG_ENTRY_<n>__$$__CFG_CARDS_" the entry's deck
//   "__$$__CFG_ENTRIES_SLOTS___$$__CFG_CARDS_"
//                                         the set's deck: the entries' decks
//                                         in entry order, or the contract
//                                         set's ordered deck
// Entry names are unique within a set and found without regard to case.
// The contractor sets, process control, power distribution and the two
// workforce families are ordered across their sets into the deck of a
// summary object ("Conset Info", ...) when committed.
//
// A set is a short-lived accessor: adding and deleting entries store at
// once; the set holds no unsaved state of its own. Single-threaded.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/config/config_item.h"
#include "project/objecttree/owned_text.h"

class PL_EXPORT CplProjectConfigItemSet : public CplProjectConfigItem {
 public:
  // The slot that lists the entries, and the suffix of a slot of cards.
  static constexpr const char* kEntriesSlot = "__$$__CFG_ENTRIES_SLOTS_";
  static constexpr const char* kEntryPrefix = "__$$__CFG_ENTRY_";
  static constexpr const char* kCardsSuffix = "__$$__CFG_CARDS_";

  // An empty, invalid set.
  CplProjectConfigItemSet();
  // The set of an item-set class inside the configuration object's file.
  CplProjectConfigItemSet(unsigned long class_id, CplProjectConfig* config, const char* unused, int validate);
  // The set by names: `file` null takes the class's configuration file,
  // `object` empty the class's default object name; `basis_path` is also the
  // path when the set has none.
  CplProjectConfigItemSet(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                          const char* unused, const char* project, const char* scenario, int validate,
                          const char* basis_path);
  ~CplProjectConfigItemSet() override;

  // The entry names in the order of the entries slot (replacing `names`);
  // 0 when the entries slot cannot be loaded.
  int GetEntries(CStrList& names);
  // The entries' slots and names, in the order of the entries slot
  // (replacing both lists); 0 when the entries slot cannot be loaded.
  int GetEntrySlotsAndNames(CStrList& slots, CStrList& names);
  int IsEntry(const char* name);
  // Adds an entry under the lowest free number and gives it its class's
  // default values; 0 for an empty or existing name or no free number.
  int AddEntry(const char* name);
  // Adds the entry as AddEntry does and answers an item over it (as
  // InstantiateEntry would), its slot known from the adding rather than
  // looked for again; null when the entry was not added.
  std::unique_ptr<CplProjectConfigItem> AddAndOpenEntry(const char* name);
  // Deletes the entry (its links and relations, its slot and card slot); its
  // cards stay in the set's deck until the next Commit.
  int DeleteEntry(const char* name);
  // A new item over the entry (the caller deletes it; it may be invalid), or
  // null when the set has no such entry.
  CplProjectConfigItem* InstantiateEntry(const char* name);
  // The entry slot of the first entry of that name; empty when none.
  std::string EntrySlotName(const char* name);
  // Deletes the set's deck and every entry; 0 when they cannot be listed.
  int DeleteAllEntries();
  // Deletes the whole configuration object.
  int Delete() override;

  // Rebuilds the set's cards: the ordered writer of the class, else the
  // entries' decks in entry order into the set card slot.
  int Commit() override;
  // `full` 0: the plain rebuild in entry order for every class, never
  // touching a summary object.
  virtual int Commit(int full);

  // The grid exchange with the user interface: one row per slot, one column
  // per entry. SaveData replaces the set's entries (restoring them when a
  // column cannot be stored); the caller commits the set.
  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units, CStrList* entry_names) override;
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units, CStrList* unused) override;
  // The exceptions (2313) of the contractor set GetConsetNum.
  virtual int SaveExceptionData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                CStrList* entry_names);
  virtual int GetExceptionData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                               CStrList* unused);

  // The unit substation entry GetData of 2319 starts with (a null name
  // changes nothing), and the first item number SaveData of 2319 fills.
  void SetEntryName(const char* name);
  virtual void SetEntryNumber(int number) { m_entryNumber = number; }
  virtual void SetEntryFlag(int flag) { m_entryFlag = flag; }
  int GetConsetNum() const { return m_consetNum; }
  void SetConsetNum(int number) { m_consetNum = number; }
  int GetCWFNum() const { return m_cwfNum; }
  void SetCWFNum(int number) { m_cwfNum = number; }
  int GetBlankEntry() const { return m_blankEntry; }
  void SetBlankEntry(int value) { m_blankEntry = value; }

  // The wage-rate entries of each construction workforce, as the last
  // general-data read found them.
  static void ClearCWFMap();
  // 1 unless the general set (2307) knows a negative workforce number, in
  // which case a message is shown first.
  int ValidateCWF();

  // The set's index reference data: LoadIndexData 0 when already loaded.
  int LoadIndexData();
  int UnLoadIndexData();
  int SaveIndexData();

 protected:
  void Init();
  // The entry slot names, in the order of the entries slot.
  int getEntrySlots(CStrList& slots);
  // The lowest free entry slot name into `out` (at least 32 bytes).
  int getNewEntrySlot(char* out);
  // The entry slot of `name` into `out` (kEntrySlotBufferSize bytes).
  int getEntrySlot(const char* name, char* out);
  static constexpr std::size_t kEntrySlotBufferSize = 256;

  int SetDefaultValues(const char* name);
  int GetGeneralData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units, CStrList* unused);
  int GetWageRateData(unsigned long class_id, unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                      CStrList* unused);
  int SaveWageRateData(unsigned long class_id, unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                       CStrList* unused);

  int WriteOrderedConsetCards();
  int WriteOrderedProcessCards();
  int WriteOrderedPowerCards();
  int WriteOrderedCWFCards();
  int WriteOrderedEWFCards();
  int WriteOrderedContractCards();

  // The wage-rate entry names of each workforce, and the set file that
  // filled them (a map of another file is treated as empty).
  static std::map<double, std::list<std::string>> m_nwrmap;
  static std::string m_nwrmapFile;

 private:
  // The slot of the entry added (AddEntry); empty when none was.
  std::string AddedEntrySlot(const char* name);
  // The entry a name stands for, else the entry in a slot of that name: its
  // slot and its name as listed; false when there is neither.
  bool FindListedEntry(const char* name_or_slot, std::string& slot, std::string& name);
  // DeleteEntry's steps, for an entry the set lists.
  int DeleteListedEntry(const char* name);
  int doBaseCommit();
  friend class CplProjectConfigItem;

  int m_consetNum = 0;
  int m_cwfNum = 0;
  int m_blankEntry = 0;
  int m_entryNumber = 1;
  int m_entryFlag = 0;
  pl::objecttree::OwnedText m_entryName;
};
