/*
 * Copies the values of a StreamState into a VcpStream, deriving its volumetric and molar flows on
 * the way, and separately sets a stream's price per mass.
 */
#include "records/process/VcpStream.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {

void SetStreamState(VcpStream& stream, const StreamState& state) {
  stream.Temperature() = state.temperature;
  stream.Pressure() = state.pressure;
  stream.TotalMassFlow() = state.mass_flow;
  stream.TotalMassDensity() = state.density;
  // Both derived flows divide, so density and molecular weight must not be zero: a mass flow of
  // 1000 at density 500 gives 2 here.
  stream.TotalVolumetricFlow() = state.mass_flow / state.density;
  stream.MolecularWeight() = state.molecular_weight;
  stream.MolarFlow() = state.mass_flow / state.molecular_weight;
  // The two simulators keep the vapour fraction and enthalpy in members of their own.
  stream.VaporFractionA() = state.vapour_fraction;
  stream.VaporFractionB() = state.vapour_fraction;
  stream.MassEnthalpyA() = state.enthalpy;
  stream.MassEnthalpyB() = state.enthalpy;
}

void PriceStream(VcpStream& stream, double per_kg) {
  constexpr int kPerMass = 1;
  stream.Cost() = per_kg;
  stream.CostBasis() = kPerMass;
}

}  // namespace pl::simimport::testing
