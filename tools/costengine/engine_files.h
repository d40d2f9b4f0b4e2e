// What one run of the stand-in cost engine leaves in the current directory,
// in the layouts its callers read: the error-count file "<base>.err", the
// message file "<base>.MSG", the input echo "INPUTF.U000", the cost files
// "eqp_cost.tmp" and "eqp_wt.tmp" (not in a scan), the project summaries
// "ZYR_PRJ.TMP" and "ZYR_ELEC.TMP" (after a project run), "NETWRK", and
// after a project or item run the results of results_files.h.
// The files come from a fixture set, or are derived from the reference
// numbers of "ZPROJID" (with a message for the project, each area and each
// component) and from the card deck: a component's direct cost is 1500 per
// reference number plus the sum its cards give (deck_cards.h), so that a
// change to its cards changes its cost.
#pragma once

#include <filesystem>
#include <string>

#include "tools/costengine/standin_settings.h"

namespace pl::costengine {

struct EngineRun {
  std::string card_file;              // the scrambled card deck, as the engine was given it
  std::string base;                   // the work name's file name without directory and extension
  std::string mode;                   // "PROJ", "ITEM" or "SCAN"
  std::filesystem::path fixture_dir;  // empty: derived results
  bool failing = false;               // first count 1 and a fatal message
  bool bad_counts = false;            // a first count beyond an int
  bool damaged_costs = false;         // a cost file of random bytes
  std::string bad_number_file;        // "counts", "costs" or "weights": holds bad_number in place of a number
  std::string bad_number;
};

// Writes every file of a finished run; false when one cannot be written.
bool WriteRunFiles(const EngineRun& run);

// Writes the first half of the cost file a run would write, for a run that
// crashes while writing it.
void WriteHalfCostFile(const EngineRun& run);

// The file name of a work name without directory and extension (either separator).
std::string BaseName(const std::string& work_name);

}  // namespace pl::costengine
