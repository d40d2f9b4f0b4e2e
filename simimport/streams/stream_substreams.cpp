/*
 * Reads the substreams of a simulator A stream. The "MIXED" substream comes first and gives fluid
 * properties, phases, component flows and its share of the solid mass flow, kept in
 * m_dSolidMassFlow. The solid reader then sums the other substreams and adds them to that member,
 * so the two must run in this order. Component flows go to a separate object, which the stream
 * refers to by name.
 */
#include <strings.h>

#include <string>

#include "platform/base/generic_object.h"
#include "records/process/VcpComponent.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/open/CplSimStream.h"
#include "simimport/open/array_entries.h"
#include "simimport/streams/stream_values.h"

using pl::simimport::EntriesOf;
using pl::simimport::streams::Present;
using pl::simimport::streams::StreamOf;
using pl::simimport::streams::Text;

namespace {

// Simulator A's substream of the fluid phases; every other substream of a
// stream holds solids.
constexpr char kMixed[] = "MIXED";

// Ignores case, so a substream keyed "nc" counts as "NC".
bool SameWord(const std::string& text, const char* word) { return strcasecmp(text.c_str(), word) == 0; }

// The non-conventional solid substreams.
bool IsNonConventional(const std::string& key) { return SameWord(key, "NC") || SameWord(key, "NCPSD"); }

// The solid part of a mass flow; missing when the flow is.
double SolidFlow(double fraction, double mass_flow) {
  // Without this test a missing flow would slip through as a number: 0.1 * 1e38 is 1e37, which
  // Present accepts.
  return Present(mass_flow) ? fraction * mass_flow : VcpReal::missing;
}

}  // namespace

void CplSimStream::ReadFmMixedSubstream() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());
  VcpSubstream mixed = stream.Substreams().ValueAt(kMixed);
  if (mixed.Record() == nullptr) return;

  SetValue("MASS SPECIFIC ENTHALPHY (SIM)", static_cast<double>(mixed.MassEnthalpyA()), "J/kg", 0);
  SetValue("DUTY (SIM)", static_cast<double>(mixed.MixedDuty()), "J/s", 0);
  SetValue("ENTROPY FLOW", static_cast<double>(mixed.EntropyFlow()), "J/kg-K", 0);
  SetValue("MOLECULAR WEIGHT", static_cast<double>(mixed.MolecularWeight()), nullptr, 0);
  const double solid_fraction = mixed.SolidFraction();
  // A present fraction with a missing flow stores the missing value on purpose;
  // ReadFmSolidSubstreams checks for it before adding. With no fraction the member keeps its
  // value.
  if (Present(solid_fraction)) m_dSolidMassFlow = SolidFlow(solid_fraction, mixed.TotalMassFlow());

  VcpPropertyHolder holder = stream.PropertyHolder();
  if (holder.Record() != nullptr) {
    VcpArray<VString, double>& values = holder.Values();
    const int length = EntriesOf(values);
    for (int location = 0; location < length; ++location) {
      const std::string key = Text(values.IDAtLocation(location));
      // The three words may stand in any order with anything between them, but only in capitals,
      // unlike the substream keys. The first matching entry ends the search.
      if (key.find("MUMX") == std::string::npos || key.find("MIXED") == std::string::npos ||
          key.find("VAPOR") == std::string::npos) {
        continue;
      }
      const double viscosity = values.ValueAtLocation(location);
      SetValue("VAPOR VISCOSITY", viscosity, "N-sec/sqm", 0);
      SetValue("VAPOR VISCOSITY (SIM)", viscosity, "N-sec/sqm", 0);
      break;
    }
  }

  // These indexes agree with those of the simulator B reader, which has no 1 and uses 4 for
  // solids. The loop runs after the viscosity search, so a vapor phase's own viscosity replaces
  // "VAPOR VISCOSITY (SIM)".
  const struct {
    VcpReference<VcpPhase>& phase;
    int index;
  } phases[] = {
      {mixed.VaporPhase(), 0}, {mixed.LiquidPhase(), 1}, {mixed.LightLiquidPhase(), 2}, {mixed.HeavyLiquidPhase(), 3}};
  for (const auto& [reference, index] : phases) {
    VcpPhase phase = reference;
    if (phase.Record() != nullptr) ReadPhaseData(&phase, index);
  }
  ReadFmComponentData();
}

void CplSimStream::ReadFmSolidSubstreams() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());
  const double stream_fraction = stream.SolidFraction();
  const double stream_mass_flow = stream.TotalMassFlow();
  // A missing fraction gives 0 and a missing flow gives 1e38; the next test stops on both. It also
  // stops on a zero flow, so the divisions by total and by stream_mass_flow below have a nonzero
  // divisor.
  const double total = Present(stream_fraction) ? SolidFlow(stream_fraction, stream_mass_flow) : 0;
  // Without the stream's total there is nothing to weigh the substreams by.
  if (total == 0 || !Present(total)) return;

  // The density sums weigh each substream's specific volume by the running
  // flow sum of its kind, as the estimate has always computed them.
  double conventional = 0;
  double non_conventional = 0;
  double conventional_volume = 0;
  double non_conventional_volume = 0;
  double all_volume = 0;
  VcpArray<VString, VcpSubstream>& substreams = stream.Substreams();
  const int length = EntriesOf(substreams);
  for (int location = 0; location < length; ++location) {
    const std::string key = Text(substreams.IDAtLocation(location));
    // The solids of "MIXED" are already in m_dSolidMassFlow and would be counted twice.
    if (SameWord(key, kMixed)) continue;
    VcpSubstream substream = substreams.ValueAtLocation(location);
    const double fraction = substream.SolidFraction();
    if (!Present(fraction)) continue;
    const double mass_flow = substream.TotalMassFlow();
    const double density = substream.TotalMassDensity();
    if (!Present(mass_flow)) continue;
    // The references pick the pair of sums for this kind; a key other than NC or NCPSD counts as
    // conventional.
    double& flow = IsNonConventional(key) ? non_conventional : conventional;
    double& volume = IsNonConventional(key) ? non_conventional_volume : conventional_volume;
    // The flow is added before the weight is taken. With a total of 10, conventional flows of 2
    // and then 3 get the weights 0.2 and 0.5; at densities 1000 and 2000 the volume is 0.0002 +
    // 0.00025 = 0.00045.
    flow += fraction * mass_flow;
    if (Present(density)) {
      volume += (flow / total) * (1 / density);
      all_volume += (flow / total) * (1 / density);
    }
  }

  if (conventional > 0) {
    SetValue("CONVENTIONAL SOLID MASS FLOW", conventional, "kg/s", 0);
    // A substream without a density adds flow but no volume. If none of the kind has one, this is
    // 1 / 0 and the slot stays absent.
    SetComputed("CONVENTIONAL SOLID MASS DENSITY", 1 / conventional_volume, "kg/m3");
  }
  if (non_conventional > 0) {
    SetValue("NON CONVENTIONAL SOLID MASS FLOW", non_conventional, "kg/s", 0);
    SetComputed("NON CONVENTIONAL SOLID MASS DENSITY", 1 / non_conventional_volume, "kg/m3");
  }
  // A "MIXED" solid flow that could not be had leaves the stream's sum missing.
  if (Present(m_dSolidMassFlow)) {
    // With 1 from "MIXED", 2 conventional and 1 non-conventional the sum is 4; over a stream flow
    // of 10 the fraction is 0.4.
    m_dSolidMassFlow += conventional + non_conventional;
    SetValue("SOLID MASS FLOW", m_dSolidMassFlow, "kg/s", 0);
    SetComputed("SOLID FRACTION", m_dSolidMassFlow / stream_mass_flow, nullptr);
  }
  SetComputed("SOLID MASS DENSITY", 1 / all_volume, "kg/m3");
}

void CplSimStream::ReadFmComponentData() {
  if (GetVcpRecord() == nullptr) return;
  VcpStream stream = StreamOf(*GetVcpRecord());
  VcpSubstream mixed = stream.Substreams().ValueAt(kMixed);
  if (mixed.Record() == nullptr) return;
  VcpArray<VcpComponent, double>& flows = mixed.ComponentMassFlows();
  const int length = EntriesOf(flows);
  // No entries means no companion object and no slots pointing to one.
  if (length == 0) return;

  const std::string companion_name = Text(stream.StreamName()) + " - COMPONENT FLOW RATES";
  {
    // The inner block ends the companion's life before the stream's own slots name it.
    CplGenericObject companion(UserInstance(), FnWithPath().c_str(), companion_name.c_str(), 1);
    for (int location = 0; location < length; ++location) {
      VcpComponent component = flows.IDAtLocation(location);
      // The component's identifier becomes the slot name, so an entry without a record or a name
      // has nowhere to go.
      if (component.Record() == nullptr) continue;
      const std::string name = Text(component.Identifier());
      if (name.empty()) continue;
      // Written as read: a missing flow lands as 1e38.
      companion.SetValue(name.c_str(), static_cast<double>(flows.ValueAtLocation(location)), nullptr, 0);
    }
  }
  SetValue("COMPONENT FLOW RATES", companion_name.c_str(), 0);
  SetValue("COMPONENT FLOW UNITS", "kg/s", 0);
}
