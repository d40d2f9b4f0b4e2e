// Steps the reactor readers share.
#pragma once

#include "simimport/flowsheet/CplSimBlock.h"

namespace pl::simimport {

// The exit conditions and density of every product stream that leaves
// through a port named "LiquidProduct" (in any case), in list order, then
// the inlet conditions of the first feed. A product whose connection has no
// record is passed over.
void WriteLiquidProductExit(CplSimulationOp& object, const CplSimBlock::StreamList& feeds,
                            const CplSimBlock::StreamList& products);

}  // namespace pl::simimport
