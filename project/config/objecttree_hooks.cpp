// The configuration's side of the object tree's hooks: an area links and
// unlinks the standard-basis items its reference slots name and writes the
// cards of its index sets, and a project keeps the currency of its rebuilt
// standard basis from editing, through these functions, set once the
// configuration is linked in; links, an area's configuration objects, its
// X groups and the grouped cards of a standard basis are served by the steps
// of objecttree_steps.h, and the accessor's card-group handlers by those of
// card_group_handlers.h.
#include <memory>
#include <string>

#include "platform/base/facet.h"
#include "platform/lists/str_list.h"
#include "project/config/area_item_set.h"
#include "project/config/area_raw_links.h"
#include "project/config/card_group_handlers.h"
#include "project/config/objecttree_steps.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/objecttree/area_index_sets.h"
#include "project/objecttree/card_group_hooks.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

using pl::classes::kContractorSetClass;
using pl::objecttree::kManhourIndexSet;
using pl::objecttree::kMaterialIndexSet;
using pl::relation_types::kAreaLink;

constexpr unsigned long kStandardBasisInputFile = 2230;
// The currency of a standard basis comes with the scenario, not the cards.
constexpr const char* kCurrencySlots[] = {"Country Base", "Currency Symbol", "Currency Name", "Currency Description"};

void RemoveAreaLinks(CplProjectObject& area, long contractor_set, long substation, long subordinate,
                     long control_center, long panelboard) {
  std::unique_ptr<CplProjectConfigItem> items[4];
  if (contractor_set > 0) {
    const std::string entry = std::to_string(contractor_set);
    items[0] = std::make_unique<CplProjectConfigItem>(area.UserInstance(), kContractorSetClass, nullptr, nullptr,
                                                      entry.c_str(), area.ProjectName(), nullptr, 0, nullptr);
  }
  items[1].reset(pl::objecttree::FindPDItem(static_cast<int>(substation), static_cast<int>(subordinate),
                                            area.UserInstance(), nullptr, area.ProjectName(), area.ScenarioName()));
  items[2].reset(pl::objecttree::FindPCItem(static_cast<int>(control_center), area.UserInstance(), nullptr,
                                            area.ProjectName(), area.ScenarioName()));
  items[3].reset(pl::objecttree::FindPBItem(static_cast<int>(panelboard), area.UserInstance(), nullptr,
                                            area.ProjectName(), area.ScenarioName()));
  for (const auto& item : items) {
    if (item && item->IsValid() != 0) item->DeleteLink(kAreaLink, area, 1);
  }
}

// The contractor set "1" of the standard basis beside the area, unit
// substation 1 (subordinate 0) and process control centre 1, each linking
// the area from its side.
int SetDefaultAreaLinks(CplProjectObject& area) {
  const std::string standard_basis = pl::objecttree::JoinDir(area.Path(), "STD");
  CplProjectConfigItem contractor_set(area.UserInstance(), kContractorSetClass, standard_basis.c_str(), nullptr, "1",
                                      area.ProjectName(), nullptr, 0, nullptr);
  const int result = contractor_set.IsValid();
  if (result != 0) contractor_set.SetLink(kAreaLink, area, 1, 1, 1);
  const std::unique_ptr<CplProjectConfigItem> defaults[] = {
      std::unique_ptr<CplProjectConfigItem>(
          pl::objecttree::FindPDItem(1, 0, area.UserInstance(), nullptr, area.ProjectName(), area.ScenarioName())),
      std::unique_ptr<CplProjectConfigItem>(
          pl::objecttree::FindPCItem(1, area.UserInstance(), nullptr, area.ProjectName(), area.ScenarioName())),
  };
  for (const auto& item : defaults) {
    if (item && item->IsValid() != 0) item->SetLink(kAreaLink, area, 1, 1, 1);
  }
  return result != 0 ? 1 : 0;
}

void AppendIndexSetCards(CplProjectObject& area, CStrList& lines) {
  for (const unsigned long set_class : {kMaterialIndexSet, kManhourIndexSet}) {
    CplAreaConfigItemSet set(set_class, &area, 0);
    CplString cards;
    if (set.IsValid() != 0 && set.GetCards(cards) != 0) lines.AddTextList(cards);
  }
}

void LockBasisCurrency(CplProject& project) {
  CplProjectConfig input(project, kStandardBasisInputFile, nullptr, 0);
  if (input.IsValid() == 0) return;
  for (const char* slot : kCurrencySlots) {
    CplFacet locked(0, PL_FACET_BOOL);
    static_cast<void>(input.SetValue(slot, "Editable", locked, 0));
  }
}

const bool kHooksSet = [] {
  pl::objecttree::SetConfigurationHooks({
      .remove_area_links = &RemoveAreaLinks,
      .set_default_area_links = &SetDefaultAreaLinks,
      .set_link_from_raw_info = &pl::objecttree::SetLinkFromRawInfo,
      .append_index_set_cards = &AppendIndexSetCards,
      .lock_basis_currency = &LockBasisCurrency,
      .link_to_object = &pl::config::LinkedObjectOf,
      .config_item_slot = &pl::config::SlotNameOfItem,
      .move_x_group_cards = &pl::config::MoveAreaXGroupCards,
      .open_area_config = &pl::config::OpenAreaConfigObject,
      .clean_grouped_cards = &pl::config::CleanGroupedCards,
      .process_grouped_cards = &pl::config::ProcessGroupedCards,
  });
  pl::objecttree::SetCardGroupHooks({
      .process_input_units_group = &pl::config::CardGroupHandlers::ProcessInputUnitsGroup,
      .process_output_units_group = &pl::config::CardGroupHandlers::ProcessOutputUnitsGroup,
      .process_i_group = &pl::config::CardGroupHandlers::ProcessIGroup,
      .process_a_group = &pl::config::CardGroupHandlers::ProcessAGroup,
      .process_x_group = &pl::config::CardGroupHandlers::ProcessXGroup,
      .process_g_group = &pl::config::CardGroupHandlers::ProcessGGroup,
      .process_cd_group = &pl::config::CardGroupHandlers::ProcessCDGroup,
      .process_cs_group = &pl::config::CardGroupHandlers::ProcessCSGroup,
      .process_en_group = &pl::config::CardGroupHandlers::ProcessENGroup,
      .process_w_group = &pl::config::CardGroupHandlers::ProcessWGroup,
      .process_pd_group = &pl::config::CardGroupHandlers::ProcessPDGroup,
      .process_pc_group = &pl::config::CardGroupHandlers::ProcessPCGroup,
      .process_pb_group = &pl::config::CardGroupHandlers::ProcessPBGroup,
      .process_er_group = &pl::config::CardGroupHandlers::ProcessERGroup,
      .process_dwg_group = &pl::config::CardGroupHandlers::ProcessDWGGroup,
      .process_ps_group = &pl::config::CardGroupHandlers::ProcessPSGroup,
      .process_t_group = &pl::config::CardGroupHandlers::ProcessTGroup,
      .process_r_group = &pl::config::CardGroupHandlers::ProcessRGroup,
      .do_cd_set_commit = &pl::config::CardGroupHandlers::DoCDSetCommit,
      .do_cs_set_commit = &pl::config::CardGroupHandlers::DoCSSetCommit,
      .do_en_set_commit = &pl::config::CardGroupHandlers::DoENSetCommit,
      .do_w_set_commit = &pl::config::CardGroupHandlers::DoWSetCommit,
      .do_pd_set_commit = &pl::config::CardGroupHandlers::DoPDSetCommit,
      .do_pc_set_commit = &pl::config::CardGroupHandlers::DoPCSetCommit,
      .do_pb_set_commit = &pl::config::CardGroupHandlers::DoPBSetCommit,
  });
  return true;
}();

}  // namespace

// Named by pl_config's link option, so that every program linking the
// configuration links this file and sets the hooks.
extern "C" const bool* const plConfigHooksSet = &kHooksSet;
