// CplAppTasks: the cost-engine tasks of a project, static operations that
// keep nothing between calls. Most rely on the scenario's cache directory
// being the current directory and name the engine's files there by bare
// name; the current engine's runs (RunCostEngine and the evaluations)
// instead start the engine in the directory of the card file, the
// scenario's, and name its files there, whatever directory is current.
//
// A run hands the card file to the cost engine (or the older-generation
// engine, its P&ID sizing scan, the scheduler), started with an argument
// vector built field by field and no shell, under the host's launch time-out
// (a run stopped at the time-out counts as not run). Afterwards it reads the
// engine's error counts, builds the message report and the error index
// (message_report.h) and writes the costs back into the components and the
// open data share. Text arguments: null or empty counts as missing.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/ui/window.h"
#include "project/core/pl_types.h"

class CplProject;
class CplSimCase;
class CplProjectConfigItem;
class CplProjectConfigItemSet;
class CplSimCaseObject;

class PL_EXPORT CplAppTasks {
 public:
  // Runs: 1 for success, 0 for failure (a missing text, a refused specs
  // type, no program directory, a run not run or failed). Accepted specs
  // types: scan and project evaluation 1 and 4, item evaluation 4, P&ID
  // sizing scan 6, scheduling 7. The counts may be null.
  static int ScanProject(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                         int* third);
  static int EvaluateProject(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                             int* third);
  static int EvaluateItem(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                          int* third);
  // The current engine in `mode` ("PROJ", "ITEM", "SCAN"): the counts are
  // written whenever the engine ran (0 each without an error-count file);
  // the costs are written back in every mode but "SCAN", also when it did
  // not run. 0 as well for a first count above 0 and, in "ITEM", a second.
  static int RunCostEngine(const char* card_file, const char* work_name, const char* mode, int* first, int* second,
                           int* third);
  // The older-generation engine on a plain deck, both by full path; the
  // launch result.
  static int RunPl2000CostEngine(const char* plain_deck, const char* work_path);
  static int ScanPIDSize(const char* card_file, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                         int* third);
  // The older-generation scan ("PL2S"); the counts are never written.
  static int RunPl2kScan(const char* card_file, const char* work_name, int* first, int* second, int* third);
  static int ScheduleProject(const char* input, const char* raw_output, const char* third_path, PL_SPECS_TYPE type);
  static int RunSpanEngine(const char* input, const char* raw_output, const char* third_path);

  // Configuration processing: each hands a committed configuration's object
  // file (path included) to the property library. The raw-material, product,
  // utility, standard-basis, operating-cost and investment steps need the
  // installation's report address and reference files (0 without them).
  // Raw materials and products: 0 for a missing file or an invalid project,
  // else the report-data update's answer (0 when the costing answered 0).
  static int ProcessRawMaterials(CplProject* project, const char* object_file, CplSimCase* sim_case);
  static int ProcessProducts(CplProject* project, const char* object_file, CplSimCase* sim_case);
  // The utility processing's answer for the project's user instance.
  static int ProcessUtilities(CplProject* project, const char* object_file, CplSimCase* sim_case);
  // Closes the object file and, with a nonzero update flag, updates the
  // standard basis report data; 1.
  static int ProcessStandardBasis(unsigned long user_instance, const char* object_file, const char* std_text_file,
                                  int units, int update_flag);
  // Restarts the design-criteria library on the scenario; 1 at once without a
  // project name, 0 without an object file.
  static int ProcessDesignCriteria(unsigned long user_instance, const char* project, const char* scenario,
                                   const char* object_file);
  // Report-data updates guarded by a backup object file ("OPBK", "INVBK")
  // that restores the object file when the update fails; 1.
  static int ProcessOperatingCosts(unsigned long user_instance, const char* object_file);
  static int ProcessInvestmentAnalysis(unsigned long user_instance, const char* object_file);

  // Interim cost report: lines appended to "ZYR_PRJ.TMP" of the current
  // directory after an evaluation. Each answers 0.
  static int AppendInterimCostReport(const char* path, const char* project, const char* work_name);
  static int AppendSimInfoToInterimCostReport(const char* path, const char* project);
  static int AppendCostDatesToInterimCostReport(const char* path, const char* project, const char* work_name);
  // One "name: value" line per name, the value read as a slot value.
  static int AddListToFile(const char* path, CStrList& names, CStrList& values);

  // Raw-material ("RAW") and product ("PROD") streams of the current
  // scenario rebuilt from the simulated streams; 0 when either configuration
  // cannot be opened.
  static int CreateRawAndProductStreams(int user_instance, const char* project);
  // Basis of a rate unit in the installation's property database: 1 volume,
  // 2 mass, 3 energy, 0 other (or no database).
  static int GetUnitBasis(char* rate_unit, int user_instance);

  // Simulator units check with the offer to reload the project's units; 1
  // only when a reload completed them.
  static int sim_unit_verify(int user_instance, const char* project, const char* scenario);

  // Start-up check for a session that ended without closing its scenario:
  // releases the stale lock and offers to salvage the cached work. 1 without
  // a session file, 0 when the stale lock cannot be removed, else whether the
  // session file was deleted.
  static int CheckLockFileForCrash(const char* project, const char* scenario);

  // Error files. The three counts of the error-count file (three lines of
  // one integer each): 1, or 0 when it cannot be opened (counts untouched) or
  // has fewer than three lines (counts 0).
  static int GenerateErrorNumbers(const char* path, int* first, int* second, int* third);
  // The report "<base>.MG1" and the error index of a run's work name; with
  // fatal messages the regular file at the work name's path is removed. 1
  // when there were messages, else 0.
  static int GenerateErrorMessageFile(const char* work_name);

  // ---- Steps after a simulator import ----
  // Each takes the user instance, project and scenario of the caller and
  // expects the scenario's cache directory to be current and the simulation
  // case file "proc" to hold the imported results.
  //
  // The simulator's utilities become entries of the utility streams
  // configuration (at most 150; the others are named in one warning box);
  // an electricity utility sets the electricity price of "OP" instead.
  static void zyr_util_velora_sim_utilities_Api(int user_instance, const char* project, const char* scenario);
  // Copies the utility's price slot, converted to the target unit, into the
  // slot of "Operating Unit Costs" in "OP" named after `component` (without
  // regard to case); a price of 0 or no such slot changes nothing. 1.
  static int ModifyOpcostVal(const char* utility, const char* component, const char* price_slot);
  // Fluid classification of every stream of the case, or of the listed ones.
  static void zyr_util_fluid_classifier_Api(int user_instance, const char* project, const char* scenario);
  static void ClassifySimulationStreams(int user_instance, const char* project, const char* scenario,
                                        CStrList& streams);
  // The property library's classification of one stream; 0 for a missing
  // stream name or a null or invalid case or project.
  static int ClassifyFluid(CplSimCase* sim_case, CplProject* project, const char* stream);
  // Prepares the column and flash blocks of "proc" for sizing: all of them
  // when `blocks` is null, else those named in it.
  static void zyr_rw_blocks_init_Api(int user_instance, const char* project, const char* scenario, CStrList* blocks);
  // Four new lists (list2_create; the caller frees each with list2_delete)
  // of the open "proc": tower parents and blocks (main columns first),
  // flash parents and blocks, parent and block at the same positions.
  static void zyr_rw_get_specialblock_list_Api(void** tower_parents, void** tower_blocks, void** flash_parents,
                                               void** flash_blocks);
  // Prepares one block, `kind` 0 a column, 1 a flash: the slots that the
  // property library names are added to its parent (and to the substitute
  // parents that list the block). 1, or 0 for a missing or invalid argument
  // or parent.
  static int PreprocessTower(CplProject* project, CplSimCase* sim_case, const char* block, const char* parent,
                             int kind);
  // Commits the configuration object of `class_id` so that its processing
  // runs; the commit's result, 0 for an invalid project or configuration.
  static int DevelopUpdate_Api(unsigned long class_id, int user_instance, const char* project, const char* scenario);
  // `type` 1 for the stream configuration classes 1805, 1905, 2005, else 0; 1.
  static int DevelopConfigGetType_Api(unsigned long class_id, int& type);
  // Loads "Process Utilities Description" of "UTILITY"; the load's result.
  static int zyr_main_utility_process_Api();
  // Deletes the stale process work files of the current scenario; 0.
  static int ClearOldProcessData_Api();

  // ---- Project areas from a simulation ----
  // One area per flowsheet of "proc" (and one for the objects outside a
  // flowsheet); 1, also with no simulator; 0 when the flowsheets cannot be
  // listed. `project_file` is "proj".
  static int zyr_save_cost_Api(int user_instance, const char* project, const char* scenario, char* project_file,
                               const char* sim_file_path, PL_SIMULATOR_TYPE sim_type);
  // One area unless it exists; its object name into `object_name` (128
  // bytes). 1 when the area exists or was made, 0 when it cannot be made.
  static int cco_add_area(int user_instance, const char* project, const char* scenario, char* project_file, char* area,
                          char* unused_text, char* area_type, char* length, char* width, char* height, int project_view,
                          char* object_name, int unused_number);
  // Makes and commits "Main Area" of a new project (`metric` non-zero for
  // metric sizes) with the defaults of the product; 1, 0 when the project
  // or the area is not valid.
  static int AddMainAreaLinks(CplProject& project, int& metric);

  // ---- Equipment sizing and evaluation ----
  // Sizes the listed components (every component when the list is empty;
  // the list is then filled), interactively only when one is listed and
  // `interactive` is set; the last component's sizing result, 0 for none.
  static int Sizing(HWND parent, int user_instance, const char* project, const char* scenario, CStrList& components,
                    int interactive);
  // The components of every area, area by area, each area's sorted.
  static CStrList GetEquipsForSize(int user_instance, const char* project, const char* scenario);
  // Costs the listed items of `class_id` with the cost engine; 1.
  static int EvaluateEquipments(const char* project, const char* scenario, CStrList& items, unsigned long class_id,
                                const char* work_name);
  // Collects each listed component's "ERROR"/"FATAL" messages of the last
  // run into "Evaluation Error(s)" and the open data share (every component
  // when the list is empty; the list is then filled); mode "SCAN" does
  // nothing. 1.
  static int GetErrorsSizingCosting(CStrList& components, const char* mode);

  // Cost write-back from "eqp_cost.tmp" and "eqp_wt.tmp" after a run in
  // `mode`; in "PROJ" the components not costed lose their cost slots.
  static void UpdateProjCostsFromEqpObj(const char* mode);
  // Cost write-back from the older plain-text "eqp_cost.tmp".
  static void UpdateProjCostsFromEqpTmp();
  // "DIRECT COSTS" of the listed objects (each entry's number its reference
  // number) of `object_file` from the report file; the library's answer.
  static int UpdateCosts(const char* object_file, const char* report_file, CStrList& items, int flag);
  static int ExtractCosts(const char* report_file, CStrList& names, CStrList& numbers, CStrList& values, int flag);
  static int SaveCosts(const char* object_file, CStrList& names, CStrList& values);

  // Imports the results of the exchanger-design program "QXRProgram" from
  // its result file "QXRFileName" into the slots the sizing map names
  // (hx_maps.h), converted into the cost program's units, geometry codes and
  // materials; `project` and `scenario` find the simulator's input file for
  // a bare file name of a simulator-A case. 0 when the result file or the
  // sizing map cannot be read, the result file is no whole XML file, a
  // number is out of range, or the TEMA type is missing, empty or holds a
  // "D" (nothing is written then, and the reason is shown); else 1 when the map's last field was
  // among the results (or the map lists none), 0 when it was not. The
  // object is not committed.
  static int hx_get_zomf_info(CplSimCaseObject& object, const char* project, const char* scenario);

  // ---- Standard-basis comparison ----
  // Whether the numbered basis items of a project scenario line up with
  // those of the standard-basis file `basis_file` (a bare file name of the
  // installation's standard-basis library for the project's unit system).
  // Each flag becomes 1 when the numbers of its kind differ as multisets
  // (order does not matter; "007" and "7" are one number). 1 when the
  // comparison ran, 0 with every flag 0 for a missing project or file name,
  // a file name that is no bare name, no library directory or an invalid
  // project. Reads only.
  static int CompareBasisSpecs(unsigned long user_instance, const char* project, const char* scenario,
                               const char* basis_file, int& contractors, int& contract_scope_sets,
                               int& process_control_centres, int& power_distribution_units, int& panelboards,
                               int& craft_workforces, int& engineering_workforces);
  // Replaces `numbers` by the value of `slot` of every entry of the set, in
  // entry order, read as the C library's atoi reads it and written back in
  // decimal; with an empty or blank slot name the entry names themselves.
  // Entries that cannot be read add nothing. 1 when anything was listed; 0
  // for a null or invalid set (the list then untouched) or nothing listed.
  static int EnumerateBasisItemSet(CplProjectConfigItemSet* set, CplString slot, CStrList& numbers);

  // ---- Unit comparison before a merge ----
  // Whether the scenario in `merging_dir` may be merged into the one in
  // `current_dir`: their standard bases ("std") agree in the custom units of
  // measure and, while a merge is in progress (CplProject's merge flag), in
  // the unit system, the pipeline area flag and the currency symbol (the
  // last two told by a message box). 1 compatible; 0 not compatible, or not
  // comparable (an empty directory, a standard basis that cannot be opened).
  // Both files are closed again on every path. Reads only.
  static int CompareUnits(const char* current_dir, const char* merging_dir);
  // The custom units of the unit categories 2234 to 2241 of two
  // standard-basis files (paths), each with its inch-pound flag. The current
  // file belongs to the current project and scenario; the merging file's
  // project and scenario are the names of the two directories above it. 1
  // when no compared category differs (also for an empty path); 0 otherwise,
  // and when those directory names are no valid names.
  static int CompareCustomUnits(const char* current_file, int current_ip, const char* merging_file, int merging_ip);
  // One category: every custom unit of the current item must have its twin
  // (same name and unit type) with an equal factor in the merging item; a
  // metric factor is first stated in inch-pound when the systems differ. A
  // current unit the merging item lacks counts only while merging. 1 equal
  // (also when a list cannot be built), 0 different or an item null or
  // invalid.
  static int CompareTypeCustomUnits(CplProjectConfigItem* current, int current_ip, CplProjectConfigItem* merging,
                                    int merging_ip);
  // Replaces `units` by the custom units of the category item, one entry
  // "NAME[UNIT TYPE]" each with its factor as the entry's data (the bits of a
  // double, see unit_factors.h). 1 for a valid item, 0 for a null or invalid
  // one.
  static int GetUnitNamesandConversions(CplProjectConfigItem* item, CStrList& units);
  // Multiplies `*factor`, stated against the unit named in the custom unit
  // `name`'s display name, so that it is stated against the inch-pound unit
  // of its unit type. 1 when converted, else 0 with `*factor` unchanged.
  static int GetConvertedConversionInIP(CplProjectConfigItem* item, CplString name, double* factor);
};

// Copies from the cursor up to `delimiter` (or the end) into `buffer`, ends
// it, and moves the cursor past the delimiter (or onto the end).
// REQUIRES: `buffer` holds the token and its terminating zero (the caller
// sizes it from the text, as the write-back sizes its own).
PL_EXPORT void next_line_token(const char** cursor, char* buffer, char delimiter);
