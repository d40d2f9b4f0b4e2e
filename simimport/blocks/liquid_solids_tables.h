// The reader tables of the liquid-solid separation blocks.
#pragma once

#include <span>

#include "records/process/VcpCrossFlowFilter.h"
#include "records/process/VcpFilter.h"
#include "records/process/VcpTromsel.h"
#include "records/simb/VcpHydrocyclone.h"
#include "simimport/blocks/reader_table.h"

namespace pl::simimport {

std::span<const ReaderRow<VcpCrossFlowFilter>> CrossFlowFilterRows();
std::span<const ReaderRow<VcpHydrocyclone>> HydrocycloneRows();
// The centrifuge's rows before its type.
std::span<const ReaderRow<VcpTromsel>> CentrifugeRows();
// The filter's unconditional rows; its type and dimensions follow by rule.
std::span<const ReaderRow<VcpFilter>> FilterRows();

}  // namespace pl::simimport
