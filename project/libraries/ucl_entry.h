// CplUCLEntry: one entry of a unit-cost library item (class 9003), the
// name/value pairs of one slot "__$$__LIB_ENTRY_<n>" of the item's object,
// with its "K" cards in the slot of the same name followed by
// "__$$__LIB_CARDS_". Entries are made, named and listed by their set
// (ucl_entry_set.h); an entry is built over its slot by the set and loads
// it at once.
//
// Short-lived: built for one operation and deleted. Answers are 1/0.
#pragma once

#include <string>

#include "platform/base/value_slot.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class CplUCLEntrySet;

class PL_EXPORT CplUCLEntry : public CplValueSlot {
 public:
  // An unbound, invalid entry.
  CplUCLEntry();
  // The entry over `slot` of a valid set's object: the set's user instance,
  // file, path and names; with `create` not 0 a missing slot is made.
  // Invalid for an invalid set or an empty slot name.
  CplUCLEntry(const char* slot, CplUCLEntrySet& set, int create);
  ~CplUCLEntry() override;

  virtual const char* ProjectName() { return m_projectName.c_str(); }
  virtual const char* ScenarioName() { return m_scenarioName.c_str(); }
  // The item's object file with its path; "" when not known.
  virtual const char* CompFn() { return m_compFn.c_str(); }
  virtual const char* AreaName() { return m_areaName.c_str(); }
  virtual void SetProjectName(const char* name) { m_projectName = name != nullptr ? name : ""; }
  virtual void SetScenarioName(const char* name) { m_scenarioName = name != nullptr ? name : ""; }
  virtual void SetCompFn(const char* file) { m_compFn = file != nullptr ? file : ""; }
  virtual void SetAreaName(const char* name) { m_areaName = name != nullptr ? name : ""; }
  // The slot name followed by "__$$__LIB_CARDS_"; 1.
  virtual int GetCardSlot(CplString& slot);
  // Stores `cards` as the item's joined "K" cards ("__$$__ALL_LIB_ITEM_CARDS_"
  // of the object of this name in the item's file); 0 for an invalid entry,
  // an unknown item file or an empty text.
  virtual int updateCompKCards(const char* cards);

  // Writes the pairs, then the entry's "K" cards into its card slot;
  // answers the card writing (0 without a template).
  int Commit() override;
  // Removes the card slot, then the entry's own slot; 0 when invalid.
  int Delete() override;

  using CplValueObject::GetData;
  using CplValueObject::SaveData;
  // With count 1 the lists become the entry's pairs (not committed); any
  // other count gives 0.
  virtual int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);
  // The entry's pairs; `count` 1 when there are any, else 0.
  virtual int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);

  // Reads the entry's pairs back from its "K" cards by the entry template;
  // 1 when a template was found and the cards parsed. Not committed.
  int updViaC(const char* cards);
  // Adapts an entry copied from a library: the costs per unit divided by its
  // "Cost Conversion" factor, the description moved to
  // "CpAbbreviatedDescription". A factor that is not a finite number above 0
  // counts as 1 and is reported. 1.
  int ProcessLibData();
  // Takes out the pairs whose value is blank, then "Title" and
  // "CpItemDescription"; 1.
  static int FilterSlots(CStrList& names, CStrList& values);

 protected:
  // Takes the identity of `set` for the slot `slot`, then validates and
  // loads.
  void TakeSetIdentity(CplUCLEntrySet& set, const char* slot, int create);
  void ValidateAndLoad(int create);

  std::string m_projectName;
  std::string m_scenarioName;
  std::string m_compFn;
  std::string m_areaName;
};
