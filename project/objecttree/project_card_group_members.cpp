// The project accessor's handlers of the project-level card groups and the
// set commits of their families, whose work the configuration does.
#include <type_traits>

#include "project/objecttree/card_group_hooks.h"
#include "project/objecttree/cpl_project.h"

namespace {

// The hook's answer, or 0 (the handlers' failure) when none is set.
template <typename... Args>
int CardGroupHookAnswer(int (*hook)(Args...), std::type_identity_t<Args>... args) {
  // Args are deduced from the hook alone: std::type_identity_t keeps the call's own arguments out
  // of the deduction, so they convert to the hook's parameter types as in an ordinary call.
  // Without it, a nullptr passed for a pointer would give a second, conflicting type and the call
  // would not compile. With a null hook the arguments are dropped, and the caller cannot tell this
  // 0 from one the hook returned.
  return hook != nullptr ? hook(args...) : 0;
}

}  // namespace

// Only the arguments reach the hook, not this project object. Several are const char*, so
// exchanging project and scenario, for instance, would still compile; the order must stay group,
// file, directory, type, project, scenario.
int CplProject::ProcessInputUnitsGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                                       const char* project, const char* scenario) {
  // The hooks are asked for on each call and no pointer is kept here between calls.
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_input_units_group, group, file, directory,
                             type, project, scenario);
}

// This differs from the input units handler only in the hook it picks, so a mix-up of the two may
// well compile unnoticed.
int CplProject::ProcessOutputUnitsGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                                        const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_output_units_group, group, file, directory,
                             type, project, scenario);
}

int CplProject::ProcessIGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_i_group, group, file, directory, type, project,
                             scenario);
}

// The group text goes on as received, null or empty included; the hook is the first to look at it.
int CplProject::ProcessAGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_a_group, group, file, directory, type, project,
                             scenario);
}

int CplProject::ProcessXGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_x_group, group, file, directory, type, project,
                             scenario);
}

// The handler neither opens nor closes `file` around the hook. ExplodeCards, for one, opens the
// basis before it hands it to ProcessGroupedCards and closes it afterwards.
int CplProject::ProcessGGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_g_group, group, file, directory, type, project,
                             scenario);
}

// From here to the PB group the handlers carry a seventh argument, commit, which is passed on
// without being interpreted. The same seven families, CD, CS, EN, W, PD, PC and PB, have a set
// commit further down, so a change to one of these hooks should be checked against its partner.
int CplProject::ProcessCDGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_cd_group, group, file, directory, type,
                             project, scenario, commit);
}

// Whatever commit says, no handler calls its family's set commit itself; running the two in the
// right order is left to the caller.
int CplProject::ProcessCSGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_cs_group, group, file, directory, type,
                             project, scenario, commit);
}

int CplProject::ProcessENGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_en_group, group, file, directory, type,
                             project, scenario, commit);
}

int CplProject::ProcessWGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario, int commit) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_w_group, group, file, directory, type, project,
                             scenario, commit);
}

// PD, PC and PB take the same arguments and differ by one letter in method and hook. Each must
// pick the hook of its own name, or the cards of one family would go to another.
int CplProject::ProcessPDGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_pd_group, group, file, directory, type,
                             project, scenario, commit);
}

int CplProject::ProcessPCGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_pc_group, group, file, directory, type,
                             project, scenario, commit);
}

int CplProject::ProcessPBGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_pb_group, group, file, directory, type,
                             project, scenario, commit);
}

// From here on the group handlers are again without commit, with the same six arguments as the
// units groups, and have no set commit below.
int CplProject::ProcessERGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_er_group, group, file, directory, type,
                             project, scenario);
}

int CplProject::ProcessDWGGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                                const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_dwg_group, group, file, directory, type,
                             project, scenario);
}

// Despite its likeness to PD, PC and PB, this group takes no commit and has no set commit.
int CplProject::ProcessPSGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_ps_group, group, file, directory, type,
                             project, scenario);
}

int CplProject::ProcessTGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_t_group, group, file, directory, type, project,
                             scenario);
}

// Each hook is tested on its own, so a partly filled set works: with the T hook set and this one
// null, T cards are still handled while this handler answers 0.
int CplProject::ProcessRGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().process_r_group, group, file, directory, type, project,
                             scenario);
}

// A set commit passes neither group nor type, so the hook learns the family only from having been
// the one picked. The remaining order is that of the group handlers: file, directory, project,
// scenario.
int CplProject::DoCDSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().do_cd_set_commit, file, directory, project, scenario);
}

int CplProject::DoCSSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().do_cs_set_commit, file, directory, project, scenario);
}

int CplProject::DoENSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().do_en_set_commit, file, directory, project, scenario);
}

int CplProject::DoWSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().do_w_set_commit, file, directory, project, scenario);
}

int CplProject::DoPDSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().do_pd_set_commit, file, directory, project, scenario);
}

int CplProject::DoPCSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().do_pc_set_commit, file, directory, project, scenario);
}

// The set commits are independent calls: a 0 from one family neither stops nor undoes another
// here. A caller that wants all seven families committed makes seven calls and looks at each
// answer.
int CplProject::DoPBSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return CardGroupHookAnswer(pl::objecttree::CardGroupHooksSet().do_pb_set_commit, file, directory, project, scenario);
}
