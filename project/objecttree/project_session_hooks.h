// What the project accessor (CplProject) asks of the project sessions, which
// stand above the object tree: copying a scenario from its archive into the
// local cache, creating the accessor's scenario from its template project,
// and the accessor's members whose work needs the parts above the object
// tree (the streams file, the text deck import, the currency list). The
// sessions set the functions when they are linked in; until then no step is
// taken and each answers 0 (a currency entry is not found: -1).
#pragma once

#include "project/core/pl_types.h"

class CplProject;

namespace pl::objecttree {

struct ProjectSessionHooks {
  // Copies the scenario from its archive into the cache (plCacheCreateProject).
  int (*copy_into_cache)(const char* project, const char* scenario) = nullptr;
  // Creates the accessor's scenario from its template project (CplProject::Create).
  int (*create_scenario)(CplProject& project) = nullptr;
  // The work of CplProject's members of the same names (CreateStreamsInfo,
  // ImportSpecs, FindItemFromCurrencyDat, AppendProjCurrencyToCurrencyDat).
  int (*create_streams_info)(CplProject& project) = nullptr;
  int (*import_specs)(CplProject& project, const char* deck, PL_SPECS_TYPE type, int update_mode,
                      int with_project_cards) = nullptr;
  int (*find_item_from_currency_dat)(CplProject& project, const char* base, const char* currency) = nullptr;
  int (*append_proj_currency_to_currency_dat)(CplProject& project) = nullptr;
};

// Takes the sessions' functions; a null function leaves its step undone.
void SetProjectSessionHooks(const ProjectSessionHooks& hooks);

// The hooked steps: their answer, or 0 when no function is set.
int CopyScenarioIntoCache(const char* project, const char* scenario);
int CreateScenarioFromTemplate(CplProject& project);

}  // namespace pl::objecttree
