// The property library's calls that the project layer makes. The library
// itself (property files, design criteria, sizing, the P&ID tree, process
// relations) is not part of this system: these calls keep the state their
// callers ask about (which files were handed over, whether the design
// criteria are started) and record every request, answering success (1).
// A call missing a file name it needs answers 0 and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/ui/window.h"

class CplProject;
class CplSimCase;

// The installation's property file, handed over once per module life.
int lib_prop_init_set_pxprop_file_name_api(unsigned long user, const char* pxprop_file);
// The design criteria of the loaded scenario: started, stopped, asked about.
int pxl_initialize(unsigned long user, const char* design_file);
int pxl_terminate();
int Is_pxl_initialized();
// Protection of a new project file.
int pwd_set_proj_file_security(const char* path);
// Process relations of a simulation case.
int ProcRel_Instantiate();
int ProcRel_SetProcessRelations(unsigned long user, const char* file, const char* project);
int ProcRel_Destruct();
// Forgets a P&ID file of a component model.
int PIDTreeRemoveDefaultPIDByFile(const char* model, const char* path);
// The stream properties of a scenario: started for (user, project,
// scenario) and stopped.
int st_prop_Initialize_api(unsigned long user, const char* project, const char* scenario);
int st_prop_terminate();
// The report workbooks refreshed from the installation's report reference
// file (the two flags are the caller's: 1 in the second after an evaluation).
int plsupd_update_pls_Files(const char* reference_file, int first, int second);
// The report data of an object of an object file taken into the workbooks
// named by the address and reference files.
int plsupd_obpls_update(const char* object_file, const char* object, const char* address_file,
                        const char* reference_file);
// Sizing of a component: recorded, answered 1.
int pxlhxst_ovr(int mode, const char* file, const char* work, const char* task, const char* text, HWND window,
                CplProject* project, CplSimCase* sim_case);

namespace pl::proplib {

struct SizingRequest {
  int mode = 0;
  std::string file;
  std::string work;
  std::string task;
  std::string text;
  HWND window = nullptr;
  CplProject* project = nullptr;
  CplSimCase* sim_case = nullptr;
};

// What the calls above were given, for tests and diagnostics.
struct State {
  unsigned long pxprop_user = 0;
  std::string pxprop_file;
  bool design_started = false;
  unsigned long design_user = 0;
  std::string design_file;
  std::vector<std::string> secured_files;
  bool process_relations_open = false;
  std::vector<std::string> process_relations;  // "file|project" per call
  std::vector<std::string> removed_pids;       // "model|path" per call
  std::vector<SizingRequest> sizing_requests;
  bool stream_properties_started = false;
  std::string stream_properties_scenario;  // "project|scenario"
  std::vector<std::string> report_refreshes;  // "reference|first|second" per call
  std::vector<std::string> report_updates;    // "file|object|address|reference" per call
};

PL_EXPORT State CurrentState();
PL_EXPORT void ResetState();

}  // namespace pl::proplib
