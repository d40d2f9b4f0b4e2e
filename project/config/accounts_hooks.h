// What configuration objects ask of the code of accounts, which stands above
// them: the deck of a code-of-accounts configuration, and the reference data
// (cost indices, contractor sets) an item set or a configuration loads over
// its code of accounts. The accounts set the functions when they are linked
// in; until then no deck opens and no data is made, and the steps that need
// them answer 0.
#pragma once

#include <memory>
#include <string>

class CStrList;
class CplBaseData;
class CplCOADataList;
class CplProjectConfig;
class CplProjectConfigItem;
class CplProjectConfigItemInMemory;

namespace pl::config {

// A code-of-accounts deck as its configuration object uses it: loaded once,
// committed, its definitions listed, and its three groups exchanged with the
// editors.
class CodeOfAccountsDeck {
 public:
  virtual ~CodeOfAccountsDeck() = default;
  virtual int Load() = 0;
  // Why the last Load refused the deck (its line and what is wrong there);
  // empty when it did not, or failed for no fault of the deck's text.
  virtual std::string LoadRefusal() const = 0;
  virtual int Commit() = 0;
  virtual int IsTypesDefined() const = 0;
  virtual int GetCOADefList(CplCOADataList& list) const = 0;
  virtual int GetDefData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units) const = 0;
  virtual int GetAllocData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units) const = 0;
  virtual int GetRptData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units) const = 0;
  virtual int SaveDefData(unsigned long count, CStrList& names, CStrList& values, CStrList& units) = 0;
  virtual int SaveAllocData(unsigned long count, CStrList& names, CStrList& values, CStrList& units) = 0;
  virtual int SaveRptData(unsigned long count, CStrList& names, CStrList& values, CStrList& units) = 0;
};

struct AccountsHooks {
  // The deck of `file`, not loaded yet.
  std::unique_ptr<CodeOfAccountsDeck> (*open_deck)(const char* file, unsigned long class_id) = nullptr;
  // The cost indices of an index set (or location item), of an in-memory
  // index set, and the contractor set `name` of a configuration; not loaded.
  std::unique_ptr<CplBaseData> (*index_data)(CplProjectConfigItem* set, char option) = nullptr;
  std::unique_ptr<CplBaseData> (*memory_index_data)(CplProjectConfigItemInMemory* set, char option) = nullptr;
  std::unique_ptr<CplBaseData> (*conset_data)(const char* name, CplProjectConfig* config) = nullptr;
  // Keeps a contractor set's engineering data as it is unloaded; nothing for
  // other data.
  void (*keep_conset_engineering)(CplBaseData& data) = nullptr;
};

void SetAccountsHooks(const AccountsHooks& hooks);

// The hooked steps; null (nothing) when no function is set.
std::unique_ptr<CodeOfAccountsDeck> OpenCodeOfAccountsDeck(const char* file, unsigned long class_id);
std::unique_ptr<CplBaseData> MakeIndexData(CplProjectConfigItem* set, char option);
std::unique_ptr<CplBaseData> MakeMemoryIndexData(CplProjectConfigItemInMemory* set, char option);
std::unique_ptr<CplBaseData> MakeConsetData(const char* name, CplProjectConfig* config);
void KeepConsetEngineering(CplBaseData& data);

}  // namespace pl::config
