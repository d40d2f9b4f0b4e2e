// CplFlatFile: a specification flat file of a project, read into an
// in-memory item set.
//
// Only the currency list (class 22010) has a loader: each "CU" card longer
// than two characters is an entry "Item 1", "Item 2", ... whose fields,
// separated by blanks, are "GpCountryBaseCurrencySymbol",
// "GpUsrCurrencySymbol" and the number "GpUsrCurrencyConversionRate". Pipe
// specifications are not read, so no pipe-specification cache is kept and
// clearing it has nothing to release. Index sets are not read either: an
// index set exists once it was asked for with the create flag.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplProjectConfig;
class CplProjectConfigItemSetInMemory;

class PL_EXPORT CplFlatFile {
 public:
  // (user instance, class identifier, file name with path, project,
  // scenario); nothing is read until Load.
  CplFlatFile(unsigned long user_instance, unsigned long class_id, const char* file, const char* project,
              const char* scenario);
  virtual ~CplFlatFile();
  CplFlatFile(const CplFlatFile&) = delete;
  CplFlatFile& operator=(const CplFlatFile&) = delete;

  // Reads the file; 1 when it was read, 0 when it cannot be or its class has
  // no loader.
  int Load();
  // 1 once the file was loaded.
  int IsValid() const { return m_set ? 1 : 0; }
  // The entry names of the file's item set; 0 without one.
  int GetEntries(CStrList& names);
  // Writing the file back and the editors' exchange: no file is written or
  // exchanged here (0 each).
  virtual int Commit() { return 0; }
  int GetFlatFileData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units, CStrList* optional);
  int SaveFlatFileData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units, CStrList* optional);
  // The configuration object that holds the file's loaded data; null, as
  // the loaders here keep their data in the item set alone.
  CplProjectConfig* GetConfig() const { return nullptr; }

  // The file's entries (owned by this object), or null before a load.
  CplProjectConfigItemSetInMemory* GetSpecsSet() const { return m_set.get(); }

  // The file's index set of `set_class` (24031 man-hour, 24032 material,
  // 24033 location indices; owned by this object), made empty when `create`
  // is not 0; else null when there is none.
  CplProjectConfigItemSetInMemory* GetIndexSetPtr(unsigned long set_class, int create);

  // Whether the indices of the index file (24026) fit the code of accounts
  // of `config`; index sets are not read, so none is known to fit (0).
  int IsIndexCompatible(CplProjectConfig* config);

  // Detaches the flat files that use the pipe-specification cache and
  // deletes it; nothing when there is none.
  static void ClearPipeSpecCache();

 private:
  int LoadCurrency(const std::string& text);

  unsigned long m_userInstance;
  unsigned long m_classId;
  std::string m_file;
  std::string m_project;
  std::string m_scenario;
  std::unique_ptr<CplProjectConfigItemSetInMemory> m_set;
  std::map<unsigned long, std::unique_ptr<CplProjectConfigItemSetInMemory>> m_indexSets;
};
