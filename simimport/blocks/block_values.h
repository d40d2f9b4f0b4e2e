// Values the block readers share: the first stream of a block's list, the
// conditions of a stream, the duty an energy stream carries, the simulator
// of the block's case, the block's name as shown in its flowsheet, and the
// names of the side objects (tables, curves, profiles) a reader makes.
#pragma once

#include <optional>
#include <string>

#include "project/core/pl_types.h"
#include "records/process/VcpBlock.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "runtime/properties/VcpInteger.h"
#include "runtime/properties/VcpReal.h"
#include "runtime/properties/VcpString.h"
#include "simimport/blocks/reader_table.h"
#include "simimport/flowsheet/CplSimBlock.h"
#include "simimport/open/array_entries.h"

namespace pl::simimport {

// Element 0 of a block's stream list; null for an empty list.
VcpStream* FirstOf(const CplSimBlock::StreamList& streams);

// The substream at location 0 (a proxy without record when there is none).
VcpSubstream FirstSubstream(VcpStream& stream);


// Writes the stream's temperature ("K") and pressure ("Pa") into two slots.
void WriteConditions(CplSimulationOp& object, const VcpStream& stream, const char* temperature_slot,
                     const char* pressure_slot);

// The duty of the first energy stream: its own, else that of its first
// substream; the missing real when neither holds one or the list is empty.
double EnergyStreamDuty(const CplSimBlock::StreamList& energy_streams);

// The simulator of the case the object's flowsheet belongs to; none when the
// object has no flowsheet or the flowsheet no case.
PL_SIMULATOR_TYPE SimulatorOf(const CplSimulationOp& object);

// The block's name, qualified with its holding block when the object lies in
// a sub-flowsheet.
std::string QualifiedBlockName(const CplSimulationOp& object, const VcpBlock& block);

// The block's name as the record holds it (empty when it holds none).
std::string PlainBlockName(const VcpBlock& block);

// "<owner> - <label>", the name of a side object of a block.
std::string SideObjectName(const std::string& owner, const char* label);

}  // namespace pl::simimport
