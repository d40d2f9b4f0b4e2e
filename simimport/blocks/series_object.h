// Series objects: further objects of the block's file that hold one quantity
// of a block along an index (a heat curve's points, a train's stages), one
// slot per index named "1", "2", ...; the block announces each in a text
// slot holding the object's name.
#pragma once

#include <memory>
#include <string>

#include "simimport/open/CplSimulationOp.h"

namespace pl::simimport {

// Writes `slot` of `owner` = `name` and opens (making it when missing) the
// object `name` in the owner's file.
std::unique_ptr<CplSimulationOp> OpenSeriesObject(CplSimulationOp& owner, const char* slot, const std::string& name);

// Writes `value` as entry `index` (from 0) of a series object: slot "index + 1".
void WriteSeriesEntry(CplSimulationOp& series, int index, double value, const char* units);

}  // namespace pl::simimport
