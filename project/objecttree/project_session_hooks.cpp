/*
 * Forwards six project operations through one shared table of function pointers, testing the
 * pointer for null on every call. SetProjectSessionHooks fills the table, so a call made before it
 * gets the fallback value rather than failing. The CplProject members read the table directly and
 * pass themselves on as the project.
 */
#include "project/objecttree/project_session_hooks.h"

#include "project/objecttree/cpl_project.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so a session that sets its functions during static
// initialisation finds the table ready whatever the order of initialisation.
constinit ProjectSessionHooks g_hooks{};

}  // namespace

// The whole table is replaced, so a second call that fills in only some functions sets the others
// back to null.
void SetProjectSessionHooks(const ProjectSessionHooks& hooks) { g_hooks = hooks; }

int CopyScenarioIntoCache(const char* project, const char* scenario) {
  return g_hooks.copy_into_cache != nullptr ? g_hooks.copy_into_cache(project, scenario) : 0;
}

int CreateScenarioFromTemplate(CplProject& project) {
  return g_hooks.create_scenario != nullptr ? g_hooks.create_scenario(project) : 0;
}

}  // namespace pl::objecttree

int CplProject::CreateStreamsInfo() {
  const auto& hook = pl::objecttree::g_hooks.create_streams_info;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::ImportSpecs(const char* deck, PL_SPECS_TYPE type, int update_mode, int with_project_cards) {
  const auto& hook = pl::objecttree::g_hooks.import_specs;
  return hook != nullptr ? hook(*this, deck, type, update_mode, with_project_cards) : 0;
}

int CplProject::FindItemFromCurrencyDat(const char* base, const char* currency) {
  const auto& hook = pl::objecttree::g_hooks.find_item_from_currency_dat;
  return hook != nullptr ? hook(*this, base, currency) : -1;
}

int CplProject::AppendProjCurrencyToCurrencyDat() {
  const auto& hook = pl::objecttree::g_hooks.append_proj_currency_to_currency_dat;
  return hook != nullptr ? hook(*this) : 0;
}
