// The heating and cooling curves of a column: four profile objects per
// curve kind, named on the owner object when the column has such a curve,
// holding the points of its first curve.
#pragma once

#include <string>

class CplSimulationOp;
class VcpColumn;

namespace pl::simimport::columns {

void WriteHeatCurves(CplSimulationOp& owner, const std::string& owner_name, VcpColumn& column);

}  // namespace pl::simimport::columns
