/*
 * Lets the object tree call parts above it without depending on them, through five file-local
 * tables of function pointers. Each part hands over a filled table through its setter, and the
 * functions below pass their arguments to the matching pointer. When a pointer is null they give a
 * neutral answer instead: 0, null, an empty holder or no action. Nothing is queued or retried, so
 * a call made before its table is set is simply not carried out. The two CplProject members at the
 * end use the configuration table in the same way.
 */
#include "project/objecttree/upper_part_hooks.h"

#include <utility>

#include "project/objecttree/cpl_object.h"
#include "project/objecttree/cpl_project.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so a part that sets its functions during static
// initialisation finds the tables ready whatever the order of initialisation.
constinit UnitConversionHooks g_units{};
constinit InstallationBulkHooks g_bulks{};
constinit ConfigurationHooks g_config{};
constinit UpgradeHooks g_upgrade{};
constinit CostEngineHooks g_cost_engine{};

// The function's answer, or 0 when it is not set.
template <typename Function, typename... Args>
int CallOrZero(Function function, Args&&... args) {
  // The result has to convert to int, so hooks that return nothing, a pointer or a holder test for
  // null themselves below. Forwarding keeps references as references, so a hook changes the
  // caller's own objects. The null test comes first, and a string or list passed with std::move is
  // only moved from when the hook is really called.
  return function != nullptr ? function(std::forward<Args>(args)...) : 0;
}

}  // namespace

// The whole table is replaced, not merged, here and in the setters that follow. A function left
// out of `hooks` becomes null even if an earlier call had set it, so a part must hand over its
// functions together.
void SetUnitConversionHooks(const UnitConversionHooks& hooks) { g_units = hooks; }
void SetInstallationBulkHooks(const InstallationBulkHooks& hooks) { g_bulks = hooks; }
void SetConfigurationHooks(const ConfigurationHooks& hooks) { g_config = hooks; }
void SetUpgradeHooks(const UpgradeHooks& hooks) { g_upgrade = hooks; }
void SetCostEngineHooks(const CostEngineHooks& hooks) { g_cost_engine = hooks; }

// The list is taken by value and then moved on, so the hook gets its own list and the caller's is
// copied at most once. The other unit conversions do the same.
int GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* target) {
  return CallOrZero(g_units.values_in_base_units, object, project, std::move(names), target);
}

int GetValuesInBaseUOMWithInheritance(CplValueObject* object, CplProject* project, CStrList names,
                                      CplGenericObjectInMemory* target) {
  return CallOrZero(g_units.values_in_base_units_with_inheritance, object, project, std::move(names), target);
}

int SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* source) {
  return CallOrZero(g_units.set_values_in_units, object, project, std::move(names), source);
}

int GetAreaValuesInBaseUOM(CplValueObject* area, CplProject* project, CStrList names,
                           CplGenericObjectInMemory* target) {
  return CallOrZero(g_units.area_values_in_base_units, area, project, std::move(names), target);
}

int SetAreaValuesInUOM(CplValueObject* area, CplProject* project, CStrList names, CplGenericObjectInMemory* source) {
  return CallOrZero(g_units.set_area_values_in_units, area, project, std::move(names), source);
}

// A 0 can mean "not initialized" or "no bulks linked in"; the caller cannot tell the two apart
// from the answer.
int IsProjectNBInitialized(const char* project, const char* scenario) {
  return CallOrZero(g_bulks.is_project_initialized, project, scenario);
}

int ProjectNBInitialize(const char* project, const char* scenario) {
  return CallOrZero(g_bulks.initialize_project, project, scenario);
}

int DeleteCompNBCards(unsigned long user_instance, const char* project, const char* scenario, const char* component) {
  return CallOrZero(g_bulks.delete_component_cards, user_instance, project, scenario, component);
}

// The hook returns void and cannot go through CallOrZero, so the caller gets no sign of whether
// anything was built.
void BuildBulksFromCards(CplProjectObject& component, unsigned long bulk_class, int kind, const CplString& cards) {
  if (g_bulks.build_from_cards != nullptr) g_bulks.build_from_cards(component, bulk_class, kind, cards);
}

int CopyBulksConverted(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set,
                       CplProject& source_project, CplProject& project) {
  return CallOrZero(g_bulks.copy_converted, target, source, bulk_class, set, source_project, project);
}

void MergeBulks(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set) {
  if (g_bulks.merge != nullptr) g_bulks.merge(target, source, bulk_class, set);
}

// The holder's deleter is a plain function pointer, which has to be given even for an empty
// holder. A null one does no harm there, because unique_ptr calls its deleter only when it holds
// an object. For an opened set the hook supplies the deleter, so this code can hold the set
// without its full class. A holder that is not empty may still hold an invalid set; IsValidBulkSet
// tells.
BulkSetHolder OpenBulkSet(unsigned long class_id, CplProjectObject& component, int validate) {
  if (g_bulks.open_set == nullptr) return BulkSetHolder(nullptr, nullptr);
  return g_bulks.open_set(class_id, component, validate);
}

// The null test must stay in front, as the hook takes a reference. With an empty holder's null
// pointer the answer is false and the hook is not called.
bool IsValidBulkSet(CplInstallationBulkSet* set) {
  return set != nullptr && CallOrZero(g_bulks.is_valid_set, *set) != 0;
}

// Takes a reference, so a caller has to rule out an empty holder before it dereferences one to get
// here.
int CommitBulkSet(CplInstallationBulkSet& set) { return CallOrZero(g_bulks.commit_set, set); }

// Unlike the commit, this passes the set as a pointer, and a null one reaches the hook unchecked.
int ConnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString line_description,
                          CplString stream_name) {
  return CallOrZero(g_bulks.connect_pipe_detail_line, set, std::move(line_number), std::move(line_description),
                    std::move(stream_name));
}

int DisconnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString stream_name) {
  return CallOrZero(g_bulks.disconnect_pipe_detail_line, set, std::move(line_number), std::move(stream_name));
}

// The four numbers after the contractor set are of the same type, so a swapped pair would compile
// unnoticed; their order has to match the hook's.
void RemoveAreaLinks(CplProjectObject& area, long contractor_set, long substation, long subordinate,
                     long control_center, long panelboard) {
  if (g_config.remove_area_links != nullptr) {
    g_config.remove_area_links(area, contractor_set, substation, subordinate, control_center, panelboard);
  }
}

int SetDefaultAreaLinks(CplProjectObject& area) { return CallOrZero(g_config.set_default_area_links, area); }

int LinkAreaFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                        const char* scenario) {
  return CallOrZero(g_config.set_link_from_raw_info, type, area, file, project, scenario);
}

// Without the hook `lines` stays as it was, so the caller's list keeps the cards gathered earlier.
void AppendIndexSetCards(CplProjectObject& area, CStrList& lines) {
  if (g_config.append_index_set_cards != nullptr) g_config.append_index_set_cards(area, lines);
}

void LockBasisCurrency(CplProject& project) {
  if (g_config.lock_basis_currency != nullptr) g_config.lock_basis_currency(project);
}

// The pointer is an owning one: the caller deletes the object. Null covers both a link that
// reaches nothing and a hook that is not set.
CplObject* GetLinkToConfigObject(CplObject& holder, const char* name, unsigned long class_id, const char* entry) {
  return g_config.link_to_object != nullptr ? g_config.link_to_object(holder, name, class_id, entry) : nullptr;
}

const char* ConfigItemSlotName(CplObject& object) {
  return g_config.config_item_slot != nullptr ? g_config.config_item_slot(object) : nullptr;
}

// The two flags are passed by reference so that they last from one group to the next. With both
// false, the first group's cards may empty a set before filling it; a flag then true keeps the
// next group from wiping those cards. The caller should keep one pair of flags per area and not
// reset it between groups.
int MoveXGroupCards(CplProjectObject& area, const char* group, CplODB* file, bool& material_emptied,
                    bool& manhour_emptied) {
  return CallOrZero(g_config.move_x_group_cards, area, group, file, material_emptied, manhour_emptied);
}

// Ownership passes to the caller through the unique_ptr, and an unset hook gives an empty one.
std::unique_ptr<CplObject> OpenAreaConfig(CplProjectObject& area, unsigned long class_id) {
  return g_config.open_area_config != nullptr ? g_config.open_area_config(area, class_id) : nullptr;
}

int UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                           const char* scenario) {
  return CallOrZero(g_upgrade.update_design_criteria, user_instance, design_file, project, scenario);
}

int CreateProjectLinksFromRaw(CplProject& project) {
  return CallOrZero(g_upgrade.create_project_links_from_raw, project);
}

int CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project, const char* scenario) {
  return CallOrZero(g_upgrade.create_standard_basis_links_from_raw, user_instance, file, project, scenario);
}

int ClassifyFluid(CplSimCase* sim_case, CplProject* project, const char* stream) {
  return CallOrZero(g_cost_engine.classify_fluid, sim_case, project, stream);
}

}  // namespace pl::objecttree

// These members are defined in this file because `g_config` and CallOrZero sit in an unnamed
// namespace. The qualified names reach them from outside pl::objecttree, but only within this
// translation unit.
int CplProject::CleanGroupedCards(CplODB* file) {
  return pl::objecttree::CallOrZero(pl::objecttree::g_config.clean_grouped_cards, file);
}

int CplProject::ProcessGroupedCards(CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                                    const char* scenario) {
  return pl::objecttree::CallOrZero(pl::objecttree::g_config.process_grouped_cards, file, directory, type, project,
                                    scenario);
}
