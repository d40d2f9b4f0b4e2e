// What a project or item run of the stand-in engine adds to the scenario's
// results, beside the files of engine_files.h: the rows of the cost results
// "CST_RSLT.IDB" (platform/services/cpl_result.h; made empty when missing)
// and the executive summary "EXECSUM.TXT". Costs follow from the reference
// numbers of "ZPROJID": item N costs 1000 * N, as its cost file says.
//
//   component_values  per item "DIRECT COSTS" (its object name)
//   project_values    "Total Direct Cost", "Number of Items"
//   cash_flow         "Capital Cost" in periods 1 and 2, half the total each
//   indirects         account 1 "Freight", a tenth of the total
//   spreadsheet_cells "PROJSUM.PLS" page 1 cell "B2": the total
//
// The summary's "INVESTMENT:" section holds the four lines the post-cost
// updates read: operating cost twice the total, sales three times, a rate
// of return of 20 and a payout period of 4.5.
#pragma once

namespace pl::costengine {

// Writes both into the current directory; false when one cannot be written.
bool WriteResultFiles();

}  // namespace pl::costengine
