#include "simimport/blocks/block_values.h"

#include "runtime/core/VString.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport {

// Null for an empty list; otherwise the list still owns the stream, so the pointer must not
// outlive its entry.
VcpStream* FirstOf(const CplSimBlock::StreamList& streams) {
  return streams.empty() ? nullptr : streams.front().get();
}

VcpSubstream FirstSubstream(VcpStream& stream) { return stream.Substreams().ValueAtLocation(0); }

void WriteConditions(CplSimulationOp& object, const VcpStream& stream, const char* temperature_slot,
                     const char* pressure_slot) {
  object.SetValue(temperature_slot, static_cast<double>(stream.Temperature()), "K", 0);
  object.SetValue(pressure_slot, static_cast<double>(stream.Pressure()), "Pa", 0);
}

// The stream's own duty wins; only when it is not present is the first substream's used.
double EnergyStreamDuty(const CplSimBlock::StreamList& energy_streams) {
  VcpStream* energy = FirstOf(energy_streams);
  if (energy == nullptr) return VcpReal::missing;
  const double duty = energy->Duty();
  if (Present(duty)) return duty;
  return FirstSubstream(*energy).Duty();
}

// A missing flowsheet or case gives PL_SIMULATOR_NONE.
PL_SIMULATOR_TYPE SimulatorOf(const CplSimulationOp& object) {
  CplFlowsheet* flowsheet = object.ParentFS();
  CplSimulationCase* owner = flowsheet != nullptr ? flowsheet->OwnerCase() : nullptr;
  return owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_NONE;
}

std::string PlainBlockName(const VcpBlock& block) { return TextValue(block.BlockName()).value_or(""); }

// The name changes only when the flowsheet itself lies inside a parent block.
std::string QualifiedBlockName(const CplSimulationOp& object, const VcpBlock& block) {
  std::string name = PlainBlockName(block);
  CplFlowsheet* flowsheet = object.ParentFS();
  if (flowsheet != nullptr && flowsheet->ParentBlock() != nullptr) {
    MakeSubflowsheetName(name, flowsheet->ParentBlock(), SimulatorOf(object));
  }
  return name;
}

std::string SideObjectName(const std::string& owner, const char* label) { return owner + " - " + label; }

}  // namespace pl::simimport
