/*
 * Passes a template's questions about cost libraries on to one shared table of function pointers,
 * each call testing its own pointer, so a partly filled table works.
 */
#include "project/templates/template_library_hooks.h"

namespace pl::templates {
namespace {

// Constant-initialised, so that libraries setting their functions during
// static initialisation find the table ready whatever the order.
constinit TemplateLibraryHooks g_library_hooks{};

}  // namespace

// Replaces the whole table instead of merging: a pointer left null in hooks drops the function set
// by an earlier call.
void SetTemplateLibraryHooks(const TemplateLibraryHooks& hooks) { g_library_hooks = hooks; }

int LibraryUnitFlag(CplValueObject& library, int& ip) {
  // Without a function, ip stays as the caller set it, so the result has to be checked first.
  return g_library_hooks.library_ip != nullptr ? g_library_hooks.library_ip(library, ip) : 0;
}

int LibraryCostBasis(CplValueObject& library, std::string& basis) {
  return g_library_hooks.library_cost_basis != nullptr ? g_library_hooks.library_cost_basis(library, basis) : 0;
}

int LibraryEntryUnitFlag(CplValueObject& entry, int& ip) {
  return g_library_hooks.entry_ip != nullptr ? g_library_hooks.entry_ip(entry, ip) : 0;
}

const char* EntrySetProjectName(CplValueObject& set) {
  return g_library_hooks.entry_set_project != nullptr ? g_library_hooks.entry_set_project(set) : nullptr;
}

const char* EntrySetScenarioName(CplValueObject& set) {
  return g_library_hooks.entry_set_scenario != nullptr ? g_library_hooks.entry_set_scenario(set) : nullptr;
}

int EntrySetEntries(CplValueObject& set, CStrList& entries) {
  return g_library_hooks.entry_set_entries != nullptr ? g_library_hooks.entry_set_entries(set, entries) : 0;
}

}  // namespace pl::templates
