// What configuration objects ask of the parts above them: the cost engine
// processes a committed standard basis, design criteria, operating costs,
// investment analysis and stream configuration; the units list a project's
// wage crafts; the upgrade brings a standard basis's contractors to the
// current layout. Each part sets its functions when it is linked in; until
// then the step is not taken: it answers 0 and lists nothing.
#pragma once

class CStrList;
class CplProject;
class CplProjectConfigItemSet;
class CplSimCase;

namespace pl::config {

// Set by the cost engine; the answers of its tasks of the same names.
struct EngineProcessing {
  int (*standard_basis)(unsigned long user_instance, const char* object_file, const char* std_text_file, int units,
                        int update_flag) = nullptr;
  int (*design_criteria)(unsigned long user_instance, const char* project, const char* scenario,
                         const char* object_file) = nullptr;
  int (*operating_costs)(unsigned long user_instance, const char* object_file) = nullptr;
  int (*investment_analysis)(unsigned long user_instance, const char* object_file) = nullptr;
  int (*raw_materials)(CplProject* project, const char* object_file, CplSimCase* sim_case) = nullptr;
  int (*products)(CplProject* project, const char* object_file, CplSimCase* sim_case) = nullptr;
  int (*utilities)(CplProject* project, const char* object_file, CplSimCase* sim_case) = nullptr;
};

// Set by the units: the standard crafts with the project's own.
using WageCraftLister = int (*)(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config);

// Set by the upgrade: `build` is the program's build.
using ContractsUpdater = int (*)(unsigned long build, unsigned long user_instance, const char* file,
                                 const char* project, const char* scenario);

void SetEngineProcessing(const EngineProcessing& processing);
void SetWageCraftLister(WageCraftLister lister);
void SetContractsUpdater(ContractsUpdater updater);

// The cost engine's tasks; 0 when no function is set.
int ProcessStandardBasis(unsigned long user_instance, const char* object_file, const char* std_text_file, int units,
                         int update_flag);
int ProcessDesignCriteria(unsigned long user_instance, const char* project, const char* scenario,
                          const char* object_file);
int ProcessOperatingCosts(unsigned long user_instance, const char* object_file);
int ProcessInvestmentAnalysis(unsigned long user_instance, const char* object_file);
int ProcessRawMaterials(CplProject* project, const char* object_file, CplSimCase* sim_case);
int ProcessProducts(CplProject* project, const char* object_file, CplSimCase* sim_case);
int ProcessUtilities(CplProject* project, const char* object_file, CplSimCase* sim_case);

// The wage crafts; 0 and nothing listed when no function is set.
int GetWageCraftList(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config);

// The contractors' update; 0 when no function is set.
int UpdateContractors(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                      const char* scenario);

}  // namespace pl::config
