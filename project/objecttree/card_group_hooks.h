// What the project accessor (CplProject) asks of the configuration, which
// stands above the object tree: the work of its handlers of the project-level
// card groups and of the set commits of their families, one function per
// member of the same name. The configuration sets them when it is linked in;
// until then no step is taken and each answers 0.
#pragma once

#include "project/core/pl_types.h"

class CplODB;

namespace pl::objecttree {

struct CardGroupHooks {
  // (group object, file, directory, specs type, project, scenario).
  using Handler = int (*)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*);
  // The same and the commit flag of the set-filling groups.
  using SetHandler = int (*)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int);
  // (file, directory, project, scenario).
  using SetCommit = int (*)(CplODB*, const char*, const char*, const char*);

  Handler process_input_units_group = nullptr;
  Handler process_output_units_group = nullptr;
  Handler process_i_group = nullptr;
  Handler process_a_group = nullptr;
  Handler process_x_group = nullptr;
  Handler process_g_group = nullptr;
  SetHandler process_cd_group = nullptr;
  SetHandler process_cs_group = nullptr;
  SetHandler process_en_group = nullptr;
  SetHandler process_w_group = nullptr;
  SetHandler process_pd_group = nullptr;
  SetHandler process_pc_group = nullptr;
  SetHandler process_pb_group = nullptr;
  Handler process_er_group = nullptr;
  Handler process_dwg_group = nullptr;
  Handler process_ps_group = nullptr;
  Handler process_t_group = nullptr;
  Handler process_r_group = nullptr;
  SetCommit do_cd_set_commit = nullptr;
  SetCommit do_cs_set_commit = nullptr;
  SetCommit do_en_set_commit = nullptr;
  SetCommit do_w_set_commit = nullptr;
  SetCommit do_pd_set_commit = nullptr;
  SetCommit do_pc_set_commit = nullptr;
  SetCommit do_pb_set_commit = nullptr;
};

// Takes the configuration's functions; a null function leaves its step undone.
void SetCardGroupHooks(const CardGroupHooks& hooks);

// The functions set, for the accessor's members.
const CardGroupHooks& CardGroupHooksSet();

}  // namespace pl::objecttree
