// The accessor's members that take data in from another project or a
// standard text file: each hands its work to the function the sessions set.
#include "project/objecttree/project_import_hooks.h"

#include "project/objecttree/cpl_project.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so a session that sets its functions during static
// initialisation finds the table ready whatever the order of initialisation.
constinit ProjectImportHooks g_import_hooks{};

}  // namespace

// The whole table is replaced, nulls included. A second call that fills only `imp_area` therefore
// clears every function set before it, so a caller must pass all the functions it wants kept.
void SetProjectImportHooks(const ProjectImportHooks& hooks) { g_import_hooks = hooks; }

}  // namespace pl::objecttree

using pl::objecttree::g_import_hooks;

int CplProject::ImportComponent(const char* location, const char* item, const char* target_area,
                                const char* group_title, const char* group_number, const char* further_target,
                                const char* source_project, const char* source_scenario, unsigned int flags,
                                int first_unused, int second_unused) {
  // The entry is looked up at each call, so a function set after this project was constructed is
  // used from the next call on. An answer of 0 does not tell a missing function from one that
  // itself returned 0.
  const auto& hook = g_import_hooks.import_component;
  return hook != nullptr ? hook(*this, location, item, target_area, group_title, group_number, further_target,
                                source_project, source_scenario, flags, first_unused, second_unused)
                         : 0;
}

// Without a function the six output references are left untouched, so a caller must give them
// values before the call.
void CplProject::GetImportOptionFlags(unsigned int flags, int& overwrite, int& connections, int& reconnect, int& bulks,
                                      int& rename, int& description) {
  const auto& hook = g_import_hooks.get_import_option_flags;
  if (hook != nullptr) hook(*this, flags, overwrite, connections, reconnect, bulks, rename, description);
}

// With no function set the class ID is 0, which a caller must not take for the class of an item it
// found.
unsigned long CplProject::GetSourceCompClassID(CplProject* source, const char* item) {
  const auto& hook = g_import_hooks.get_source_comp_class_id;
  return hook != nullptr ? hook(*this, source, item) : 0;
}

int CplProject::ImportAtProjectLevel(const char* location, CplProject* source, const char* item,
                                     const char* source_project, unsigned int flags) {
  const auto& hook = g_import_hooks.import_at_project_level;
  return hook != nullptr ? hook(*this, location, source, item, source_project, flags) : 0;
}

// Differs from the project-level call by `target_area`, which sits between the item and the source
// project. All three are plain text pointers, so the compiler does not catch a swap.
int CplProject::ImportAtAreaLevel(const char* location, CplProject* source, const char* item, const char* target_area,
                                  const char* source_project, unsigned int flags) {
  const auto& hook = g_import_hooks.import_at_area_level;
  return hook != nullptr ? hook(*this, location, source, item, target_area, source_project, flags) : 0;
}

// Here the group title and number come before the source project and the flags; ImpArea takes them
// after the flags.
int CplProject::ImportAtReportGroupLevel(const char* location, CplProject* source, const char* item,
                                         const char* target_area, const char* group_title, const char* group_number,
                                         const char* source_project, unsigned int flags) {
  const auto& hook = g_import_hooks.import_at_report_group_level;
  return hook != nullptr
             ? hook(*this, location, source, item, target_area, group_title, group_number, source_project, flags)
             : 0;
}

// The group title and number come last, in the order the table's `imp_area` declares. They share a
// type, so exchanging them would compile and pass the wrong text.
int CplProject::ImpArea(const char* location, CplProject* source, const char* area, const char* source_project,
                        unsigned int flags, const char* group_title, const char* group_number) {
  const auto& hook = g_import_hooks.imp_area;
  return hook != nullptr ? hook(*this, location, source, area, source_project, flags, group_title, group_number) : 0;
}

// Takes a group title but no group number, unlike ImpArea.
int CplProject::ImpPipeline(const char* location, CplProject* source, const char* area, const char* source_project,
                            unsigned int flags, const char* group_title) {
  const auto& hook = g_import_hooks.imp_pipeline;
  return hook != nullptr ? hook(*this, location, source, area, source_project, flags, group_title) : 0;
}

int CplProject::ImpProj(const char* location, CplProject* source, const char* source_project, unsigned int flags) {
  const auto& hook = g_import_hooks.imp_proj;
  return hook != nullptr ? hook(*this, location, source, source_project, flags) : 0;
}

// The 0 given when no function is set reads as a refusal, so until then no component is reported
// as fit for an area.
int CplProject::IsOKToAddCompToArea(const char* name, unsigned long area_class) {
  const auto& hook = g_import_hooks.is_ok_to_add_comp_to_area;
  return hook != nullptr ? hook(*this, name, area_class) : 0;
}

// The target area comes before the source area, and both have the same type; an exchange would
// compile and reverse their roles.
int CplProject::ImpCmp(const char* location, CplProject* source, CplProjectObject* target_area,
                       CplProjectObject* source_area, const char* component, const char* source_project,
                       unsigned int flags) {
  const auto& hook = g_import_hooks.imp_cmp;
  return hook != nullptr ? hook(*this, location, source, target_area, source_area, component, source_project, flags)
                         : 0;
}

int CplProject::ImpStream(const char* location, CplProject* source, CplStream* stream, const char* source_project,
                          unsigned int flags) {
  const auto& hook = g_import_hooks.imp_stream;
  return hook != nullptr ? hook(*this, location, source, stream, source_project, flags) : 0;
}

// This project is passed first and the other one as `source`, the same roles as in the import
// members.
int CplProject::MergeProject(CplProject* source) {
  const auto& hook = g_import_hooks.merge_project;
  return hook != nullptr ? hook(*this, source) : 0;
}

// There is no answer to test: without a function `areas` simply stays as the caller passed it.
void CplProject::MergeAreas(CStrList& areas, CplProject* source) {
  const auto& hook = g_import_hooks.merge_areas;
  if (hook != nullptr) hook(*this, areas, source);
}

// Both lists are passed by reference for the function to work on; with none set they keep their
// contents, so an unchanged list does not show that a merge ran.
int CplProject::MergeArea(CplProjectObject* area, CplProject* source, CStrList& unused_areas,
                          CStrList& unused_components, int progress) {
  const auto& hook = g_import_hooks.merge_area;
  return hook != nullptr ? hook(*this, area, source, unused_areas, unused_components, progress) : 0;
}

// The source project follows the two areas here, whereas ImpCmp takes it before them.
int CplProject::MergeEquipment(const char* component, CplProjectObject* area, CplProjectObject* source_area,
                               CplProject* source, CStrList& components) {
  const auto& hook = g_import_hooks.merge_equipment;
  return hook != nullptr ? hook(*this, component, area, source_area, source, components) : 0;
}

int CplProject::SetAreaTemplateData(CplValueObject* area) {
  const auto& hook = g_import_hooks.set_area_template_data;
  return hook != nullptr ? hook(*this, area) : 0;
}

// The caller states the specs type here, while TakeStandardTextFile passes only the path and
// `copy` on. Each has its own table entry, so setting one does not enable the other.
int CplProject::impSF(const char* path, PL_SPECS_TYPE type, int copy) {
  const auto& hook = g_import_hooks.imp_sf;
  return hook != nullptr ? hook(*this, path, type, copy) : 0;
}

int CplProject::TakeStandardTextFile(const char* path, int copy) {
  const auto& hook = g_import_hooks.take_standard_text_file;
  return hook != nullptr ? hook(*this, path, copy) : 0;
}
