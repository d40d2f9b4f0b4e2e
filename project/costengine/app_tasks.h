// CplAppTasks: the cost-engine tasks of a project, static operations that
// keep nothing between calls. They rely on the scenario's cache directory
// being the current directory and name the engine's files there by bare name.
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
#include "project/core/pl_types.h"

class CplProject;
class CplSimCase;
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

  // Imports the results of the heat-exchanger design program named by the
  // object's "QXRFileName" into the simulation-case object; 1 on success.
  static int hx_get_zomf_info(CplSimCaseObject& object, const char* project, const char* scenario);
};

// Copies from the cursor up to `delimiter` (or the end) into `buffer`, ends
// it, and moves the cursor past the delimiter (or onto the end).
// REQUIRES: `buffer` holds the token and its terminating zero (the caller
// sizes it from the text, as the write-back sizes its own).
PL_EXPORT void next_line_token(const char** cursor, char* buffer, char delimiter);
