#include "project/config/flat_file_hooks.h"

namespace pl::config {
namespace {

// Constant-initialised, so that the flat files setting their functions
// during static initialisation find the table ready whatever the order.
constinit FlatFileHooks g_flat_file_hooks{};

}  // namespace

void SetFlatFileHooks(const FlatFileHooks& hooks) { g_flat_file_hooks = hooks; }

// A flat file exists only when the flat files made it, so their functions
// are set for every flat file the functions below are given.
void FlatFileDeleter::operator()(CplFlatFile* file) const {
  if (file != nullptr) g_flat_file_hooks.destroy(file);
}

namespace flat_file {

FlatFilePtr Make(unsigned long user_instance, unsigned long class_id, const char* file, const char* project,
                 const char* scenario) {
  if (g_flat_file_hooks.make == nullptr) return nullptr;
  return FlatFilePtr(g_flat_file_hooks.make(user_instance, class_id, file, project, scenario));
}

bool IsValid(CplFlatFile* file) { return file != nullptr && g_flat_file_hooks.is_valid(*file) != 0; }

int Load(CplFlatFile& file) { return g_flat_file_hooks.load(file); }

int Commit(CplFlatFile& file) { return g_flat_file_hooks.commit(file); }

int GetEntries(CplFlatFile& file, CStrList& names) { return g_flat_file_hooks.get_entries(file, names); }

int GetData(CplFlatFile& file, unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
            CStrList* optional) {
  return g_flat_file_hooks.get_data(file, count, names, values, facets, optional);
}

int SaveData(CplFlatFile& file, unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
             CStrList* entry_names) {
  return g_flat_file_hooks.save_data(file, count, names, values, facets, entry_names);
}

CplProjectConfig* GetConfig(CplFlatFile& file) { return g_flat_file_hooks.get_config(file); }

CplProjectConfigItemSetInMemory* GetIndexSet(CplFlatFile& file, unsigned long type, int create) {
  return g_flat_file_hooks.get_index_set(file, type, create);
}

int IsIndexCompatible(CplFlatFile& file, CplProjectConfig* code_of_accounts) {
  return g_flat_file_hooks.is_index_compatible(file, code_of_accounts);
}

}  // namespace flat_file
}  // namespace pl::config
