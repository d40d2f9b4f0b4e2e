/*
 * Turns the phases and component fractions of a stream into slots of the stream object. Both phase
 * readers share one routine for the phase record's own values; ReadPhaseData then makes a second
 * pass that overwrites some of them from the stream's property holder. That order matters:
 * SetValue ignores missing values, so a property the holder lacks leaves the direct value
 * standing. The component reader is independent of the phases and works on the stream's first
 * substream alone.
 */
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpComponent.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/open/array_entries.h"
#include "simimport/streams/stream_values.h"

using pl::simimport::streams::Present;
using pl::simimport::streams::StreamOf;
using pl::simimport::streams::Text;

namespace {

// Lies one past the last row of the fluid tables, so it must be handled before an index is used as
// a row number.
constexpr int kSolidPhase = 4;

// The slot names of the fluid phases 0 to 3; the liquids 2 and 3 alone
// carry a surface tension and a volumetric flow of their own.
struct FluidPhaseSlots {
  const char* density;
  const char* enthalpy;
  const char* molecular_weight;
  const char* mass_flow;
  // Liquids 2 and 3 may write this slot twice, first with a computed quotient and then with the
  // phase's own flow.
  const char* volumetric_flow;
  const char* heat_capacity;
  const char* conductivity;
  const char* viscosity;
  // Null for phases 0 and 1. It also decides whether the phase's own volumetric flow is read.
  const char* surface_tension;
};

// The row number is the phase index: 0 vapour, 1 liquid, 2 light liquid, 3 heavy liquid.
constexpr FluidPhaseSlots kFluidPhases[] = {
    {"VAPOR MASS DENSITY", "VAPOR MASS SPECIFIC ENTHALPHY (SIM)", "VAPOR MOLECULAR WEIGHT", "VAPOR MASS FLOW",
     "VAPOR VOLUMETRIC FLOW", "VAPOR SPECIFIC HEAT CAPACITY (SIM)", "VAPOR CONDUCTIVITY (SIM)",
     "VAPOR VISCOSITY (SIM)", nullptr},
    {"LIQUID MASS DENSITY", "LIQUID MASS SPECIFIC ENTHALPHY (SIM)", "LIQUID MOLECULAR WEIGHT", "LIQUID MASS FLOW",
     "LIQUID VOLUMETRIC FLOW", "LIQUID SPECIFIC HEAT CAPACITY (SIM)", "LIQUID CONDUCTIVITY (SIM)",
     "LIQUID VISCOSITY (SIM)", nullptr},
    {"LIGHT LIQUID MASS DENSITY (SIM)", "LIGHT LIQUID MASS SPECIFIC ENTHALPHY (SIM)", "LIGHT LIQUID MOLECULAR WEIGHT",
     "LIGHT LIQUID MASS FLOW", "LIGHT LIQUID VOLUMETRIC FLOW", "LIGHT LIQUID SPECIFIC HEAT CAPACITY (SIM)",
     "LIGHT LIQUID CONDUCTIVITY (SIM)", "LIGHT LIQUID VISCOSITY (SIM)", "LIGHT LIQUID SURFACE TENSION (SIM)"},
    {"HEAVY LIQUID MASS DENSITY (SIM)", "HEAVY LIQUID MASS SPECIFIC ENTHALPHY (SIM)", "HEAVY LIQUID MOLECULAR WEIGHT",
     "HEAVY LIQUID MASS FLOW", "HEAVY LIQUID VOLUMETRIC FLOW", "HEAVY LIQUID SPECIFIC HEAT CAPACITY (SIM)",
     "HEAVY LIQUID CONDUCTIVITY (SIM)", "HEAVY LIQUID VISCOSITY (SIM)", "HEAVY LIQUID SURFACE TENSION (SIM)"},
};

// What simulator A's property holder gives for a fluid phase, under the
// phase key of its lookups; the vapour has no surface tension.
struct HolderSlots {
  const char* phase_key;
  // Set for the plain liquid too, although its row above has null, so that slot is filled from the
  // holder alone.
  const char* surface_tension;
};

// Rows must stay in step with kFluidPhases, since one index selects from both. The light and heavy
// names repeat those above so that a holder value lands on the slot already written.
constexpr HolderSlots kHolderPhases[] = {
    {"VAPOR", nullptr},
    {"LIQUID", "SURFACE TENSION (SIM)"},
    {"LIQUID1", "LIGHT LIQUID SURFACE TENSION (SIM)"},
    {"LIQUID2", "HEAVY LIQUID SURFACE TENSION (SIM)"},
};

// Writes the phase record's own values; the two simulators differ only in
// the units text of the conductivity. Answers false for an index outside 0-4.
bool WriteDirectPhaseValues(CplSimStream& stream, VcpPhase& phase, int index, const char* conductivity_units) {
  if (index == kSolidPhase) {
    stream.SetValue("SOLID MASS FLOW", static_cast<double>(phase.MassFlow()), "kg/s", 0);
    stream.SetValue("SOLID MASS DENSITY", static_cast<double>(phase.MassDensity()), "kg/m3", 0);
    // Molecular weights pass null units, so nothing is recorded in the simulation database for
    // them.
    stream.SetValue("SOLID MOLECULAR WEIGHT (SIM)", static_cast<double>(phase.MolecularWeight()), nullptr, 0);
    return true;
  }
  if (index < 0 || index >= static_cast<int>(std::size(kFluidPhases))) return false;
  const FluidPhaseSlots& slots = kFluidPhases[index];
  const double density = phase.MassDensity();
  const double mass_flow = phase.MassFlow();
  stream.SetValue(slots.density, density, "kg/m3", 0);
  stream.SetValue(slots.enthalpy, static_cast<double>(phase.MassEnthalpy()), "J/kg", 0);
  stream.SetValue(slots.molecular_weight, static_cast<double>(phase.MolecularWeight()), nullptr, 0);
  stream.SetValue(slots.mass_flow, mass_flow, "kg/s", 0);
  // A mass flow of 3 kg/s at 600 kg/m3 gives 0.005 m3/s. A density of zero yields an infinity or a
  // NaN, which SetComputed leaves unwritten.
  if (Present(mass_flow) && Present(density)) stream.SetComputed(slots.volumetric_flow, mass_flow / density, "m3/s");
  stream.SetValue(slots.heat_capacity, static_cast<double>(phase.HeatCapacity()), "J/kg-K", 0);
  stream.SetValue(slots.conductivity, static_cast<double>(phase.Conductivity()), conductivity_units, 0);
  stream.SetValue(slots.viscosity, static_cast<double>(phase.Viscosity()), "N-sec/sqm", 0);
  if (slots.surface_tension != nullptr) {
    stream.SetValue(slots.surface_tension, static_cast<double>(phase.SurfaceTension()), "N/m", 0);
    // Comes after the quotient on purpose: a flow held by the phase replaces it, and a missing one
    // leaves it in place.
    stream.SetValue(slots.volumetric_flow, static_cast<double>(phase.VolumetricFlow()), "m3/s", 0);
  }
  return true;
}

}  // namespace

// The routine's answer can be ignored here, because no table is indexed afterwards.
void CplSimStream::ReadPhaseDataTrelix(VcpBaseRecord* phase_proxy, int index) {
  if (phase_proxy == nullptr) return;
  VcpPhase phase(phase_proxy->Record(), true);
  WriteDirectPhaseValues(*this, phase, index, "W/m-K");
}

void CplSimStream::ReadPhaseData(VcpBaseRecord* phase_proxy, int index) {
  if (phase_proxy == nullptr) return;
  VcpPhase phase(phase_proxy->Record(), true);
  // Stops for an index outside the tables and for the solid, which has no row in either of them.
  if (!WriteDirectPhaseValues(*this, phase, index, "WATT/M-K") || index == kSolidPhase) return;
  // The holder hangs on the stream, not on the phase, so the object's own record is needed from
  // here on; without it the direct values remain.
  if (GetVcpRecord() == nullptr) return;

  VcpStream stream = StreamOf(*GetVcpRecord());
  VcpPropertyHolder holder = stream.PropertyHolder();
  const FluidPhaseSlots& slots = kFluidPhases[index];
  const HolderSlots& holder_slots = kHolderPhases[index];
  SetValue(slots.heat_capacity, holder.GetPropertySP("CPMX-M", "MIXED", holder_slots.phase_key, "", 0.0), "J/kg-K", 0);
  // Uses the same unit text as the direct write, so the slot's units do not depend on which source
  // supplied the number.
  SetValue(slots.conductivity, holder.GetPropertySP("KMX", "MIXED", holder_slots.phase_key, "", 0.0), "WATT/M-K", 0);
  if (holder_slots.surface_tension != nullptr) {
    SetValue(holder_slots.surface_tension, holder.GetPropertySP("SIGMAMX", "MIXED", holder_slots.phase_key, "", 0.0),
             "N/m", 0);
  }
}

// Builds two parallel lists in which equal positions belong to the same component.
void CplSimStream::ReadComponentData() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());
  // Chosen by position, whatever its name. A stream without a first substream gets neither slot,
  // while a substream without components gets two empty lists.
  VcpSubstream first = stream.Substreams().ValueAtLocation(0);
  if (first.Record() == nullptr) return;

  CStrList names;
  CStrList fractions;
  VcpArray<VcpComponent, double>& mass_fractions = first.ComponentMassFractions();
  const int length = pl::simimport::EntriesOf(mass_fractions);
  for (int location = 0; location < length; ++location) {
    VcpComponent component = mass_fractions.IDAtLocation(location);
    // Skipped before either list grows, which keeps names and fractions aligned.
    if (component.Record() == nullptr) continue;
    char fraction[64];
    // 0.25 becomes " 0.25000", padded to eight characters. Even 1e38 needs only 45 characters, and
    // snprintf cuts anything longer to the buffer.
    std::snprintf(fraction, sizeof fraction, "%8.5f", mass_fractions.ValueAt(component));
    names.Append(Text(component.Identifier()).c_str());
    fractions.Append(fraction);
  }
  SetValue("COMPONENT NAME", names, 0);
  SetValue("COMPONENT MASS FRAC.", fractions, 0);
}
