// Steps the compressor, expander and multi-stage compressor readers share.
#pragma once

#include "records/process/VcpCompressor.h"
#include "records/process/VcpStream.h"
#include "simimport/flowsheet/CplSimBlock.h"

namespace pl::simimport {

// Turns a head given as specific energy (J/kg) into metres.
inline constexpr double kStandardGravity = 9.80665;

// "ADIABATIC HEAD (SIM)" and "POLYTROPIC HEAD (SIM)" in metres, each only
// when its head is present.
void WriteHeads(CplSimulationOp& object, const VcpCompressor& compressor);

// An efficiency stored as a fraction (below 1) is written as 100 times it in
// "%"; one stored as a percentage as it stands, with `percent_units` ("%" or
// none). Nothing when missing.
void WriteEfficiency(CplSimulationOp& object, const char* slot, const VcpReal& efficiency,
                     const char* percent_units);

// The compressibility factor of the vapour phase of the stream's first
// substream, when that phase exists.
void WriteVapourCompressibility(CplSimulationOp& object, const char* slot, VcpStream& stream);

// "SPECIFIC HEAT RATIO" = c / (c - 8314) from the feed's molar heat
// capacity c, when present and finite.
void WriteHeatCapacityRatio(CplSimulationOp& object, const VcpStream& feed);

// The first energy stream when it has a name; null otherwise.
VcpStream* NamedEnergyStream(const CplSimBlock::StreamList& energy_streams);

// The power an energy stream carries: its duty, else the power of its first
// substream; the missing real when neither holds one.
double CarriedPower(VcpStream& energy);

}  // namespace pl::simimport
