// The flat files' side of what a configuration object asks of its
// specification flat file: the members of CplFlatFile, set once the flat
// files are linked in.
#include "project/config/flat_file_hooks.h"
#include "project/flatfiles/cpl_flat_file.h"

namespace {

CplFlatFile* MakeFlatFile(unsigned long user_instance, unsigned long class_id, const char* file, const char* project,
                          const char* scenario) {
  return new CplFlatFile(user_instance, class_id, file, project, scenario);
}

void DestroyFlatFile(CplFlatFile* file) { delete file; }

int IsValidFlatFile(CplFlatFile& file) { return file.IsValid(); }

int LoadFlatFile(CplFlatFile& file) { return file.Load(); }

int CommitFlatFile(CplFlatFile& file) { return file.Commit(); }

int GetFlatFileEntries(CplFlatFile& file, CStrList& names) { return file.GetEntries(names); }

int FlatFileDataOut(CplFlatFile& file, unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                    CStrList* optional) {
  return file.GetFlatFileData(count, names, values, facets, optional);
}

int FlatFileDataIn(CplFlatFile& file, unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                     CStrList* entry_names) {
  return file.SaveFlatFileData(count, names, values, facets, entry_names);
}

CplProjectConfig* FlatFileConfig(CplFlatFile& file) { return file.GetConfig(); }

CplProjectConfigItemSetInMemory* FlatFileIndexSet(CplFlatFile& file, unsigned long type, int create) {
  return file.GetIndexSetPtr(type, create);
}

int IsFlatFileIndexCompatible(CplFlatFile& file, CplProjectConfig* code_of_accounts) {
  return file.IsIndexCompatible(code_of_accounts);
}

const bool kFlatFileHooksSet = [] {
  pl::config::SetFlatFileHooks({&MakeFlatFile, &DestroyFlatFile, &IsValidFlatFile, &LoadFlatFile, &CommitFlatFile,
                                &GetFlatFileEntries, &FlatFileDataOut, &FlatFileDataIn, &FlatFileConfig,
                                &FlatFileIndexSet, &IsFlatFileIndexCompatible});
  return true;
}();

}  // namespace

// Named by pl_flatfiles' link option, so that every program linking the flat
// files links this file and sets the functions.
extern "C" const bool* const plFlatFileHooksSet = &kFlatFileHooksSet;
