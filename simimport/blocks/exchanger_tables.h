// The reader tables of the heat exchangers.
#pragma once

#include <span>

#include "records/process/VcpAirCooler.h"
#include "records/process/VcpHeatExchanger.h"
#include "records/simb/VcpLng.h"
#include "simimport/blocks/reader_table.h"

namespace pl::simimport {

// A simulator-A shell-and-tube exchanger: the rows before its overall U, the
// rating rows after it, and the geometry written without a rating.
std::span<const ReaderRow<VcpHeatExchanger>> ExchangerRows();
std::span<const ReaderRow<VcpHeatExchanger>> ExchangerRatingRows();
std::span<const ReaderRow<VcpHeatExchanger>> ExchangerGeometryRows();
// An LNG exchanger's core, written for its plate-fin design object.
std::span<const ReaderRow<VcpLng>> LngCoreRows();
std::span<const ReaderRow<VcpAirCooler>> AirCoolerRows();

}  // namespace pl::simimport
