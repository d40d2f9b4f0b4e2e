// What the walk of one flowsheet needs of its case: the simulation database
// its objects go into, and the display name of a stream or block it holds.
#pragma once

#include <string>

#include "runtime/arrays/VcpArray.h"
#include "runtime/properties/VcpInteger.h"

class CplFlowsheet;
class CplSimulationDB;

namespace pl::simimport {

// The simulation database of the flowsheet's owner case; null without either.
CplSimulationDB* DatabaseOf(const CplFlowsheet& flowsheet);

// `name` cut to 255 bytes on a character boundary and, in a sub-flowsheet,
// qualified with the holding block under the owner case's simulator type.
std::string DisplayNameIn(const CplFlowsheet& flowsheet, const char* name);

// The number of entries to walk: a failed count (99999999) or a negative one
// walks none.
template <typename K, typename V>
int EntriesOf(VcpArray<K, V>& array) {
  const int length = array.Length();
  return length == VcpInteger::missing || length < 0 ? 0 : length;
}

}  // namespace pl::simimport
