// What the walk of one flowsheet needs of its case: the simulation database
// its objects go into, and the display name of a stream or block it holds.
#pragma once

#include <string>

#include "simimport/open/array_entries.h"

class CplFlowsheet;
class CplSimulationDB;

namespace pl::simimport {

// The simulation database of the flowsheet's owner case; null without either.
CplSimulationDB* DatabaseOf(const CplFlowsheet& flowsheet);

// `name` cut to 255 bytes on a character boundary and, in a sub-flowsheet,
// qualified with the holding block under the owner case's simulator type.
std::string DisplayNameIn(const CplFlowsheet& flowsheet, const char* name);

}  // namespace pl::simimport
