// CplProject's members whose work on the scenario's files needs the project
// sessions: each hands over to the function the sessions set, and answers
// as for failure when none is set.
#include <utility>

#include "platform/lists/cpl_string.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/scenario_file_hooks.h"

using pl::objecttree::GetScenarioFileHooks;

// Returns nothing, so a caller cannot tell from the call whether a hook ran or none was set.
void CplProject::ImportStandardBasis() {
  // The hook is copied into a local, so the one tested for null is the very one called; the
  // members below keep the same pattern.
  const auto hook = GetScenarioFileHooks().import_standard_basis;
  if (hook != nullptr) hook(*this);
}

int CplProject::CreateFromTemplate() {
  const auto hook = GetScenarioFileHooks().create_from_template;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::Save(const char* scenario, int tree_copy) {
  const auto hook = GetScenarioFileHooks().save;
  // A null scenario is not caught here but reaches the hook as given. A 0 may come from the hook
  // itself or from its absence, and the caller cannot tell which.
  return hook != nullptr ? hook(*this, scenario, tree_copy) : 0;
}

int CplProject::Close() {
  const auto hook = GetScenarioFileHooks().close;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::DeleteArchive() {
  const auto hook = GetScenarioFileHooks().delete_archive;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::ImportStdFile(const char* path, PL_SPECS_TYPE type, int copy) {
  const auto hook = GetScenarioFileHooks().import_std_file;
  return hook != nullptr ? hook(*this, path, type, copy) : 0;
}

int CplProject::ExportStdFile(const char* path, PL_SPECS_TYPE type, int copy) {
  // Import and export pass the same argument types, so naming the wrong hook here would still
  // compile.
  const auto hook = GetScenarioFileHooks().export_std_file;
  return hook != nullptr ? hook(*this, path, type, copy) : 0;
}

int CplProject::ExportToPL2000(const char* path, int deck_only) {
  const auto hook = GetScenarioFileHooks().export_to_pl2000;
  return hook != nullptr ? hook(*this, path, deck_only) : 0;
}

int CplProject::FindProjectCurrencyFromCurrencyDat() {
  const auto hook = GetScenarioFileHooks().find_project_currency_from_currency_dat;
  // Without a hook the answer is -1, not 0 as in the other members that return a value. A caller
  // must not test this result for nonzero, since -1 would then pass as success.
  return hook != nullptr ? hook(*this) : -1;
}

int CplProject::AppendItemToCurrencyDat(const char* base, const char* currency, const char* description,
                                        const char* name, const char* rate) {
  const auto hook = GetScenarioFileHooks().append_item_to_currency_dat;
  // The five texts share one type, so a swapped pair would compile unnoticed; their order must
  // stay that of the hook's parameters.
  return hook != nullptr ? hook(*this, base, currency, description, name, rate) : 0;
}

int CplProject::RemoveItemFromCurrencyDat(int position) {
  const auto hook = GetScenarioFileHooks().remove_item_from_currency_dat;
  // The position is not range checked here; a negative one such as -1 goes to the hook unchanged.
  return hook != nullptr ? hook(*this, position) : 0;
}

int CplProject::RemoveProjectCurrencyFromCurrencyDat() {
  const auto hook = GetScenarioFileHooks().remove_project_currency_from_currency_dat;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::GenerateNumbersRef(const char* name, CStrList& names, CStrList& display_names, bool file_only) {
  const auto hook = GetScenarioFileHooks().generate_numbers_ref;
  // With no hook set, both lists keep whatever they held before the call; they are not emptied, so
  // a caller must look at the result before reading them.
  return hook != nullptr ? hook(*this, name, names, display_names, file_only) : 0;
}

int CplProject::GenerateUserAttribRef(const char* name) {
  const auto hook = GetScenarioFileHooks().generate_user_attrib_ref;
  return hook != nullptr ? hook(*this, name) : 0;
}

int CplProject::WriteProjUsrAttribs(std::FILE* file, bool to_database) {
  const auto hook = GetScenarioFileHooks().write_proj_usr_attribs;
  // The stream is only passed along: it is neither tested for null nor closed here.
  return hook != nullptr ? hook(*this, file, to_database) : 0;
}

int CplProject::WriteAreaUsrAttribs(std::FILE* file, int area_number, CplProjectObject* area, bool to_database) {
  const auto hook = GetScenarioFileHooks().write_area_usr_attribs;
  return hook != nullptr ? hook(*this, file, area_number, area, to_database) : 0;
}

int CplProject::WriteEquipUsrAttribs(std::FILE* file, int area_number, CplProjectObject* component, bool to_database) {
  const auto hook = GetScenarioFileHooks().write_equip_usr_attribs;
  // The component pointer is handed on without a null test, as is the area pointer in
  // WriteAreaUsrAttribs.
  return hook != nullptr ? hook(*this, file, area_number, component, to_database) : 0;
}

int CplProject::WriteObjectUsrAttribs(std::FILE* file, CplValueObject& object, int kind, int owner_number,
                                      const char* tag, const char* reference, bool to_database) {
  const auto hook = GetScenarioFileHooks().write_object_usr_attribs;
  return hook != nullptr ? hook(*this, file, object, kind, owner_number, tag, reference, to_database) : 0;
}

int CplProject::writeLineToUsrAttribDB(std::FILE* file, CplString slot_name, CplSlot& slot, CplTemplate* user_template,
                                       int kind, int owner_number, CplString tag, CplString reference,
                                       bool to_database) {
  const auto hook = GetScenarioFileHooks().write_line_to_usr_attrib_db;
  // The three strings are this function's own copies, so they can be moved into the call rather
  // than copied again. Only the chosen branch of the conditional is evaluated, so nothing is moved
  // when no hook is set. After the call their contents must not be relied on.
  return hook != nullptr ? hook(*this, file, std::move(slot_name), slot, user_template, kind, owner_number,
                                std::move(tag), std::move(reference), to_database)
                         : 0;
}

int CplProject::CreateUserData() {
  const auto hook = GetScenarioFileHooks().create_user_data;
  return hook != nullptr ? hook(*this) : 0;
}
