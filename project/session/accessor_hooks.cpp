// The project sessions' side of the accessor's hooks: the object tree's
// CplProject copies scenarios into the cache, creates them from templates,
// refreshes the streams file, imports text specs decks, reads and writes
// the currency list, imports from and merges other projects, takes in a
// standard text file, and saves, closes and archives its scenario and writes
// its files through these functions, set once the sessions are linked in.
#include "project/api/pl_api.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_import_hooks.h"
#include "project/objecttree/project_session_hooks.h"
#include "project/objecttree/scenario_file_hooks.h"
#include "project/session/accessor_work.h"
#include "project/session/import_work.h"
#include "project/session/scenario_file_work.h"

namespace {

int CopyIntoCache(const char* project, const char* scenario) { return plCacheCreateProject(project, scenario, 0, 0); }

int CreateScenario(CplProject& project) { return project.CreateFromTemplate(); }

const bool kHooksSet = [] {
  pl::objecttree::SetProjectSessionHooks({
      .copy_into_cache = &CopyIntoCache,
      .create_scenario = &CreateScenario,
      .create_streams_info = &pl::session::CreateStreamsInfo,
      .import_specs = &pl::session::ImportSpecs,
      .find_item_from_currency_dat = &pl::session::FindItemFromCurrencyDat,
      .append_proj_currency_to_currency_dat = &pl::session::AppendProjCurrencyToCurrencyDat,
  });
  using pl::session::ImportWork;
  pl::objecttree::SetProjectImportHooks({
      .import_component = &ImportWork::ImportComponent,
      .get_import_option_flags = &ImportWork::GetImportOptionFlags,
      .get_source_comp_class_id = &ImportWork::GetSourceCompClassID,
      .import_at_project_level = &ImportWork::ImportAtProjectLevel,
      .import_at_area_level = &ImportWork::ImportAtAreaLevel,
      .import_at_report_group_level = &ImportWork::ImportAtReportGroupLevel,
      .imp_area = &ImportWork::ImpArea,
      .imp_pipeline = &ImportWork::ImpPipeline,
      .imp_proj = &ImportWork::ImpProj,
      .is_ok_to_add_comp_to_area = &ImportWork::IsOKToAddCompToArea,
      .imp_cmp = &ImportWork::ImpCmp,
      .imp_stream = &ImportWork::ImpStream,
      .merge_project = &ImportWork::MergeProject,
      .merge_areas = &ImportWork::MergeAreas,
      .merge_area = &ImportWork::MergeArea,
      .merge_equipment = &ImportWork::MergeEquipment,
      .set_area_template_data = &ImportWork::SetAreaTemplateData,
      .imp_sf = &ImportWork::impSF,
      .take_standard_text_file = &ImportWork::TakeStandardTextFile,
  });
  using pl::session::ScenarioFileWork;
  pl::objecttree::SetScenarioFileHooks({
      .import_standard_basis = &ScenarioFileWork::ImportStandardBasis,
      .create_from_template = &ScenarioFileWork::CreateFromTemplate,
      .save = &ScenarioFileWork::Save,
      .close = &ScenarioFileWork::Close,
      .delete_archive = &ScenarioFileWork::DeleteArchive,
      .import_std_file = &ScenarioFileWork::ImportStdFile,
      .export_std_file = &ScenarioFileWork::ExportStdFile,
      .export_to_pl2000 = &ScenarioFileWork::ExportToPL2000,
      .find_project_currency_from_currency_dat = &ScenarioFileWork::FindProjectCurrencyFromCurrencyDat,
      .append_item_to_currency_dat = &ScenarioFileWork::AppendItemToCurrencyDat,
      .remove_item_from_currency_dat = &ScenarioFileWork::RemoveItemFromCurrencyDat,
      .remove_project_currency_from_currency_dat = &ScenarioFileWork::RemoveProjectCurrencyFromCurrencyDat,
      .generate_numbers_ref = &ScenarioFileWork::GenerateNumbersRef,
      .generate_user_attrib_ref = &ScenarioFileWork::GenerateUserAttribRef,
      .write_proj_usr_attribs = &ScenarioFileWork::WriteProjUsrAttribs,
      .write_area_usr_attribs = &ScenarioFileWork::WriteAreaUsrAttribs,
      .write_equip_usr_attribs = &ScenarioFileWork::WriteEquipUsrAttribs,
      .write_object_usr_attribs = &ScenarioFileWork::WriteObjectUsrAttribs,
      .write_line_to_usr_attrib_db = &ScenarioFileWork::writeLineToUsrAttribDB,
      .create_user_data = &ScenarioFileWork::CreateUserData,
  });
  return true;
}();

}  // namespace

// Named by pl_session's link option, so that every program linking the
// sessions links this file and sets the hooks.
extern "C" const bool* const plSessionHooksSet = &kHooksSet;
