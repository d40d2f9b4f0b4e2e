// The property library's calls that the project layer makes. The library
// itself (property files, design criteria, sizing, the P&ID tree) is not
// part of this system: these calls keep the state their callers ask about
// (which files were handed over, whether the design criteria are started)
// and record every request, answering success (1). The process relations
// of a simulation case are recorded in its relation file (ProcRel below).
// A call missing a file name it needs answers 0 and changes nothing.
#pragma once

#include <cstddef>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/export.h"
#include "platform/ui/window.h"

class CplBaseObject;
class CplProject;
class CplProjectObject;
class CplSimCase;
class CplSimCaseObject;
class CStrList;

// The installation's property file, handed over once per module life.
int lib_prop_init_set_pxprop_file_name_api(unsigned long user, const char* pxprop_file);
// The design criteria of the loaded scenario: started, stopped, asked about.
int pxl_initialize(unsigned long user, const char* design_file);
int pxl_terminate();
int Is_pxl_initialized();
// Protection of a new project file.
int pwd_set_proj_file_security(const char* path);
// Process relations of a simulation case: SetProcessRelations records the
// relations of the process file `file` (a path) as
// pl::relations::SetProcessRelations does; 0 when that fails.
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
// named by the address and reference files; answers the script's answer.
int plsupd_obpls_update(const char* object_file, const char* object, const char* address_file,
                        const char* reference_file);
// Sizing of a component: recorded (also as a call "pxlhxst_ovr|mode|file|
// work|task|text"), answered as scripted. With the task "size" and an answer
// not 0, the work object `file` of the object file `work` is sized when it
// holds input (sizing_tasks.h); results that cannot be written answer 0.
int pxlhxst_ovr(int mode, const char* file, const char* work, const char* task, const char* text, HWND window,
                CplProject* project, CplSimCase* sim_case);

// The calls below record their request (CurrentState().calls, "name|arg|...")
// and answer what the test's script says (SetAnswer), 1 by default.
//
// Report texts: a date text is "DD-Mon-YYYY" ("07-Mar-2026"), a quarter text
// "nQ YYYY" ("1Q 2026", the quarter's first day); times are seconds since
// 1970 in UTC, days whole days. The report file that the direct costs come
// from holds one line per item: its reference number, "|", its direct cost.

// Costs the streams of a raw-material (1805) or product (1905) configuration.
int api_op_cost_calc_total_cost(CplProject* project, CplSimCase* sim_case, const char* config_file,
                                unsigned long class_id);
// Utility processing of a scenario.
int api_util_main_function(unsigned long user, const char* utility_file);
// The direct cost of each reference number of `numbers`, by position, from
// the report file (text form "%ld|%s"): 1, or 0 when the file cannot be read.
int rep_gen_get_direct_costs(const char* report_file, CStrList& numbers, CStrList& values, int flag);
// The file's modification time as a date text (32 bytes); 0 without a file.
int rep_gen_get_file_time_str(const char* file, char* text);
// A date text or quarter text read into a time; 0 when it does not read.
int rep_gen_get_time_from_str(const char* text, std::time_t* time);
int rep_gen_get_time_from_quarter_str(const char* text, std::time_t* time);
// A time as a date text (32 bytes).
int rep_gen_get_time_str(std::time_t time, char* text);
// Whole days from `from` to `to` (0 when `to` is earlier).
int rep_gen_get_duartion_str(std::time_t from, std::time_t to, unsigned long* days);
// Slot names to add to a column (flash 0) or flash block (1): the scripted
// names (SetTowerNames) appended to `names`.
int tw_init_main(CplProject* project, CplSimCase* sim_case, CplSimCaseObject* parent, CplSimCaseObject* block,
                 int flash, CStrList* names);
int fl_class_classify_fluids_api_wrap(CplSimCase* sim_case, CplProject* project);
int fl_class_classify_individual_fluid_api(CplSimCase* sim_case, CplProject* project, const char* stream);
// Shows the utility streams (class 2005).
int PlapiUiguidisp(CplProject* project, unsigned long class_id);
// Interactive sizing of a component; nonzero when sized.
int SzSSSizing(int mode, const char* file, const char* work, const char* task, const char* text, HWND window,
               int flag, CplProject* project, CplSimCase* sim_case, CplProjectObject* component);
// Custom models of one component (`single` 1, `items` a CplProjectObject*) or
// of a list of components (`single` 0, `items` their list).
int ProjectSelection_RunCustomModel(void* items, int single);
// Records a map from insulation tables to files for a class.
int OVRLibSetInsulMap(unsigned long class_id, CStrList* names, CStrList* tables, CStrList* files);
// Brings the instrument scroll lists of a bulk's values (names, values,
// facet blobs) up to date for the slot `slot`, in place; nonzero when the
// lists changed and are to be written back. Recorded; the lists are left as
// they are and the answer is 0 unless a test sets a hook.
int DynamicInstrumentScrollsUpdateInit(CStrList& names, CStrList& values, CStrList& facets, const char* slot);

// After an evaluation. The report workbook's cells blanked; the equipment
// workbook updated from the current directory's input file "EQPV*.TMP"
// (0 without one, recorded with the file's name); the workbooks' spelling;
// the operating costs from the operating reference file. The utility usage
// gives each utility's value (`values` by position) as its result, in the
// entries `results` has.
int pcut_BlankoutCells(int first_row, int last_row, int first_column, int last_column, const char* workbook);
int pcut_Equip_API(CplProject* project, const char* workbook, void* unused);
int pcut_Spelling();
int operate_calc(const char* reference_file);
int utilcalc_get_utility(const char* project, const char* scenario, unsigned long user, CStrList& values,
                         CStrList& names, CStrList& results);

// Simulator reloads, with the project accessor. IsReloadWrap answers 1 when
// the scenario's "Project Information" (in "projinfo") names an "Input File"
// and its simulator case file `file` holds a read simulation (its flowsheet
// list); else 0. It is recorded; the script does not change its answer.
int IsReloadWrap(CplBaseObject* project, const char* file);
int RePreMapWrap(CplBaseObject* project);
int PostReloadWrap(CplBaseObject* project);
// The standard basis `file` of a project made from the default template.
int PleCallWrap(const char* file, int unit_flag, unsigned long user);

namespace pl::proplib {

// The "Input File" of a scenario, as IsReloadWrap reads it.
inline constexpr std::size_t kInputFileSize = 512;

using InstrumentScrollsHook = int (*)(CStrList& names, CStrList& values, CStrList& facets, const char* slot);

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

// What size_task_create_input was given besides the lists.
struct SizingInput {
  std::string work_file;
  std::string component;
  std::string work;
  std::string sim_parent;
  std::string sim_source;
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
  std::vector<SizingInput> sizing_inputs;
  // The script: the values a sizing run gives besides its note, in order.
  std::vector<std::pair<std::string, std::string>> sizing_results;
  bool stream_properties_started = false;
  std::string stream_properties_scenario;  // "project|scenario"
  std::vector<std::string> report_refreshes;  // "reference|first|second" per call
  std::vector<std::string> report_updates;    // "file|object|address|reference" per call
  std::vector<std::string> calls;             // "name|arg|..." of the calls with a script
  std::map<std::string, int> answers;         // the script: a call's answer by name
  InstrumentScrollsHook instrument_scrolls = nullptr;
  std::vector<std::string> tower_names;       // the script: what tw_init_main names
};

// What DynamicInstrumentScrollsUpdateInit does instead, until ResetState
// (null: nothing).
PL_EXPORT void SetInstrumentScrollsHook(InstrumentScrollsHook hook);

// Sets the answer of the call `name` until ResetState.
PL_EXPORT void SetAnswer(const std::string& name, int answer);
// Sets the values a sizing run gives until ResetState.
PL_EXPORT void SetSizingResults(const std::vector<std::pair<std::string, std::string>>& values);
// Sets the names that tw_init_main gives until ResetState.
PL_EXPORT void SetTowerNames(const std::vector<std::string>& names);

PL_EXPORT State CurrentState();
PL_EXPORT void ResetState();

}  // namespace pl::proplib
