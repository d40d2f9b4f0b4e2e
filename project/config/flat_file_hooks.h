// What a configuration object of a text-file class asks of its specification
// flat file (CplFlatFile), which the flat files, standing above the
// configuration, make and read. The flat files set these functions when they
// are linked in; until then no flat file is made, so such an object loads
// nothing and answers 0 wherever it would ask its flat file.
#pragma once

#include <memory>

class CplFlatFile;
class CplProjectConfig;
class CplProjectConfigItemSetInMemory;
class CStrList;

namespace pl::config {

// Each function does what the CplFlatFile member of its name does.
struct FlatFileHooks {
  // A new flat file of the identity (the constructor); the flat files own
  // its deletion.
  CplFlatFile* (*make)(unsigned long user_instance, unsigned long class_id, const char* file, const char* project,
                       const char* scenario) = nullptr;
  void (*destroy)(CplFlatFile* file) = nullptr;
  int (*is_valid)(CplFlatFile& file) = nullptr;
  int (*load)(CplFlatFile& file) = nullptr;
  int (*commit)(CplFlatFile& file) = nullptr;
  int (*get_entries)(CplFlatFile& file, CStrList& names) = nullptr;
  int (*get_data)(CplFlatFile& file, unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                  CStrList* optional) = nullptr;
  int (*save_data)(CplFlatFile& file, unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                   CStrList* entry_names) = nullptr;
  CplProjectConfig* (*get_config)(CplFlatFile& file) = nullptr;
  CplProjectConfigItemSetInMemory* (*get_index_set)(CplFlatFile& file, unsigned long type, int create) = nullptr;
  int (*is_index_compatible)(CplFlatFile& file, CplProjectConfig* code_of_accounts) = nullptr;
};

// Takes the flat files' functions (all of them set).
void SetFlatFileHooks(const FlatFileHooks& hooks);

// A flat file held by a configuration object, deleted by the flat files.
struct FlatFileDeleter {
  void operator()(CplFlatFile* file) const;
};
using FlatFilePtr = std::unique_ptr<CplFlatFile, FlatFileDeleter>;

namespace flat_file {

// The hooked members. Make answers null without the flat files; the others
// take a flat file that Make made.
FlatFilePtr Make(unsigned long user_instance, unsigned long class_id, const char* file, const char* project,
                 const char* scenario);
// A flat file that exists and is valid.
bool IsValid(CplFlatFile* file);
int Load(CplFlatFile& file);
int Commit(CplFlatFile& file);
int GetEntries(CplFlatFile& file, CStrList& names);
int GetData(CplFlatFile& file, unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
            CStrList* optional);
int SaveData(CplFlatFile& file, unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
             CStrList* entry_names);
CplProjectConfig* GetConfig(CplFlatFile& file);
CplProjectConfigItemSetInMemory* GetIndexSet(CplFlatFile& file, unsigned long type, int create);
int IsIndexCompatible(CplFlatFile& file, CplProjectConfig* code_of_accounts);

}  // namespace flat_file
}  // namespace pl::config
