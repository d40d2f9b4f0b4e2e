// What the object tree asks of the parts that stand above it: the units
// convert a value object's slots between the project's units and the base
// units, the installation bulks set up a scenario's bulk files, remove a
// component's bulk cards and build, copy, merge and map its bulks, the
// configuration links an area with its standard-basis items, opens the
// configuration objects links and areas reach, fills and gives the cards of
// an area's index sets, keeps the currency of a rebuilt standard basis out
// of editing and handles the grouped project-level cards of a standard basis
// (CplProject::CleanGroupedCards, ProcessGroupedCards), and the upgrade
// brings a design-criteria file to the current layout and makes the
// standard-basis links from the numbers stored. Each part sets its
// functions when it is linked in; until then the step is not taken and
// answers 0.
#pragma once

#include <memory>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplGenericObjectInMemory;
class CplInstallationBulkSet;
class CplODB;
class CplObject;
class CplProject;
class CplProjectObject;
class CplSimCase;
class CplValueObject;

namespace pl::objecttree {

// Set by the units.
struct UnitConversionHooks {
  using Convert = int (*)(CplValueObject* object, CplProject* project, CStrList names,
                          CplGenericObjectInMemory* values);
  Convert values_in_base_units = nullptr;
  Convert values_in_base_units_with_inheritance = nullptr;
  Convert set_values_in_units = nullptr;
  Convert area_values_in_base_units = nullptr;
  Convert set_area_values_in_units = nullptr;
};

// A component's bulk set, held by the object tree without its class.
using BulkSetHolder = std::unique_ptr<CplInstallationBulkSet, void (*)(CplInstallationBulkSet*)>;

// Set by the installation bulks.
struct InstallationBulkHooks {
  int (*is_project_initialized)(const char* project, const char* scenario) = nullptr;
  int (*initialize_project)(const char* project, const char* scenario) = nullptr;
  int (*delete_component_cards)(unsigned long user_instance, const char* project, const char* scenario,
                                const char* component) = nullptr;
  void (*build_from_cards)(CplProjectObject& component, unsigned long bulk_class, int kind,
                           const CplString& cards) = nullptr;
  int (*copy_converted)(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set,
                        CplProject& source_project, CplProject& project) = nullptr;
  void (*merge)(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set) = nullptr;
  // The component's set of `class_id`, valid or not.
  BulkSetHolder (*open_set)(unsigned long class_id, CplProjectObject& component, int validate) = nullptr;
  int (*is_valid_set)(CplInstallationBulkSet& set) = nullptr;
  int (*commit_set)(CplInstallationBulkSet& set) = nullptr;
  int (*connect_pipe_detail_line)(CplInstallationBulkSet* set, CplString line_number, CplString line_description,
                                  CplString stream_name) = nullptr;
  int (*disconnect_pipe_detail_line)(CplInstallationBulkSet* set, CplString line_number,
                                     CplString stream_name) = nullptr;
};

// Set by the configuration.
struct ConfigurationHooks {
  // The standard-basis items whose numbers the area's reference slots hold
  // (contractor set, unit substation with its subordinate number, process
  // control centre, light panelboard; -1 for none) each drop their link to
  // the area.
  void (*remove_area_links)(CplProjectObject& area, long contractor_set, long substation, long subordinate,
                            long control_center, long panelboard) = nullptr;
  // Links a new area from its default items; 1 when the contractor set "1"
  // of the standard basis is valid.
  int (*set_default_area_links)(CplProjectObject& area) = nullptr;
  int (*set_link_from_raw_info)(unsigned long type, CplObject* area, const char* file, const char* project,
                                const char* scenario) = nullptr;
  // Appends the cards of the area's material and man-hour index sets, in
  // that order, each of a valid set.
  void (*append_index_set_cards)(CplProjectObject& area, CStrList& lines) = nullptr;
  // Keeps the currency of the project's standard-basis input from editing.
  void (*lock_basis_currency)(CplProject& project) = nullptr;
  // The valid object a link of `holder` (an area or a configuration object)
  // names, for the caller to delete, or null.
  CplObject* (*link_to_object)(CplObject& holder, const char* name, unsigned long class_id,
                               const char* entry) = nullptr;
  // The slot of a configuration item, or null for another object.
  const char* (*config_item_slot)(CplObject& object) = nullptr;
  // Adds the index cards of X group `group` of `file` to the area's material
  // and man-hour index sets, emptying a set first unless its flag says it
  // was, and deletes the group; 1 when the group was read.
  int (*move_x_group_cards)(CplProjectObject& area, const char* group, CplODB* file, bool& material_emptied,
                            bool& manhour_emptied) = nullptr;
  // The area's configuration object of `class_id` when it is valid.
  std::unique_ptr<CplObject> (*open_area_config)(CplProjectObject& area, unsigned long class_id) = nullptr;
  // The work of CplProject's members of the same names.
  int (*clean_grouped_cards)(CplODB* file) = nullptr;
  int (*process_grouped_cards)(CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                               const char* scenario) = nullptr;
};

// Set by the upgrade.
struct UpgradeHooks {
  int (*update_design_criteria)(unsigned long user_instance, const char* design_file, const char* project,
                                const char* scenario) = nullptr;
  int (*create_project_links_from_raw)(CplProject& project) = nullptr;
  int (*create_standard_basis_links_from_raw)(unsigned long user_instance, const char* file, const char* project,
                                              const char* scenario) = nullptr;
};

// Set by the cost-engine tasks.
struct CostEngineHooks {
  int (*classify_fluid)(CplSimCase* sim_case, CplProject* project, const char* stream) = nullptr;
};

void SetUnitConversionHooks(const UnitConversionHooks& hooks);
void SetInstallationBulkHooks(const InstallationBulkHooks& hooks);
void SetConfigurationHooks(const ConfigurationHooks& hooks);
void SetUpgradeHooks(const UpgradeHooks& hooks);
void SetCostEngineHooks(const CostEngineHooks& hooks);

// The hooked steps, named as the facade's members that do the same: their
// answer, or 0 when no function is set.
int GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* target);
int GetValuesInBaseUOMWithInheritance(CplValueObject* object, CplProject* project, CStrList names,
                                      CplGenericObjectInMemory* target);
int SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList names, CplGenericObjectInMemory* source);
int GetAreaValuesInBaseUOM(CplValueObject* area, CplProject* project, CStrList names, CplGenericObjectInMemory* target);
int SetAreaValuesInUOM(CplValueObject* area, CplProject* project, CStrList names, CplGenericObjectInMemory* source);

int IsProjectNBInitialized(const char* project, const char* scenario);
int ProjectNBInitialize(const char* project, const char* scenario);
int DeleteCompNBCards(unsigned long user_instance, const char* project, const char* scenario, const char* component);
// Without the bulks: nothing is built, copied or merged, and the copy
// answers 0; no set is opened (an empty holder) and a set is not valid.
void BuildBulksFromCards(CplProjectObject& component, unsigned long bulk_class, int kind, const CplString& cards);
int CopyBulksConverted(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set,
                       CplProject& source_project, CplProject& project);
void MergeBulks(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set);
BulkSetHolder OpenBulkSet(unsigned long class_id, CplProjectObject& component, int validate);
bool IsValidBulkSet(CplInstallationBulkSet* set);
int CommitBulkSet(CplInstallationBulkSet& set);
int ConnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString line_description,
                          CplString stream_name);
int DisconnectPipeDetailLine(CplInstallationBulkSet* set, CplString line_number, CplString stream_name);

void RemoveAreaLinks(CplProjectObject& area, long contractor_set, long substation, long subordinate,
                     long control_center, long panelboard);
int SetDefaultAreaLinks(CplProjectObject& area);
int LinkAreaFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                        const char* scenario);
void AppendIndexSetCards(CplProjectObject& area, CStrList& lines);
void LockBasisCurrency(CplProject& project);
// Without the configuration no link reaches an object (null), no object has
// a configuration slot (null), no X group is moved (0) and an area has no
// configuration object (null).
CplObject* GetLinkToConfigObject(CplObject& holder, const char* name, unsigned long class_id, const char* entry);
const char* ConfigItemSlotName(CplObject& object);
int MoveXGroupCards(CplProjectObject& area, const char* group, CplODB* file, bool& material_emptied,
                    bool& manhour_emptied);
std::unique_ptr<CplObject> OpenAreaConfig(CplProjectObject& area, unsigned long class_id);

int UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                           const char* scenario);
int CreateProjectLinksFromRaw(CplProject& project);
// Without the cost-engine tasks a stream's fluid is not classified: 0.
int ClassifyFluid(CplSimCase* sim_case, CplProject* project, const char* stream);
int CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project, const char* scenario);

}  // namespace pl::objecttree
