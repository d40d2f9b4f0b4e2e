/*
 * Turns one process stream record into named slots on a stream object. ReadData is the entry: it
 * fills the utility, then the unit cost, then branches on the stream kind. Heat and work streams
 * get a few slots of their own, and other kinds go to the reader for the simulator of the owning
 * case. Those readers run after the cost step, so a slot they write again keeps their value.
 * Missing numbers travel as 1e38; as the tests show, the stream object leaves such values
 * unwritten, as it does a quotient with a zero divisor.
 */
#include <string>

#include "project/core/pl_types.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "runtime/properties/VcpInteger.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/CplSimUtility.h"
#include "simimport/flowsheet/stream_kinds.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/streams/stream_values.h"

using pl::simimport::streams::Present;
using pl::simimport::streams::StreamOf;
using pl::simimport::streams::Text;

namespace {

using pl::simimport::kHeatStream;
using pl::simimport::kWorkStream;
// The simulators' "no cost given".
constexpr double kNoCost = -32767;
// The gas constant in J/(kmol K): c/(c - R) turns a molar heat capacity into
// the ratio of specific heats.
constexpr double kGasConstant = 8314;

}  // namespace

void CplSimStream::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());

  const std::string utility_id = Text(stream.UtilityId());
  if (!utility_id.empty()) {
    SetValue("UTILITY ID", utility_id.c_str(), 0);
    // The utility is filled from this same stream record through a proxy of its own. Its ReadData
    // takes no arguments, so the record and the flowsheet have to be set first.
    CplSimUtility utility(UserInstance(), FnWithPath().c_str(), utility_id.c_str(), 1);
    utility.SetVcpRecord(new VcpStream(stream));
    utility.SetParentFS(ParentFS());
    utility.ReadData();
  }

  VcpSubstream first = stream.Substreams().ValueAtLocation(0);
  const double cost = stream.Cost();
  // GetCostFactor does not test the cost itself, so zero, -32767 and the missing 1e38 have to be
  // stopped here or they would be written as prices.
  if (cost != 0 && cost != kNoCost && Present(cost)) GetCostFactor();

  switch (static_cast<int>(stream.StreamKind())) {
    case kHeatStream: {
      double duty = stream.Duty();
      // The stream's own duty wins; the first substream's is used only when the stream has none.
      // If both are missing, STREAM TYPE is the only slot this branch leaves.
      if (!Present(duty)) duty = first.Duty();
      SetValue("STREAM TYPE", "HEAT", 0);
      SetValue("DUTY (SIM)", duty, "J/s", 0);
      SetValue("HEAT (SIM)", duty, "J/s", 0);
      break;
    }
    case kWorkStream: {
      double power = stream.Power();
      if (!Present(power)) power = first.Power();
      SetValue("STREAM TYPE", "WORK", 0);
      SetValue("POWER (SIM)", power, "J/s", 0);
      break;
    }
    default: {
      // A stream without a flowsheet, or whose flowsheet has no case, is read as simulator A's.
      const CplSimulationCase* owner = ParentFS() != nullptr ? ParentFS()->OwnerCase() : nullptr;
      if (owner != nullptr && owner->SimulatorType() == PL_SIMULATOR_B) {
        ReadTrelixStreamData();
      } else {
        ReadFmStreamData();
      }
    }
  }
}

void CplSimStream::GetCostFactor() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());
  const double cost = stream.Cost();
  switch (static_cast<int>(stream.CostBasis())) {
    case 0:
      SetValue("Unit Cost", cost, "Cost/kmol", 0);
      break;
    case 1:
      SetValue("Unit Cost", cost, "Cost/kg", 0);
      break;
    case 2:
      SetValue("Unit Cost", cost, "Cost/m3", 0);
      break;
    case 3:
      if (static_cast<int>(stream.StreamKind()) == kHeatStream) {
        const double duty = stream.Duty();
        if (Present(duty) && duty != 0) SetComputed("Unit Cost", cost / duty, "Cost/kJ");
      } else {
        // Basis 3 needs a division, so a missing or zero flow writes nothing. A cost of 12 with a
        // mass flow of 4 gives 3 Cost/kg.
        const double mass_flow = stream.TotalMassFlow();
        if (Present(mass_flow) && mass_flow != 0) SetComputed("Unit Cost", cost / mass_flow, "Cost/kg");
      }
      break;
    default:
      break;
  }
}

void CplSimStream::ReadTrelixStreamData() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());
  SetValue("TEMPERATURE", static_cast<double>(stream.Temperature()), "K", 0);
  SetValue("PRESSURE", static_cast<double>(stream.Pressure()), "Pa", 0);
  SetValue("TOTAL MASS FLOW", static_cast<double>(stream.TotalMassFlow()), "kg/s", 0);
  SetValue("TOTAL MASS DENSITY", static_cast<double>(stream.TotalMassDensity()), "kg/m3", 0);
  SetValue("VAPOR FRACTION", static_cast<double>(stream.VaporFractionB()), nullptr, 0);
  const double molecular_weight = stream.MolecularWeight();
  SetValue("MOLECULAR WEIGHT", molecular_weight, nullptr, 0);
  SetValue("DUTY (SIM)", static_cast<double>(stream.Duty()), "J/s", 0);
  const double enthalpy = stream.MassEnthalpyB();
  // The molecular weight is only a condition here and does not enter the value: without it the
  // enthalpy is left out.
  if (Present(molecular_weight) && Present(enthalpy)) SetValue("MASS SPECIFIC ENTHALPHY (SIM)", enthalpy, "J/kg", 0);
  SetValue("SPECIFIC HEAT RATIO WALAS_RIGOROUS", static_cast<double>(stream.RigorousHeatRatio()), nullptr, 0);
  SetValue("IDEAL LIQUID VOLUME", static_cast<double>(stream.IdealLiquidVolumeFlow()), "m3/s", 0);
  const double heat_capacity = stream.HeatCapacity();
  if (Present(heat_capacity)) {
    // A heat capacity of 41570 gives 41570 / 33256 = 1.25. At exactly 8314 the divisor is zero and
    // no slot is written.
    SetComputed("SPECIFIC HEAT RATIO", heat_capacity / (heat_capacity - kGasConstant), nullptr);
  }

  VcpSubstream first = stream.Substreams().ValueAtLocation(0);
  // The index tells the phase reader which phase it has. Index 1 is not used here; the "MIXED"
  // reader gives it to the undivided liquid phase.
  const struct {
    VcpReference<VcpPhase>& phase;
    int index;
  } phases[] = {{first.VaporPhase(), 0}, {first.LightLiquidPhase(), 2}, {first.HeavyLiquidPhase(), 3},
                {first.SolidPhase(), 4}};
  for (const auto& [reference, index] : phases) {
    VcpPhase phase = reference;
    if (phase.Record() != nullptr) ReadPhaseDataTrelix(&phase, index);
  }
  ReadComponentData();
}

void CplSimStream::ReadFmStreamData() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());
  SetValue("TEMPERATURE", static_cast<double>(stream.Temperature()), "K", 0);
  SetValue("PRESSURE", static_cast<double>(stream.Pressure()), "Pa", 0);
  const double mass_flow = stream.TotalMassFlow();
  SetValue("TOTAL MASS FLOW", mass_flow, "kg/s", 0);
  SetValue("TOTAL VOLUMETRIC FLOW", static_cast<double>(stream.TotalVolumetricFlow()), "m3/s", 0);
  SetValue("TOTAL MASS DENSITY", static_cast<double>(stream.TotalMassDensity()), "kg/m3", 0);
  SetValue("MOLECULAR WEIGHT", static_cast<double>(stream.MolecularWeight()), nullptr, 0);
  SetValue("DUTY (SIM)", static_cast<double>(stream.Duty()), "J/s", 0);
  SetValue("MASS SPECIFIC ENTHALPHY (SIM)", static_cast<double>(stream.MassEnthalpyA()), "J/kg", 0);
  const double vapor_fraction = stream.VaporFractionA();
  const double second_term = stream.MassFractionTerm();
  // Both terms are tested before adding because two missing ones would sum to 2e38, which Present
  // takes for a real value.
  if (Present(vapor_fraction) && Present(second_term)) {
    SetValue("MASS FRACTION", vapor_fraction + second_term, nullptr, 0);
  }
  SetValue("VAPOR FRACTION", vapor_fraction, nullptr, 0);
  SetValue("MOLAR FLOW", static_cast<double>(stream.MolarFlow()), "kgmole/s", 0);
  SetValue("object name", ObjectName(), 0);
  SetValue("ITEM MODEL", "STREAM", 0);
  const double stream_cost = stream.StreamCost();
  // Replaces the unit cost GetCostFactor may have set: a stream cost of 2 over a mass flow of 4
  // leaves 0.5 $/kg.
  if (Present(stream_cost) && Present(mass_flow) && mass_flow > 0) {
    SetComputed("Unit Cost", stream_cost / mass_flow, "$/kg");
  }

  // This call has to follow the stream's own slots, so that the "MIXED" enthalpy, duty and
  // molecular weight replace them where present. It also has to precede the solid substreams,
  // which add to the solid mass flow it stores.
  ReadFmMixedSubstream();
  const double solid_fraction = stream.SolidFraction();
  if (Present(solid_fraction) && solid_fraction > 0) ReadFmSolidSubstreams();
}
