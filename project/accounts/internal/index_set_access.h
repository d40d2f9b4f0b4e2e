// One interface over the three set types that hold index entries: a project
// item set (2300, 2301), an area item set (2362, 2363) and an in-memory set
// of an indexing flat file (24031-24033). Entries are handed out as the
// configuration objects they are (items or in-memory items), owned by the
// caller.
#pragma once

#include <memory>
#include <optional>

#include "platform/lists/str_list.h"

class CplAreaConfigItemSet;
class CplProjectConfig;
class CplProjectConfigItemSet;
class CplProjectConfigItemSetInMemory;

namespace pl::accounts {

class IndexSetAccess {
 public:
  IndexSetAccess(CplProjectConfigItemSet* project_set, CplProjectConfigItemSetInMemory* memory_set,
                 CplAreaConfigItemSet* area_set)
      : project_set_(project_set), memory_set_(memory_set), area_set_(area_set) {}

  // The entry names in stored order; 0 when they cannot be read.
  int GetEntries(CStrList& names) const;
  // The entry, or null when there is none.
  std::unique_ptr<CplProjectConfig> InstantiateEntry(const char* name) const;
  int AddEntry(const char* name) const;
  int DeleteEntry(const char* name) const;
  int Commit() const;
  // Entries of an in-memory set are no object-file items.
  bool InMemory() const { return memory_set_ != nullptr; }

  // The whole of a set in memory as it is, to be put back when rewriting it
  // fails (a set in an object file is rewritten as one change of the file).
  class Snapshot {
   public:
    virtual ~Snapshot() = default;
    // 1 when the set is as it was when the copy was taken.
    virtual int Restore() = 0;
  };
  // Null for a set in an object file, or when the copy cannot be taken.
  std::unique_ptr<Snapshot> TakeSnapshot() const;

  // The object file the set lives in, and its object (empty for an
  // in-memory set).
  std::string FileWithPath() const;
  std::string ObjectName() const;

 private:
  CplProjectConfigItemSet* project_set_;
  CplProjectConfigItemSetInMemory* memory_set_;
  CplAreaConfigItemSet* area_set_;
};

}  // namespace pl::accounts
