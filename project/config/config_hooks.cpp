/*
 * Forwards calls to function pointers held in three file-local variables, so this code needs no
 * link-time dependency on the parts that do the work. The setters overwrite the pointers, and
 * every forwarding function reads its pointer at the moment of the call, so a later registration
 * takes effect with the next call. Nothing locks the variables, so registration has to be finished
 * before other threads call through them.
 */
#include "project/config/config_hooks.h"

namespace pl::config {
namespace {

// Constant-initialised, so a part that sets its functions during static
// initialisation finds the tables ready whatever the order of initialisation.
constinit EngineProcessing g_engine{};
constinit WageCraftLister g_crafts = nullptr;
constinit ContractsUpdater g_contracts = nullptr;

}  // namespace

// Replaces the whole table: a member left null in `processing` clears a function set earlier, so
// one caller has to supply them all together.
void SetEngineProcessing(const EngineProcessing& processing) { g_engine = processing; }
void SetWageCraftLister(WageCraftLister lister) { g_crafts = lister; }
void SetContractsUpdater(ContractsUpdater updater) { g_contracts = updater; }

int ProcessStandardBasis(unsigned long user_instance, const char* object_file, const char* std_text_file, int units,
                         int update_flag) {
  // Members are tested one by one, so a partly filled table works. An answer of 0 does not tell an
  // unset function from one that ran and returned 0.
  return g_engine.standard_basis != nullptr
             ? g_engine.standard_basis(user_instance, object_file, std_text_file, units, update_flag)
             : 0;
}

int ProcessDesignCriteria(unsigned long user_instance, const char* project, const char* scenario,
                          const char* object_file) {
  return g_engine.design_criteria != nullptr ? g_engine.design_criteria(user_instance, project, scenario, object_file)
                                             : 0;
}

int ProcessOperatingCosts(unsigned long user_instance, const char* object_file) {
  return g_engine.operating_costs != nullptr ? g_engine.operating_costs(user_instance, object_file) : 0;
}

int ProcessInvestmentAnalysis(unsigned long user_instance, const char* object_file) {
  return g_engine.investment_analysis != nullptr ? g_engine.investment_analysis(user_instance, object_file) : 0;
}

int ProcessRawMaterials(CplProject* project, const char* object_file, CplSimCase* sim_case) {
  return g_engine.raw_materials != nullptr ? g_engine.raw_materials(project, object_file, sim_case) : 0;
}

int ProcessProducts(CplProject* project, const char* object_file, CplSimCase* sim_case) {
  return g_engine.products != nullptr ? g_engine.products(project, object_file, sim_case) : 0;
}

int ProcessUtilities(CplProject* project, const char* object_file, CplSimCase* sim_case) {
  return g_engine.utilities != nullptr ? g_engine.utilities(project, object_file, sim_case) : 0;
}

int GetWageCraftList(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config) {
  // Without a lister both lists stay as the caller passed them; they are not emptied.
  return g_crafts != nullptr ? g_crafts(codes, names, config) : 0;
}

int UpdateContractors(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                      const char* scenario) {
  return g_contracts != nullptr ? g_contracts(build, user_instance, file, project, scenario) : 0;
}

}  // namespace pl::config
