// CplIndexData: the cost indices of one index set (material, man-hour or
// location) laid out over the accounts of the code of accounts.
//
// The accounts fall into nine categories (equipment, piping, civil, steel,
// instrumentation, electrical, insulation, paint, other accounts); the first
// eight have a key ("CsEquipmentContractor" ... "CsPaintContractor"), an
// account group and the default index 100. Each entry of the index set gives
// one value to a range of account numbers; later entries win where ranges
// overlap. An area's index set is related to the project's index data (its
// parent): with the option "C" the project's value compounds with the area's
// and is only shown as a note, otherwise (replace) it becomes the area
// account's default.
//
// The index set is lent by the creator and never released here; the class
// id of the set decides the kind and which slots hold the index and the
// first and last account:
//   2300/2362/24031 man-hour, 2301/2363/24032 material, 2355/24033 location
// (2355 has no set type: loading gives groups and defaults only and Commit
// answers 0). The object is loaded once, right after construction.
//
// Commit replaces the set's entries by ranges of the accounts whose value
// differs from their default. Its deletes and writes are one change of the
// set's file, dropped whole when a write fails (or the process is killed),
// and 0 answered; a set held in memory is copied first and put back. A
// value the set's two decimals would change, or its entry's card would not
// read back (cut, or run into the account before it), is refused before
// anything is written, and said on the module's text output.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "project/config/base_data.h"
#include "project/config/coa_data_list.h"

class CplAreaConfigItemSet;
class CplProjectConfig;
class CplProjectConfigItem;
class CplProjectConfigItemInMemory;
class CplProjectConfigItemSet;
class CplProjectConfigItemSetInMemory;

class PL_EXPORT CplIndexData : public CplBaseData {
 public:
  // The number of categories; the last (other accounts) has no key.
  static constexpr int kCategories = 9;

  // Over a project or area index set (or a location item), with the set's
  // indexing option: 'R', 'C' or a blank for none.
  CplIndexData(CplProjectConfigItem* set, char option);
  // Over an in-memory index set of an indexing flat file.
  CplIndexData(CplProjectConfigItemInMemory* set, char option);
  ~CplIndexData() override;

  // Opens the project's code of accounts ("COA.DAT", else the system deck
  // "PELORIN.COA" of "SystemCacheDir"), lays out the accounts, applies the
  // set's entries and relates the accounts to `parent` (an index data, may
  // be null). 1; 0 when the set or a code of accounts cannot be opened or
  // its accounts cannot be read. Entries that cannot be applied do not fail.
  int LoadInfo(CplBaseData* parent) override;
  // The same over the caller's code of accounts (lent); the result of
  // applying the entries: 0 for a set without entries, an entry without
  // index value or without accounts, and with `strict` a reversed range at
  // an account of the code of accounts.
  int LoadExistingInfo(CplProjectConfig* config, CplBaseData* parent, int strict) override;
  // Whether the set's entries fit the code of accounts `config`: a strict
  // LoadExistingInfo without parent; 0 for a null or invalid configuration.
  int IsCompatible(CplProjectConfig* config);
  // Rewrites the index set from the account values; 0 for a class without
  // set type or when the entries could not be written (the previous ones
  // stay).
  int Commit() override;

  // Per category key the distinct values of its accounts ("%.2f", joined by
  // ", "), and "All" over all categories; 1.
  int GetMainDisplayListPair(CplStrListPair& pair) override;
  // "name (number)" to the account's value ("%.2f") for every account of the
  // category; 0 for a key outside the eight.
  int GetSubCategoryDisplayListPair(CplString key, CplStrListPair& pair);
  // The same as slots of an in-memory object, the compound notes as facets
  // "Long Desc". A null *object is made ("Subcat Index Info"); the caller
  // owns it. 0 for a key outside the eight.
  int GetSubCategoryDisplayObject(CplString key, CplGenericObjectInMemory** object);
  // Takes values per account back ("name (number)" names); an empty value
  // takes the inherited value, else the account's default. `unused` is not
  // read. 0 for a key outside the eight or lists of different lengths.
  int SetIndexSubCategoryDisplayListPair(CplString key, CStrList names, CStrList values, CStrList unused);
  // One value for every account of a category; -1 the inherited value (else
  // the default). 0 for a key outside the eight.
  int SetIndexCategoryIndex(CplString key, double value);

  // Fills the nine account lists from the category lists; 1.
  int InitIndexLists();
  int HasOption() const { return m_option != ' ' ? 1 : 0; }
  int IsOptionReplace() const { return m_option != 'C' ? 1 : 0; }

  // The account list of a category (1 to 9); null outside.
  const CplCOADataList* AccountList(int category) const;
  // The key of a category (1 to 8, "CsEquipmentContractor" ...); null for
  // any other.
  static const char* CategoryKey(int category);

 protected:
  // Groups and defaults, then PushIndexInfoToLists.
  int PushGlobalInfoToLists(int strict) override;
  // Applies every entry of the set; 0 without set type or entries, or when
  // an entry failed.
  int PushIndexInfoToLists(int strict);
  int DoIndexInfoPush(CplProjectConfigItem* entry, int strict);
  int DoIndexInfoPush(CplProjectConfigItemInMemory* entry, int strict);
  // Relates every account to the parent's account of the same number; 1.
  int PushParentIndexInfoToLists(CplIndexData* parent);
  // The slot names of the set's kind; 0 for a class without them.
  int GetDataSlotNames(CplString& index_slot, CplString& last_slot, CplString& first_slot) const;

 private:
  int pushDefaultIndex(CplCOADataList* list, double value);
  int pushIndexNum(CplCOADataList* list, double value);
  // The account of that number (the first of the nine lists in search
  // order that holds it); null when none. `unused` is not read.
  CplCOADataItem* findCOAItem(std::uint32_t number, CplCOADataList* unused = nullptr) const;
  // Copies of the accounts of categories 1 to 8, ascending by number.
  int getAllIndexList(CplCOADataList& out) const;
  // The set as its set type; 0 when the class has none.
  int getIndexSetObjPtr(CplProjectConfigItemSet*& project_set, CplProjectConfigItemSetInMemory*& memory_set,
                        CplAreaConfigItemSet*& area_set) const;
  int getIndexEntries(CplCOADataList* list, CStrList& values) const;
  int getSubCatDisplayVals(CplCOADataList* list, CplStrListPair& pair) const;
  int getSubCatObject(CplCOADataList* list, CplGenericObjectInMemory** object) const;
  int setSubCategoryDisplayVals(CplCOADataList* list, CStrList& names, CStrList& values);
  int setCategoryIndex(CplCOADataList* list, double value);
  int setParentIndex(std::uint32_t& number, double& value) const;
  // A run of neighbouring accounts of one changed value: one entry.
  struct IndexRun {
    std::uint32_t first;
    std::uint32_t last;
    double value;
  };
  std::vector<IndexRun> changedRuns() const;
  // What the first run's entry would not keep as it is given: its value,
  // or the card its entry writes; none when every run's does.
  std::optional<std::string> firstRunMisread(const std::vector<IndexRun>& runs) const;
  int doIndexCommit(const std::vector<IndexRun>& runs);
  int writeIndexInfo(std::uint32_t last, std::uint32_t first, double value);

  // Shared by both loads once the configuration is in place.
  int LayOutAccounts();
  int ApplyEntry(CplProjectConfig& entry, int strict);
  // The account list of a category key; null for a key outside the eight.
  CplCOADataList* ListOfKey(const CplString& key);
  unsigned long SetClassId() const;
  int IsValidSet() const;
  CplProjectConfig* SetObject() const;

  CplProjectConfigItem* m_item = nullptr;
  CplProjectConfigItemInMemory* m_memoryItem = nullptr;
  CplCOADataList m_lists[kCategories];
  char m_option;
  // The parent this data was related to on loading (the area's project
  // index data), kept for the values an edit inherits.
  CplIndexData* m_parent = nullptr;

  // Beside the nine lists: each account number to its entry (in the search
  // order of findCOAItem, and within each list), and the accounts of categories 1 to 8 in
  // ascending order of number, so that applying and writing entries do not
  // walk the lists for every account.
  std::unordered_map<std::uint32_t, CplCOADataItem*> m_byNumber;
  std::unordered_map<std::uint32_t, CplCOADataItem*> m_byNumberIn[kCategories];
  std::vector<CplCOADataItem*> m_merged;
};
