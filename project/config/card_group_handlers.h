// Inside the configuration layer: the handlers of the project-level card
// groups of an open standard-basis file and the set commits of their
// families, the work of CplProject's handlers of the same names (which hand
// it over through the object tree's card-group hooks; see cpl_project.h for
// what each does and answers).
#pragma once

#include "project/core/pl_types.h"

// A declaration is enough here because the handlers take the file by pointer; code that uses its
// members needs the full definition.
class CplODB;

namespace pl::config {

// Holds no state: all functions are static and get the open file, the directory and the project
// and scenario names with each call. Seven families (CD, CS, EN, W, PD, PC and PB) have a handler
// with a `commit` argument and a separate set commit further down; the other handlers have
// neither.
class CardGroupHandlers {
 public:
  // Shares its parameter list with the output units handler, so a mix-up of the two compiles
  // without complaint.
  static int ProcessInputUnitsGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                                    const char* project, const char* scenario);
  static int ProcessOutputUnitsGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                                     const char* project, const char* scenario);
  static int ProcessIGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessAGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessXGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessGGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  // `commit` comes last and has no default, so a caller of this family must state it with each
  // group.
  static int ProcessCDGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessCSGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessENGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessWGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario, int commit);
  static int ProcessPDGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessPCGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessPBGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  // From here on the handlers again take no `commit`, and no set commit is declared for their
  // families.
  static int ProcessERGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario);
  static int ProcessDWGGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                             const char* project, const char* scenario);
  static int ProcessPSGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario);
  static int ProcessTGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessRGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  // The set commits take no group and no type, since they concern a family's set and not a single
  // card group. Directory, project and scenario are all plain text pointers in a row, so the
  // compiler cannot catch a swapped order.
  static int DoCDSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoCSSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoENSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoWSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoPDSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoPCSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoPBSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
};

}  // namespace pl::config
