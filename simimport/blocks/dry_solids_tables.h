// The reader tables of the dry-solids and gas-solid separation blocks.
#pragma once

#include <span>

#include "records/process/VcpCrusher.h"
#include "records/process/VcpDryer.h"
#include "records/process/VcpElectrostaticPrecipitator.h"
#include "records/process/VcpFabricFilter.h"
#include "records/process/VcpVenturiScrubber.h"
#include "records/simb/VcpGasCyclone.h"
#include "simimport/blocks/reader_table.h"

namespace pl::simimport {

// The crusher's first three rows; its type and mill diameter follow by rule.
std::span<const ReaderRow<VcpCrusher>> CrusherRows();
// The dryer's area and evaporation rows; type and tray length go by rule.
std::span<const ReaderRow<VcpDryer>> DryerRows();
std::span<const ReaderRow<VcpGasCyclone>> GasCycloneRows();
std::span<const ReaderRow<VcpFabricFilter>> FabricFilterRows();
// The precipitator's rows before its efficiency, and those between its
// efficiency and its volume ratio.
std::span<const ReaderRow<VcpElectrostaticPrecipitator>> PrecipitatorRowsBeforeEfficiency();
std::span<const ReaderRow<VcpElectrostaticPrecipitator>> PrecipitatorRowsAfterEfficiency();
std::span<const ReaderRow<VcpVenturiScrubber>> VenturiScrubberRows();

}  // namespace pl::simimport
