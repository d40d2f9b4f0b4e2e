/*
 * Ties a side object to its block through a text slot and opens it in the owner's file and user
 * instance; the caller owns the returned object.
 */
#include "simimport/blocks/series_object.h"

namespace pl::simimport {

std::unique_ptr<CplSimulationOp> OpenSeriesObject(CplSimulationOp& owner, const char* slot, const std::string& name) {
  owner.SetValue(slot, name.c_str(), 0);
  return std::make_unique<CplSimulationOp>(owner.UserInstance(), owner.FnWithPath().c_str(), name.c_str(), 1);
}

void WriteSeriesEntry(CplSimulationOp& series, int index, double value, const char* units) {
  series.SetValue(std::to_string(index + 1).c_str(), value, units, 0);
}

}  // namespace pl::simimport
