// CplInstallationBulkSetInMemory: an installation bulk set held in memory
// for the flat-file layer. Its store (the base value object's in-memory
// store) holds, as keys:
//   the set slot                       a text blob of entry slot -> name pairs
//   "__$$__CFG_ENTRY_<n>"              an entry's values as a text blob
//                                      (1 <= n <= 99999)
//   "__$$__CFG_ENTRY_<n>__$$__CFG_CARDS_"  an entry's cards
//   the facet slots of the entries' values
//   the set slot + "__$$__CFG_CARDS_"  the joined cards of all entries
// Blobs are written through the list library, so values holding a
// delimiter read back as written. Commit only joins the entries' cards, in
// entry order. No object file is touched.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list_pair.h"
#include "project/bulks/installation_bulk_in_memory.h"

class PL_EXPORT CplInstallationBulkSetInMemory : public CplInstallationBulkInMemory {
 public:
  // `file` is the set's file and object name; `slot` null or empty takes the
  // class's set slot. Always valid.
  CplInstallationBulkSetInMemory(unsigned long class_id, const char* file, const char* slot, const char* project,
                                 const char* scenario);
  ~CplInstallationBulkSetInMemory() override;

  int GetEntries(CStrList& entries);
  int IsEntry(const char* name);
  int AddEntry(const char* name);
  int DeleteEntry(const char* name);
  int DeleteAllEntries();
  // A new in-memory bulk (the caller's) over the entry; null when none.
  CplInstallationBulkInMemory* InstantiateEntry(const char* name);

  int Commit() override;
  // Empties the whole store; 1.
  int Delete() override;
  std::optional<std::string> UnfitCards() override;
  int SaveData(int count, CStrList& names, CStrList& values, CStrList& facets, CStrList* entry_names) override;
  int GetData(int& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused) override;
  // No header: `text` emptied, 0.
  int GetHeaderText(CplString& text);

  // Makes the six sizing fields of the flat-file piping editor editable:
  // a field among `shown` gets "Editable" in its facet blob; any other is
  // appended to the lists, empty, with a blob holding only "Editable". 1.
  static int MakeEqnSizeFieldsEditable(CStrList& shown, CStrList& names, CStrList& values, CStrList& facets);

 protected:
  friend class CplInstallationBulkInMemory;

  void Init() {}
  int getEntrySlots(CStrList& slots);
  int getNewEntrySlot(std::string& slot);
  int getEntrySlot(const char* name, std::string& slot);
  int getEntryName(const char* slot, std::string& name);

 private:
  // The pairs of the set slot's blob (none when it holds none).
  CplStrListPair EntryPairs() const;
  int StoreEntryPairs(const CplStrListPair& pairs);
};
