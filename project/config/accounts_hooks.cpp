/*
 * Passes the configuration objects' requests to the code of accounts through one table of function
 * pointers. Each function tests its own pointer, so a partly filled table works too.
 */
#include "project/config/accounts_hooks.h"

#include "project/config/base_data.h"

namespace pl::config {
namespace {

// Constant-initialised, so the accounts, setting it during static
// initialisation, find it ready whatever the order of initialisation.
constinit AccountsHooks g_accounts{};

}  // namespace

// The whole table is copied, so the caller's may be a temporary, and a function left out of
// `hooks` becomes null even if an earlier call had set it.
void SetAccountsHooks(const AccountsHooks& hooks) { g_accounts = hooks; }

std::unique_ptr<CodeOfAccountsDeck> OpenCodeOfAccountsDeck(const char* file, unsigned long class_id) {
  return g_accounts.open_deck != nullptr ? g_accounts.open_deck(file, class_id) : nullptr;
}

std::unique_ptr<CplBaseData> MakeIndexData(CplProjectConfigItem* set, char option) {
  return g_accounts.index_data != nullptr ? g_accounts.index_data(set, option) : nullptr;
}

std::unique_ptr<CplBaseData> MakeMemoryIndexData(CplProjectConfigItemInMemory* set, char option) {
  return g_accounts.memory_index_data != nullptr ? g_accounts.memory_index_data(set, option) : nullptr;
}

std::unique_ptr<CplBaseData> MakeConsetData(const char* name, CplProjectConfig* config) {
  return g_accounts.conset_data != nullptr ? g_accounts.conset_data(name, config) : nullptr;
}

// Gives no answer, so a caller cannot tell whether a function was set.
void KeepConsetEngineering(CplBaseData& data) {
  if (g_accounts.keep_conset_engineering != nullptr) g_accounts.keep_conset_engineering(data);
}

}  // namespace pl::config
